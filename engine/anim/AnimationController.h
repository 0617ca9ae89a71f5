#pragma once
// Plays an AnimationGraph on its object: keeps the parameter values (triggers, booleans,
// floats), the current state and its time, takes the graph's transitions, samples the clips into
// the nodes below the object and raises the clips' events.
//
// Game code only talks to it by name (interned once, see AnimationName): it sets triggers,
// booleans, floats and a speed multiplier, and listens to OnEvent. Triggers stay set until a
// transition that names them fires (which consumes them) or ResetTrigger clears them. Tests read
// the parameters, the current state's name and its normalised time.
//
// Once per frame (late hooks, after the routines and tweens of the frame have set what they
// set) it advances by the frame's game time × Speed(): the current state's time moves on, the
// pose is written, the events the clip passed are raised, then at most one transition is taken
// (and the new state's pose written). While a cross-fade runs, the state left keeps playing and
// the two poses are blended. A property animated by any clip of the graph is written every
// frame: from the playing clip where it has a track, else the value it had when the controller
// first played (its rest pose). Such properties belong to the controller; other code moving
// them is overwritten.
//
// Without a graph the controller is a plain parameter store: every name can be set and read
// back, nothing plays. With a graph, setting a parameter the graph does not declare is logged
// once and kept. Nothing here allocates per frame, nor when it binds its clips at its first update
// (their lists are sized when the graph is set), once every parameter it is told about exists.

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/anim/AnimationName.h"
#include "engine/anim/PoseBinding.h"
#include "engine/core/Channel.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AnimationController final : public Component {
public:
    AnimationController() = default;
    explicit AnimationController(std::shared_ptr<const AnimationGraph> graph);

    // Starts over in the graph's default state with every parameter at its initial value; the
    // clips are bound again at the next update.
    void SetGraph(std::shared_ptr<const AnimationGraph> graph);
    const std::shared_ptr<const AnimationGraph>& Graph() const { return _graph; }

    void SetTrigger(int id);
    void ResetTrigger(int id);
    // Set and not consumed yet.
    bool GetTrigger(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    bool HasParameter(int id) const { return Find(id) != nullptr; }

    // By name: interns the name each call; for set-up code and tests.
    void SetTrigger(std::string_view name) { SetTrigger(AnimationName::Id(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(AnimationName::Id(name)); }
    bool GetTrigger(std::string_view name) const { return GetTrigger(AnimationName::Id(name)); }
    void SetBool(std::string_view name, bool value) { SetBool(AnimationName::Id(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(AnimationName::Id(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(AnimationName::Id(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(AnimationName::Id(name)); }

    // Multiplies the game time the controller advances by (0 freezes it; negative counts as 0).
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0 ? speed : 0; }

    // The current state (-1 without a graph), its name ("" without one), the seconds it has
    // played (scaled by its speed) and its normalised time: played time / clip length, growing
    // past 1 as a looping clip repeats; 1 for a state without a clip.
    int CurrentState() const { return _current; }
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    float StateTime() const { return _time; }
    float NormalizedTime() const;
    bool IsInTransition() const { return _fade.active; }
    // Enters a state at once, without a cross-fade; an unknown name is logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0);

    // The clips' events, as playback passes them.
    Channel<const AnimationEvent&>& OnEvent() { return _onEvent; }

    // Advances by `deltaTime` seconds of game time (times Speed()). The late hook calls it with
    // the frame's game time; tests may call it directly.
    void Update(float deltaTime);

    void OnLateUpdate() override;

private:
    struct ParameterValue {
        int id = 0;
        AnimParameterType type = AnimParameterType::Trigger;
        float value = 0;
    };
    struct Fade {
        bool active = false;
        int from = -1;
        float fromTime = 0;
        float elapsed = 0;
        float duration = 0;
    };

    ParameterValue* Find(int id);
    const ParameterValue* Find(int id) const;
    // The parameter to set, made (and logged, with a graph) when unknown; null on a type clash.
    ParameterValue* Parameter(int id, AnimParameterType type);
    void ResetParameters();
    void ReserveBindings();
    void Bind();
    void Enter(int state, float crossFade);
    float ClipTime(int state, float time) const;
    void SampleState(int state, float time, std::vector<TrackValue>& out) const;
    void WritePose();
    // False when a listener changed the state or the graph, or switched the controller off.
    bool RaiseEvents(float from, float to);
    bool TakeTransition();
    bool ConditionsHold(const AnimationGraph::Transition& t) const;

    std::shared_ptr<const AnimationGraph> _graph;
    std::vector<ParameterValue> _parameters;
    float _speed = 1;

    int _current = -1;
    float _time = 0;
    bool _includeStart = true;  // events at the state's time 0 are still to be raised
    Fade _fade;
    uint32_t _serial = 0;       // changes whenever the state or the graph changes

    bool _bound = false;
    std::vector<PoseBinding> _bindings;
    std::vector<std::vector<int>> _stateTracks;  // per state: track index -> binding index
    std::vector<TrackValue> _toValues;
    std::vector<TrackValue> _fromValues;

    Channel<const AnimationEvent&> _onEvent;
};

}  // namespace engine
