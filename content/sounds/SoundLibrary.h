#pragma once
// The game's clips, made by code: one effect per sound id with its volume scale, one tune
// per music id, and the station announcement set.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sounds {

using ClipPtr = std::shared_ptr<engine::AudioClip>;

struct EffectSet {
    std::vector<ClipPtr> clips;  // by CSoundManager::eID
    std::vector<float> volumes;  // by CSoundManager::eID
    std::vector<int> ids;        // the id each entry was written for
    bool inOrder = true;
};

EffectSet MakeEffects();
std::vector<ClipPtr> MakeTunes();          // by CSoundManager::eBGM
std::vector<ClipPtr> MakeAnnouncements();  // by CSoundManager::eADDID

}  // namespace sounds
