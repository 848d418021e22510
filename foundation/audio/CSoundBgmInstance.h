#pragma once
// One music channel's object: its source and the fade that runs on it.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/audio/CSoundManager.h"

class CSoundBgmInstance : public engine::Component {
  public:
    enum class eTYPE : std::int32_t { NONE = 0, FADEIN = 1, FADEOUT = 2, FADEOUT_DEL = 3 };

    CSoundManager::eBGM m_Id = CSoundManager::eBGM::NONE;
    float m_Vol = 1.0f;
    float m_TmpVol = 1.0f;
    eTYPE m_Type = eTYPE::NONE;
    float m_Time = 0.0f;
    float m_MaxTime = 1.0f;
    bool m_bNotPause = false;
    engine::Ref<engine::AudioSource> m_AudioSource;

    bool IsFade() const { return m_Type != eTYPE::NONE; }
    // Starts a fade of time frame units (1 when time <= 0).
    void SetFade(eTYPE type, float time);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
