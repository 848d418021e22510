#pragma once
// One playing effect or voice line: a short-lived object under the sound manager that
// fades and removes itself.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/audio/CSoundManager.h"

class CSoundSeInstance : public engine::Component {
  public:
    enum class eTYPE : std::int32_t { NONE = -1, SE = 0, VOICE = 1 };
    enum class eLINKFLAG : std::int32_t { DAMAGE = 1 };
    enum class eFADETYPE : std::int32_t { NONE = 0, FADEIN = 1, FADEOUT = 2, FADEOUT_STOP = 3 };

    CSoundManager::eID m_Id = CSoundManager::eID::START;  // voices leave it at 0
    eTYPE m_Type = eTYPE::NONE;
    std::int32_t m_FrameCount = 0;
    bool m_bVolumeDown = false;
    std::int32_t m_LinkFlag = 0;  // eLINKFLAG bits
    engine::Ref<engine::AudioSource> m_AudioSource;
    float m_Vol = 1.0f;
    float m_TmpVol = 1.0f;
    float m_TmpVol2 = 1.0f;
    eFADETYPE m_FadeType = eFADETYPE::NONE;
    float m_Time = 0.0f;
    float m_MaxTime = 0.0f;

    // Ducks the sound (the trains' running sounds use it).
    void SetTmpVolume(float vol);
    void SetTmpVolume2(float vol);
    // The option volume rate this sound follows: voice for voices, else effects.
    float GetVolRate() const;
    void SetFade(eFADETYPE type, float time);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
