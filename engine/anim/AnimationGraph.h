#pragma once
// The shape of an animation controller, built in code: its parameters (triggers, booleans,
// floats), its states (each playing a clip, or none) and the transitions between them. One graph
// is shared, read-only, by every controller made from the same template; the per-object state
// (current state, time, parameter values) lives in the AnimationController.
//
//     auto g = std::make_shared<AnimationGraph>();
//     const int idle = g->AddState("Idle", idleClip);
//     const int run = g->AddState("Run", runClip);
//     const int jump = g->AddState("Jump", jumpClip);
//     g->AddTransition(idle, run).OnTrigger("Run").CrossFade(0.15f);
//     g->AddTransition(AnimationGraph::kAnyState, jump).WhenBool("IsJump", true);
//     g->AddTransition(jump, run).WhenBool("IsJump", false).CrossFade(0.1f);
//     const int land = g->AddState("Land", landClip);
//     g->AddTransition(land, run).OnClipEnd();
//
// A transition fires when all of its conditions hold: every trigger it names is set (and is
// then consumed), every boolean and float test passes, and with an exit time the state has
// played that far (OnClipEnd: to its end). Naming a parameter in a condition declares it.
// Transitions from kAnyState are checked before the current state's own, each in the order they
// were added; at most one fires per update. A transition with no condition and no exit time is
// refused (logged when the graph is given to a controller): it would fire on every update. A
// transition from kAnyState goes back into the state already playing (restarting it) only when
// it has a trigger: a trigger asks for the animation again, a lasting condition would restart it
// every frame.

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimParameterType : uint8_t { Trigger, Bool, Float };

class AnimationGraph {
public:
    static constexpr int kAnyState = -1;

    struct Parameter {
        int id = 0;  // AnimationName id
        AnimParameterType type = AnimParameterType::Trigger;
        float initial = 0;  // bools: 0 or 1
    };

    enum class ConditionKind : uint8_t { Trigger, BoolIs, FloatAbove, FloatBelow };
    struct Condition {
        ConditionKind kind = ConditionKind::Trigger;
        int parameter = 0;  // AnimationName id
        float value = 0;    // bools: 0 or 1; floats: the threshold
    };

    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        float exitTime = -1;       // normalised time the state must have reached; < 0: none
        float crossFade = 0;       // seconds over which the new state blends in
        bool HasTrigger() const;
    };

    struct State {
        std::string name;
        int nameId = 0;  // AnimationName id
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
    };

    // Adds a transition's conditions, one call at a time.
    class TransitionBuilder {
    public:
        TransitionBuilder& OnTrigger(std::string_view trigger);
        TransitionBuilder& WhenBool(std::string_view name, bool value);
        TransitionBuilder& WhenFloatAbove(std::string_view name, float threshold);
        TransitionBuilder& WhenFloatBelow(std::string_view name, float threshold);
        // When the state has played to `normalizedTime` (1: its end).
        TransitionBuilder& AtExitTime(float normalizedTime);
        TransitionBuilder& OnClipEnd() { return AtExitTime(1.0f); }
        TransitionBuilder& CrossFade(float seconds);

    private:
        friend class AnimationGraph;
        TransitionBuilder(AnimationGraph& graph, size_t index) : _graph(graph), _index(index) {}
        Transition& Get();
        AnimationGraph& _graph;
        size_t _index;
    };

    // Declares a parameter; declaring a name again keeps the first declaration.
    void AddTrigger(std::string_view name);
    void AddBool(std::string_view name, bool initial = false);
    void AddFloat(std::string_view name, float initial = 0);

    // Returns the state's index. A state without a clip holds the rest pose and counts as ended
    // at once. `speed` scales how fast its clip plays.
    int AddState(std::string_view name, std::shared_ptr<const AnimationClip> clip = nullptr, float speed = 1);
    // The state a controller starts in (the first one added unless set).
    void SetDefaultState(int state) { _defaultState = state; }
    int DefaultState() const { return _defaultState; }
    // The index of the state with that name, or -1.
    int FindState(std::string_view name) const;

    TransitionBuilder AddTransition(int from, int to);

    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const Parameter* FindParameter(int id) const;
    const std::vector<State>& States() const { return _states; }
    const std::vector<Transition>& Transitions() const { return _transitions; }

private:
    void Declare(std::string_view name, AnimParameterType type, float initial);

    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    int _defaultState = 0;
};

}  // namespace engine
