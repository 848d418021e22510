/*
 * Advances the fade of one music object each update and sets its source's volume to match. SetFade
 * or the sound manager writes the fade state, and Update runs it until the type returns to NONE or
 * the object is destroyed. The volume is rebuilt from its factors at each step, so option and
 * channel changes made during a fade take effect.
 */
#include "foundation/audio/CSoundBgmInstance.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "foundation/lib/libdef.h"

void CSoundBgmInstance::SetFade(eTYPE type, float time) {
    m_MaxTime = time <= 0.0f ? 1.0f : time;
    m_Type = type;
    m_Time = 0.0f;
}

void CSoundBgmInstance::Awake() {
    if (!m_AudioSource) m_AudioSource = GetObject().GetComponent<engine::AudioSource>();
}

void CSoundBgmInstance::Update() {
    if (m_Type == eTYPE::NONE) return;
    // Music fades normally run on real time so that they finish while the game is paused.
    const float delta = m_bNotPause ? lib::libdef::GetUnscaledTimeCount() : lib::libdef::GetDeltaTimeCount();
    const float rate = CSoundManager::GetBgmRate();
    engine::AudioSource* source = m_AudioSource.Get();
    const auto share = [this] { return m_MaxTime > 0.0f ? m_Time / m_MaxTime : 1.0f; };
    switch (m_Type) {
        case eTYPE::FADEIN:
            m_Time += delta;
            // The last step still sets the volume: time is clamped to the maximum, so the share is
            // exactly 1 and the fade ends at full level.
            if (m_Time >= m_MaxTime) m_Type = eTYPE::NONE;
            m_Time = std::clamp(m_Time, 0.0f, std::max(m_MaxTime, 0.0f));
            if (source) source->SetVolume(m_Vol * m_TmpVol * rate * share());
            break;
        case eTYPE::FADEOUT:
        case eTYPE::FADEOUT_DEL:
            m_Time += delta;
            if (m_Time >= m_MaxTime) {
                if (m_Type == eTYPE::FADEOUT_DEL) {
                    // The deleting fade ends with the whole object, source included; the plain one
                    // keeps it for reuse.
                    engine::Object::Destroy(&GetObject());
                } else {
                    m_Type = eTYPE::NONE;
                    m_Id = CSoundManager::eBGM::NONE;
                    if (source) source->Stop();
                }
            } else if (source) {
                source->SetVolume(m_Vol * m_TmpVol * rate * (1.0f - share()));
            }
            break;
        case eTYPE::NONE:
            break;
    }
}

void CSoundBgmInstance::OnDestroy() {
    engine::AudioSource* source = m_AudioSource.Get();
    if (!source) return;
    const auto& clip = source->Clip();
    if (clip && !clip->PreloadAudioData()) clip->UnloadAudioData();
}
