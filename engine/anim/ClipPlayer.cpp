/*
 * Keeps one state per clip name and samples the enabled ones on the object. Play enables a single
 * state and rewinds it; LateUpdate then samples, advances the time and ends clips that play once.
 * The times set through a ClipState are read raw and only wrapped or clamped when sampled.
 */
#include "engine/anim/ClipPlayer.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Time.h"

namespace engine {

float ClipPlayer::ClipState::Length() const {
    return m_Clip ? m_Clip->Length() : 0;
}

float ClipPlayer::ClipState::NormalizedTime() const {
    const float len = Length();
    // A missing or empty clip reports 0, avoiding a division by zero.
    return len > 0 ? m_Time / len : 0;
}

void ClipPlayer::ClipState::SetNormalizedTime(float n) {
    m_Time = n * Length();
}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return;
    auto s = std::make_unique<ClipState>();
    // Name and looping are read before the clip is moved into the state.
    s->m_Name = name.empty() ? clip->Name() : std::move(name);
    s->m_WrapMode = clip->Loop() ? WrapMode::Loop : WrapMode::Once;
    s->m_Clip = std::move(clip);
    for (auto& existing : m_States) {
        if (existing->m_Name == s->m_Name) {
            // Replacing a name destroys the old state, so pointers from GetState to it end here.
            // The new state starts disabled at time 0.
            existing = std::move(s);
            return;
        }
    }
    m_States.push_back(std::move(s));
}

bool ClipPlayer::Play(std::string_view name) {
    ClipState* target = GetState(name);
    if (!target) return false;
    for (auto& s : m_States)
        s->m_Enabled = false;
    target->m_Enabled = true;
    target->m_Time = 0;
    return true;
}

// Nothing is sampled, so the object keeps the pose it last received.
void ClipPlayer::Stop() {
    for (auto& s : m_States) {
        s->m_Enabled = false;
        s->m_Time = 0;
    }
}

bool ClipPlayer::IsPlaying() const {
    for (const auto& s : m_States)
        if (s->m_Enabled) return true;
    return false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    for (const auto& s : m_States)
        if (s->m_Name == name) return s->m_Enabled;
    return false;
}

ClipPlayer::ClipState* ClipPlayer::GetState(std::string_view name) {
    for (auto& s : m_States)
        if (s->m_Name == name) return s.get();
    return nullptr;
}

void ClipPlayer::Sample() {
    for (auto& s : m_States) {
        if (!s->m_Enabled || !s->m_Clip) continue;
        const float len = s->Length();
        float t = s->m_Time;
        if (len > 0) {
            // At 2.5 seconds in a 2 second clip, Loop samples 0.5 while Once and ClampForever
            // sample 2. Negative times sample the start.
            t = s->m_WrapMode == WrapMode::Loop ? std::fmod(std::max(0.0f, t), len)
                                                : std::clamp(t, 0.0f, len);
        }
        s->m_Clip->Sample(GetObject(), t);
    }
}

void ClipPlayer::LateUpdate() {
    // Sample at the time set this frame first, then move on, so a caller that sets the time every
    // frame sees exactly that time applied.
    Sample();
    const float dt = Time::DeltaTime();
    for (auto& s : m_States) {
        if (!s->m_Enabled) continue;
        s->m_Time += dt * s->m_Speed;
        const float len = s->Length();
        // Only Once ends by itself; ClampForever stays enabled, and so still counts as playing,
        // while its end pose is applied each frame. A clip of length 0 played once finishes in its
        // first LateUpdate.
        if (s->m_WrapMode == WrapMode::Once && s->m_Time >= len) {
            // A clip played once stops at its end, sampled there, and rewinds.
            s->m_Time = len;
            if (s->m_Clip) s->m_Clip->Sample(GetObject(), len);
            s->m_Enabled = false;
            s->m_Time = 0;
        }
    }
}

}  // namespace engine
