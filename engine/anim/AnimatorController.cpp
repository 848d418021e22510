/*
 * Builds the layers, states and transitions that an Animator reads. The Add calls and SetDefault
 * work on the last layer and all but SetDefault return after logging when a named state is
 * unknown, so states have to be added before anything refers to them. Names are resolved to
 * indices once, at build time; states are only appended, which keeps those indices valid. The
 * order of transitions matters, since the Animator takes the first that matches.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

namespace engine {

AnimatorController::AnimatorController() {
    // Having a layer from the start means the builder calls can use back() without AddLayer first.
    m_Layers.push_back({"Base Layer", {}, {}, 0});
}

AnimatorController& AnimatorController::AddLayer(std::string name) {
    m_Layers.push_back({std::move(name), {}, {}, 0});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float length, int loop, float speed) {
    State s;
    // The hash is taken before the name is moved away; the clip is likewise read for its length
    // and looping before its own move.
    s.hash = Animator::StringToHash(name);
    s.name = std::move(name);
    s.length = length >= 0 ? length : (clip ? clip->Length() : 0);
    // A loop of 0 or 1 overrides the clip, so a looping clip added with 0 plays once.
    s.loop = loop >= 0 ? loop != 0 : (clip ? clip->Loop() : false);
    s.speed = speed;
    s.clip = std::move(clip);
    m_Layers.back().states.push_back(std::move(s));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                                      std::string_view trigger) {
    const int layer = static_cast<int>(m_Layers.size()) - 1;
    const int f = FindState(layer, from), t = FindState(layer, to);
    if (f < 0 || t < 0) {
        Log::Info("AnimatorController: transition between unknown states");
        return *this;
    }
    // The name is hashed as Animator::SetTrigger does it, so the two match. That hash is never 0,
    // which keeps this from being read as an exit.
    m_Layers.back().transitions.push_back({f, t, Animator::StringToHash(trigger), 1});
    return *this;
}

AnimatorController& AnimatorController::AddAnyTransition(std::string_view to, std::string_view trigger) {
    const int layer = static_cast<int>(m_Layers.size()) - 1;
    const int t = FindState(layer, to);
    if (t < 0) {
        Log::Info("AnimatorController: transition to an unknown state");
        return *this;
    }
    // A from of -1 matches whatever state the layer is in.
    m_Layers.back().transitions.push_back({-1, t, Animator::StringToHash(trigger), 1});
    return *this;
}

AnimatorController& AnimatorController::AddExit(std::string_view from, std::string_view to, float exitTime) {
    const int layer = static_cast<int>(m_Layers.size()) - 1;
    const int f = FindState(layer, from), t = FindState(layer, to);
    if (f < 0 || t < 0) {
        Log::Info("AnimatorController: exit between unknown states");
        return *this;
    }
    // Trigger 0 marks an exit. Its time counts in plays of the state and keeps growing through
    // loops, so 2.5 on a 2 second loop waits 5 seconds.
    m_Layers.back().transitions.push_back({f, t, 0, exitTime});
    return *this;
}

AnimatorController& AnimatorController::SetDefault(std::string_view state) {
    const int s = FindState(static_cast<int>(m_Layers.size()) - 1, state);
    // An unknown name leaves the default as it was.
    if (s >= 0) m_Layers.back().defaultState = s;
    return *this;
}

// Returns the index of the first state with that name, so a later duplicate is not reached by
// name. A bad layer and an unknown name both give -1.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(m_Layers.size())) return -1;
    const auto& states = m_Layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindStateByHash(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(m_Layers.size())) return -1;
    const auto& states = m_Layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
