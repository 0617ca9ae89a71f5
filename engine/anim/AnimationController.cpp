/*
 * Plays a graph's states by mapping every clip track to an entry in one shared binding list, where
 * states that animate the same property meet. SetGraph resets playback and reserves the lists, and
 * the first Update fills them before any pose is written. From then on SampleState fills one value
 * per binding, and WritePose blends two such lists during a fade and writes the result out.
 * Listeners run in the middle of an update and may call back in, so `_serial` counts state and
 * graph changes to let RaiseEvents notice them.
 */
#include "engine/anim/AnimationController.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

#include <cmath>

namespace engine {

AnimationController::AnimationController(std::shared_ptr<const AnimationGraph> graph) { SetGraph(std::move(graph)); }

// Listeners and speed survive the change; parameters, fade, bindings and state time do not.
// Raising `_serial` stops an event pass already under way. A null graph leaves `_current` at -1,
// which makes Update return at once.
void AnimationController::SetGraph(std::shared_ptr<const AnimationGraph> graph) {
    _graph = std::move(graph);
    ++_serial;
    _bound = false;
    _bindings.clear();
    _stateTracks.clear();
    _fade = {};
    _current = -1;
    _time = 0;
    _includeStart = true;
    ResetParameters();
    if (!_graph) return;
    const int stateCount = static_cast<int>(_graph->States().size());
    // Bad transitions are reported once here but stay in the graph; TakeTransition and
    // ConditionsHold pass over them on each update.
    for (const AnimationGraph::Transition& t : _graph->Transitions()) {
        if (t.to < 0 || t.to >= stateCount || t.from < AnimationGraph::kAnyState || t.from >= stateCount) {
            Log::Error("Animation graph: a transition from state {} to state {} names a state it does not have",
                       t.from, t.to);
        } else if (t.conditions.empty() && t.exitTime < 0) {
            Log::Error("Animation graph: the transition from state {} to state {} has no condition", t.from, t.to);
        }
    }
    if (stateCount > 0) {
        // An out-of-range default falls back to state 0. A graph without states keeps -1 and plays
        // nothing.
        const int start = _graph->DefaultState();
        _current = start >= 0 && start < stateCount ? start : 0;
    }
    ReserveBindings();
}

void AnimationController::ReserveBindings() {
    // Binding waits for the first update (the rest pose is what the nodes hold when the
    // controller first plays), but its lists are made to size now: a controller that first plays
    // in the middle of a run (a vehicle taken) then binds without touching the heap.
    size_t tracks = 0;
    _stateTracks.resize(_graph->States().size());
    for (size_t s = 0; s < _stateTracks.size(); ++s) {
        const AnimationClip* clip = _graph->States()[s].clip.get();
        const auto count = static_cast<size_t>(clip ? clip->TrackCount() : 0);
        _stateTracks[s].reserve(count);
        tracks += count;
    }
    // The sum of all tracks is an upper bound, since states share bindings: clips of 5 and 4
    // tracks with 3 in common reserve 9 and use 6.
    _bindings.reserve(tracks);
    _toValues.reserve(tracks);
    _fromValues.reserve(tracks);
}

// Also drops parameters that were made on the fly by a setter, not only those the graph declares.
void AnimationController::ResetParameters() {
    _parameters.clear();
    if (!_graph) return;
    for (const AnimationGraph::Parameter& p : _graph->Parameters()) _parameters.push_back({p.id, p.type, p.initial});
}

AnimationController::ParameterValue* AnimationController::Find(int id) {
    for (ParameterValue& p : _parameters) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const AnimationController::ParameterValue* AnimationController::Find(int id) const {
    for (const ParameterValue& p : _parameters) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// The pointer refers into `_parameters` and holds only until the next parameter is added, so
// setters use it immediately. Storing an unknown parameter is also what limits its warning to the
// first call: the next lookup finds it.
AnimationController::ParameterValue* AnimationController::Parameter(int id, AnimParameterType type) {
    if (ParameterValue* p = Find(id)) {
        if (p->type == type) return p;
        Log::Warning("Animation parameter '{}' of '{}' has another type", AnimationName::Name(id), Owner().Name());
        return nullptr;
    }
    if (_graph) {
        Log::Warning("Animation parameter '{}' does not exist on '{}'", AnimationName::Name(id), Owner().Name());
    }
    _parameters.push_back({id, type, 0});
    return &_parameters.back();
}

void AnimationController::SetTrigger(int id) {
    if (ParameterValue* p = Parameter(id, AnimParameterType::Trigger)) p->value = 1;
}

void AnimationController::ResetTrigger(int id) {
    if (ParameterValue* p = Parameter(id, AnimParameterType::Trigger)) p->value = 0;
}

// Getters use Find, so reading an unknown name neither creates it nor logs; a parameter of another
// type reads as unset.
bool AnimationController::GetTrigger(int id) const {
    const ParameterValue* p = Find(id);
    return p && p->type == AnimParameterType::Trigger && p->value != 0;
}

void AnimationController::SetBool(int id, bool value) {
    if (ParameterValue* p = Parameter(id, AnimParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}

bool AnimationController::GetBool(int id) const {
    const ParameterValue* p = Find(id);
    return p && p->type == AnimParameterType::Bool && p->value != 0;
}

void AnimationController::SetFloat(int id, float value) {
    if (ParameterValue* p = Parameter(id, AnimParameterType::Float)) p->value = value;
}

float AnimationController::GetFloat(int id) const {
    const ParameterValue* p = Find(id);
    return p && p->type == AnimParameterType::Float ? p->value : 0.0f;
}

std::string_view AnimationController::CurrentStateName() const {
    if (!_graph || _current < 0) return {};
    return _graph->States()[static_cast<size_t>(_current)].name;
}

// The time is not wrapped: 1.5 seconds into a 0.6 second clip gives 2.5. A clip of zero length
// counts as finished, like a missing one, so exit times up to 1 pass at once.
float AnimationController::NormalizedTime() const {
    if (!_graph || _current < 0) return 0;
    const AnimationClip* clip = _graph->States()[static_cast<size_t>(_current)].clip.get();
    const float length = clip ? clip->Length() : 0;
    return length > 0 ? _time / length : 1.0f;
}

void AnimationController::Play(std::string_view state, float normalizedTime) {
    const int index = _graph ? _graph->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Animation state '{}' does not exist on '{}'", state, Owner().Name());
        return;
    }
    // Enter zeroes the time, so the start time must be set after it. It also sets `_includeStart`,
    // so an event exactly at the chosen start is still raised: 0.5 of a 0.6 second clip starts at
    // 0.3 and includes an event at 0.3.
    Enter(index, 0);
    const AnimationClip* clip = _graph->States()[static_cast<size_t>(index)].clip.get();
    _time = clip ? normalizedTime * clip->Length() : 0;
}

// Must run before the first WritePose, which would overwrite the values to be kept as the rest
// pose. Tracks of different clips that match share one binding, and with it one rest value; a
// cross-fade relies on this to pair values by index.
void AnimationController::Bind() {
    _bound = true;
    _bindings.clear();
    SceneObject& root = Owner();
    for (size_t s = 0; s < _stateTracks.size(); ++s) {
        const AnimationGraph::State& state = _graph->States()[s];
        std::vector<int>& map = _stateTracks[s];
        // Clearing keeps the capacity that ReserveBindings set aside.
        map.clear();
        if (!state.clip) continue;
        const AnimationClip& clip = *state.clip;
        for (int t = 0; t < clip.TrackCount(); ++t) {
            const AnimationClip::Track& track = clip.GetTrack(t);
            int found = -1;
            for (size_t b = 0; b < _bindings.size(); ++b) {
                if (_bindings[b].Matches(track)) {
                    found = static_cast<int>(b);
                    break;
                }
            }
            if (found < 0) {
                PoseBinding binding = PoseBinding::Bind(root, track, clip);
                // A float rests at the parameter's value at binding time, which game code may have
                // changed from the graph's initial one.
                if (binding.IsFloat()) binding.rest = TrackValue::Of(GetFloat(binding.parameterId));
                _bindings.push_back(std::move(binding));
                found = static_cast<int>(_bindings.size() - 1);
            }
            // Exactly one entry is added per track, so the position in the map equals the track
            // index that SampleState passes to the clip.
            map.push_back(found);
        }
    }
    _toValues.assign(_bindings.size(), {});
    _fromValues.assign(_bindings.size(), {});
}

// The fade must record the old state and time before they are overwritten below. There is room for
// one outgoing state: entering another during a fade drops the earlier source and fades from the
// state that was current.
void AnimationController::Enter(int state, float crossFade) {
    if (crossFade > 0 && _current >= 0) {
        _fade = {true, _current, _time, 0, crossFade};
    } else {
        _fade = {};
    }
    _current = state;
    _time = 0;
    _includeStart = true;
    ++_serial;
}

// Turns the ever-growing state time into a time within the clip. At 1.5 seconds a looping clip of
// 0.6 gives 0.3, while a non-looping one holds at 0.6.
float AnimationController::ClipTime(int state, float time) const {
    const AnimationClip* clip = _graph->States()[static_cast<size_t>(state)].clip.get();
    if (!clip) return 0;
    const float length = clip->Length();
    if (length <= 0) return 0;
    if (clip->IsLooping()) return std::fmod(time, length);
    return time < length ? time : length;
}

void AnimationController::SampleState(int state, float time, std::vector<TrackValue>& out) const {
    // Starting from the rest values returns any property this state's clip has no track for to
    // rest, instead of leaving it where another state put it.
    for (size_t b = 0; b < _bindings.size(); ++b) out[b] = _bindings[b].rest;
    const AnimationClip* clip = _graph->States()[static_cast<size_t>(state)].clip.get();
    if (!clip) return;
    const float t = ClipTime(state, time);
    const std::vector<int>& map = _stateTracks[static_cast<size_t>(state)];
    for (size_t track = 0; track < map.size(); ++track) {
        const size_t b = static_cast<size_t>(map[track]);
        out[b] = clip->Sample(static_cast<int>(track), t, _bindings[b].rest);
    }
}

void AnimationController::WritePose() {
    if (_bindings.empty()) return;
    SampleState(_current, _time, _toValues);
    if (_fade.active) {
        SampleState(_fade.from, _fade.fromTime, _fromValues);
        // The weight runs from 0 (old state) towards 1 (new state): 0.05 of a 0.2 second fade
        // gives 0.25. The duration cannot be zero, as Enter only starts a fade for a positive one.
        const float w = _fade.elapsed / _fade.duration;
        for (size_t b = 0; b < _bindings.size(); ++b) {
            _toValues[b] = BlendTrackValues(_bindings[b].property, _fromValues[b], _toValues[b], w);
        }
    }
    for (size_t b = 0; b < _bindings.size(); ++b) {
        const PoseBinding& binding = _bindings[b];
        if (binding.IsFloat()) {
            // Looks up with Find, so a clip that drives a missing parameter does not create it.
            if (ParameterValue* p = Find(binding.parameterId)) p->value = _toValues[b].AsFloat();
        } else {
            binding.WriteNode(_toValues[b]);
        }
    }
}

bool AnimationController::RaiseEvents(float from, float to) {
    const AnimationGraph::State& state = _graph->States()[static_cast<size_t>(_current)];
    if (!state.clip) return true;
    // Listeners may replace the graph: the clip stays alive until the raising is over.
    const std::shared_ptr<const AnimationClip> clip = state.clip;
    // Compared after each event: once a listener has entered a state, replaced the graph or
    // disabled the controller, the remaining events of this pass are dropped.
    const uint32_t serial = _serial;
    bool unchanged = true;
    clip->ForEachEvent(from, to, _includeStart, [&](const ClipEvent& e, float) {
        AnimationEvent event{e.id, AnimationName::Name(e.id), clip->Name(), e.time};
        _onEvent.Raise(event);
        unchanged = _serial == serial && Enabled();
        return unchanged;
    });
    // After a change the flag belongs to the newly entered state, whose events at its start are
    // still due, so it must stay set.
    if (_serial == serial) _includeStart = false;
    return unchanged;
}

// All conditions must hold, along with the exit time if there is one. A missing parameter reads as
// 0, so it can satisfy a BoolIs false. The float tests are strict: a value of 2 is not above 2.
bool AnimationController::ConditionsHold(const AnimationGraph::Transition& t) const {
    if (t.exitTime >= 0 && NormalizedTime() < t.exitTime) return false;
    if (t.conditions.empty() && t.exitTime < 0) return false;
    for (const AnimationGraph::Condition& c : t.conditions) {
        const ParameterValue* p = Find(c.parameter);
        const float v = p ? p->value : 0.0f;
        switch (c.kind) {
            case AnimationGraph::ConditionKind::Trigger:
                if (v == 0) return false;
                break;
            case AnimationGraph::ConditionKind::BoolIs:
                if ((v != 0) != (c.value != 0)) return false;
                break;
            case AnimationGraph::ConditionKind::FloatAbove:
                if (!(v > c.value)) return false;
                break;
            case AnimationGraph::ConditionKind::FloatBelow:
                if (!(v < c.value)) return false;
                break;
        }
    }
    return true;
}

bool AnimationController::TakeTransition() {
    const int stateCount = static_cast<int>(_graph->States().size());
    // Transitions from any state go first, then those of the current state, each in graph order;
    // the first that holds wins.
    for (const bool fromAny : {true, false}) {
        for (const AnimationGraph::Transition& t : _graph->Transitions()) {
            if (fromAny ? t.from != AnimationGraph::kAnyState : t.from != _current) continue;
            if (t.to < 0 || t.to >= stateCount) continue;
            // Without this, an any-state transition on a bool or float would restart its own
            // target on every update while the condition held. One with a trigger may re-enter,
            // because taking it uses the trigger up.
            if (fromAny && t.to == _current && !t.HasTrigger()) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are cleared only for the transition taken, so those named by rejected ones
            // stay set for later updates.
            for (const AnimationGraph::Condition& c : t.conditions) {
                if (c.kind != AnimationGraph::ConditionKind::Trigger) continue;
                if (ParameterValue* p = Find(c.parameter)) p->value = 0;
            }
            Enter(t.to, t.crossFade);
            return true;
        }
    }
    return false;
}

void AnimationController::Update(float deltaTime) {
    if (!_graph || _current < 0) return;
    if (!_bound) Bind();
    const float dt = deltaTime > 0 ? deltaTime * _speed : 0;
    // The outgoing state moves at its own speed, but the fade counts plain controller time: with a
    // step of 0.1 and a state speed of 2, `fromTime` grows by 0.2 and `elapsed` by 0.1. Ending the
    // fade before WritePose keeps the weight below 1.
    if (_fade.active) {
        _fade.fromTime += dt * _graph->States()[static_cast<size_t>(_fade.from)].speed;
        _fade.elapsed += dt;
        if (_fade.elapsed >= _fade.duration) _fade = {};
    }
    const float from = _time;
    _time += dt * _graph->States()[static_cast<size_t>(_current)].speed;
    // The pose goes out before the events, so listeners see the nodes as they are at the new time.
    // A zero step still writes the pose, raises pending start events and tests transitions.
    WritePose();
    // If a listener entered another state, its pose is first written by the next update.
    if (!RaiseEvents(from, _time)) return;
    // The second write shows a state entered without a fade in this same frame; with a fade the
    // weight is still 0, so the outgoing pose stays. The new state's start events wait for the
    // next update.
    if (TakeTransition()) WritePose();
}

void AnimationController::OnLateUpdate() { Update(Time::DeltaTime()); }

}  // namespace engine
