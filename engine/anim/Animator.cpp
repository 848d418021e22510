/*
 * Steps a controller's state machine, keeping one state index and play time per layer and one list
 * of pending triggers shared by the layers. Restart sets up the layers from the controller and
 * runs on enable and whenever the controller is replaced. Update picks the time delta and passes
 * it to Advance, which for each layer picks a transition, moves the time on and samples the clip.
 * Layers are sampled in index order, so a later one writes after an earlier one.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a; never 0, which marks "no trigger".
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended before the xor.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    const int v = static_cast<int>(h);
    return v == 0 ? 1 : v;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    m_Controller = std::move(c);
    Restart();
}

void Animator::SetTrigger(int id) {
    // An id is held at most once, so setting a trigger twice before it is used still causes one
    // transition.
    if (!IsTriggerSet(id)) m_Triggers.push_back(id);
}

void Animator::ResetTrigger(int id) {
    std::erase(m_Triggers, id);
}

bool Animator::IsTriggerSet(int id) const {
    return std::find(m_Triggers.begin(), m_Triggers.end(), id) != m_Triggers.end();
}

void Animator::OnEnable() {
    Restart();
}

// Drops pending triggers as well as play positions. Sampling here applies the default states at
// time 0 without waiting for the next Update.
void Animator::Restart() {
    m_Triggers.clear();
    m_Layers.clear();
    if (!m_Controller) return;
    const auto& layers = m_Controller->Layers();
    m_Layers.resize(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        m_Layers[i] = {layers[i].defaultState, 0};
        SampleLayer(static_cast<int>(i));
    }
}

void Animator::Enter(int layer, int state) {
    m_Layers[static_cast<std::size_t>(layer)] = {state, 0};
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!m_Controller || layer < 0 || layer >= LayerCount()) return;
    const int s = m_Controller->FindState(layer, state);
    if (s < 0) return;
    const auto& st =
        m_Controller->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s)];
    // A normalized time of 0.5 in a 2 second state starts at 1 second. A state without length
    // starts at 0.
    m_Layers[static_cast<std::size_t>(layer)] = {s, normalizedTime * st.length};
    SampleLayer(layer);
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    StateInfo info;
    if (!m_Controller || layer < 0 || layer >= LayerCount()) return info;
    const LayerState& ls = m_Layers[static_cast<std::size_t>(layer)];
    const auto& states = m_Controller->Layers()[static_cast<std::size_t>(layer)].states;
    // A layer without states still holds index 0, so this check returns the default info for it.
    if (ls.state < 0 || ls.state >= static_cast<int>(states.size())) return info;
    const auto& st = states[static_cast<std::size_t>(ls.state)];
    info.name = st.name;
    info.shortNameHash = st.hash;
    info.length = st.length;
    info.loop = st.loop;
    // A state without length has played to its end at once.
    info.normalizedTime = st.length > 0 ? ls.time / st.length : 1.0f;
    return info;
}

void Animator::Update() {
    Advance(m_UpdateMode == UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::Advance(float dt) {
    if (!m_Controller) return;
    const auto& layers = m_Controller->Layers();
    for (std::size_t li = 0; li < m_Layers.size() && li < layers.size(); ++li) {
        const auto& layer = layers[li];
        LayerState& ls = m_Layers[li];
        if (layer.states.empty()) continue;
        // A pending trigger takes the first matching transition (the trigger is used up); otherwise a
        // state that already reached its exit time moves on.
        bool moved = false;
        for (const auto& tr : layer.transitions) {
            // An any-state transition also matches when its target is the current state, which
            // then starts over.
            if (tr.trigger == 0 || (tr.from != -1 && tr.from != ls.state) || !IsTriggerSet(tr.trigger))
                continue;
            // The trigger list is shared, so layers after this one no longer see the trigger in
            // this step.
            ResetTrigger(tr.trigger);
            Enter(static_cast<int>(li), tr.to);
            moved = true;
            break;
        }
        if (!moved) {
            const auto& st = layer.states[static_cast<std::size_t>(ls.state)];
            // Uses the time reached by the previous step, so a state shows its end before it is
            // left. With length 1 and exit time 1, a step from 0.9 to 1.1 samples at 1, and the
            // next step takes the exit.
            const float nt = st.length > 0 ? ls.time / st.length : 1.0f;
            for (const auto& tr : layer.transitions) {
                if (tr.trigger != 0 || tr.from != ls.state || nt < tr.exitTime) continue;
                Enter(static_cast<int>(li), tr.to);
                break;
            }
        }
        // Looked up again because Enter may have changed the state. Enter overwrites the layer's
        // element in place, so ls stays valid and the new state advances by this same step.
        const auto& st = layer.states[static_cast<std::size_t>(ls.state)];
        // A negative speed holds the state still instead of running it backwards.
        ls.time += std::max(0.0f, dt * m_Speed * st.speed);
        SampleLayer(static_cast<int>(li));
    }
}

void Animator::SampleLayer(int layer) {
    if (!m_Controller) return;
    const auto& states = m_Controller->Layers()[static_cast<std::size_t>(layer)].states;
    const LayerState& ls = m_Layers[static_cast<std::size_t>(layer)];
    if (ls.state < 0 || ls.state >= static_cast<int>(states.size())) return;
    const auto& st = states[static_cast<std::size_t>(ls.state)];
    if (!st.clip) return;
    float t = ls.time;
    // The state's length rules here, even where it differs from the clip's. At 2.5 seconds in a 2
    // second state, a loop samples 0.5 and a single play stays at 2.
    if (st.length > 0) t = st.loop ? std::fmod(t, st.length) : std::min(t, st.length);
    st.clip->Sample(GetObject(), t);
}

}  // namespace engine
