/*
 * Drives the volume and lifetime of one playing sound. Volume is a product of the sound's own
 * level, temporary duck factors and the option rate, and Update either advances a fade over it or,
 * with no fade running, checks whether the source has finished. Destroying the object leads to
 * OnDestroy, which may release the clip's data.
 */
#include "foundation/audio/CSoundSeInstance.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "foundation/lib/libdef.h"

// Stores the factor and applies it at once, because Update leaves the volume alone when no fade
// runs.
void CSoundSeInstance::SetTmpVolume(float vol) {
    m_TmpVol = vol;
    if (engine::AudioSource* s = m_AudioSource.Get()) s->SetVolume(m_Vol * vol * m_TmpVol2 * GetVolRate());
}

void CSoundSeInstance::SetTmpVolume2(float vol) {
    m_TmpVol2 = vol;
    if (engine::AudioSource* s = m_AudioSource.Get()) s->SetVolume(GetVolRate() * (m_Vol * m_TmpVol * vol));
}

float CSoundSeInstance::GetVolRate() const {
    return m_Type == eTYPE::VOICE ? CSoundManager::GetVoiceRate() : CSoundManager::GetSeRate();
}

// Restarts the clock without reading the current volume: a fade-in climbs from zero and a fade-out
// starts from the full product.
void CSoundSeInstance::SetFade(eFADETYPE type, float time) {
    m_FadeType = type;
    m_Time = 0.0f;
    m_MaxTime = time;
}

// A source assigned beforehand is kept; otherwise the one on the same object is used.
void CSoundSeInstance::Awake() {
    if (!m_AudioSource) m_AudioSource = GetObject().GetComponent<engine::AudioSource>();
}

void CSoundSeInstance::Update() {
    engine::AudioSource* source = m_AudioSource.Get();
    // Effects fade on game time: a paused game holds them where they are.
    const float delta = lib::libdef::GetDeltaTimeCount();
    // A zero-length fade is complete at once rather than a division by zero.
    const auto share = [this] { return m_MaxTime > 0.0f ? m_Time / m_MaxTime : 1.0f; };
    switch (m_FadeType) {
        case eFADETYPE::FADEIN:
            m_Time += delta;
            if (m_Time >= m_MaxTime) m_FadeType = eFADETYPE::NONE;
            // The clamp keeps the share within 0 to 1, so a long last frame cannot overshoot the
            // full volume.
            m_Time = std::clamp(m_Time, 0.0f, std::max(m_MaxTime, 0.0f));
            if (source) source->SetVolume(m_Vol * m_TmpVol * GetVolRate() * share());
            break;
        case eFADETYPE::FADEOUT:
        case eFADETYPE::FADEOUT_STOP:
            m_Time += delta;
            if (m_Time >= m_MaxTime) {
                if (m_FadeType == eFADETYPE::FADEOUT_STOP) {
                    engine::Object::Destroy(&GetObject());
                } else {
                    m_FadeType = eFADETYPE::NONE;
                    // The object outlives this frame; from the next Update the NONE case removes
                    // it if the source does not loop.
                    if (source) source->Stop();
                }
            } else if (source) {
                // With m_MaxTime 60 and m_Time 15 the share is 0.25, leaving 0.75 of the volume.
                source->SetVolume(m_Vol * m_TmpVol * GetVolRate() * (1.0f - share()));
            }
            break;
        case eFADETYPE::NONE:
            // Done when it has stopped by itself; a paused voice waits to be resumed.
            if (!source || (!source->Loop() && !source->IsPlaying() && !source->IsPaused()))
                engine::Object::Destroy(&GetObject());
            break;
    }
}

void CSoundSeInstance::OnDestroy() {
    engine::AudioSource* source = m_AudioSource.Get();
    if (!source) return;
    const auto& clip = source->Clip();
    // Clips that preload keep their data for the next play; the others give it back here.
    if (clip && !clip->PreloadAudioData()) clip->UnloadAudioData();
}
