#pragma once
// The added clip set of the sound service: station announcements and bells.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class CSoundData : public engine::Component {
  public:
    std::vector<std::shared_ptr<engine::AudioClip>> m_AudioClip;  // by CSoundManager::eADDID

    // The clip at idx, or null outside the set.
    std::shared_ptr<engine::AudioClip> GetAudioClip(int idx) const;
};
