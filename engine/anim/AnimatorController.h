#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

// A state machine built in code: layers of states (a clip, a length, looping or not) with transitions
// on triggers, from one state or from any state, and exit transitions taken once a state has played
// to its exit time. The first state added to a layer is its default unless another is named.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddState("in", inClip).AddState("wait", nullptr, 1.0f, true).AddState("out", outClip)
//    .AddExit("in", "wait").AddTransition("wait", "out", "out").AddAnyTransition("in", "in");
class AnimatorController {
  public:
    struct State {
        std::string name;
        int hash = 0;
        std::shared_ptr<const AnimationClip> clip;
        float length = 0;  // seconds; the clip's length unless given
        bool loop = false;
        float speed = 1;
    };
    struct Transition {
        int from = -1;  // state index, -1 for any state
        int to = 0;
        int trigger = 0;  // trigger hash; 0 for an exit transition
        float exitTime = 1;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int defaultState = 0;
    };

    AnimatorController();

    // Starts a further layer; the builder calls below apply to the newest layer.
    AnimatorController& AddLayer(std::string name);
    // length < 0 takes the clip's length (0 without a clip); loop < 0 takes the clip's looping.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                                 float length = -1, int loop = -1, float speed = 1);
    AnimatorController& AddTransition(std::string_view from, std::string_view to, std::string_view trigger);
    AnimatorController& AddAnyTransition(std::string_view to, std::string_view trigger);
    AnimatorController& AddExit(std::string_view from, std::string_view to, float exitTime = 1);
    AnimatorController& SetDefault(std::string_view state);

    const std::vector<Layer>& Layers() const { return m_Layers; }
    int FindState(int layer, std::string_view name) const;
    int FindStateByHash(int layer, int hash) const;

  private:
    std::vector<Layer> m_Layers;
};

}  // namespace engine
