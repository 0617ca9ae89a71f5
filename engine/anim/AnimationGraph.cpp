/*
 * Builds the tables of an animation state machine: parameters, states and transitions, which are
 * added to and not removed. AddTransition hands back a builder whose calls add conditions to that
 * one transition, and each condition also declares the parameter it names. Every declaration goes
 * through Declare, where the first one wins, so a parameter that needs a non-zero initial value
 * must be added before a condition or a clip's float track names it. Transitions refer to states
 * by the index AddState returned.
 */
#include "engine/anim/AnimationGraph.h"

#include "engine/anim/AnimationName.h"
#include "engine/util/Log.h"

namespace engine {

bool AnimationGraph::Transition::HasTrigger() const {
    for (const Condition& c : conditions) {
        if (c.kind == ConditionKind::Trigger) return true;
    }
    return false;
}

// Looks the transition up by index on each call, because a later AddTransition can reallocate the
// vector and would leave a stored reference dangling.
AnimationGraph::Transition& AnimationGraph::TransitionBuilder::Get() { return _graph._transitions[_index]; }

AnimationGraph::TransitionBuilder& AnimationGraph::TransitionBuilder::OnTrigger(std::string_view trigger) {
    _graph.Declare(trigger, AnimParameterType::Trigger, 0);
    Get().conditions.push_back({ConditionKind::Trigger, AnimationName::Id(trigger), 0});
    return *this;
}

AnimationGraph::TransitionBuilder& AnimationGraph::TransitionBuilder::WhenBool(std::string_view name, bool value) {
    _graph.Declare(name, AnimParameterType::Bool, 0);
    // Booleans share the float value field: WhenBool("IsJump", false) stores 0, and true stores 1.
    Get().conditions.push_back({ConditionKind::BoolIs, AnimationName::Id(name), value ? 1.0f : 0.0f});
    return *this;
}

AnimationGraph::TransitionBuilder& AnimationGraph::TransitionBuilder::WhenFloatAbove(std::string_view name,
                                                                                     float threshold) {
    _graph.Declare(name, AnimParameterType::Float, 0);
    Get().conditions.push_back({ConditionKind::FloatAbove, AnimationName::Id(name), threshold});
    return *this;
}

AnimationGraph::TransitionBuilder& AnimationGraph::TransitionBuilder::WhenFloatBelow(std::string_view name,
                                                                                     float threshold) {
    _graph.Declare(name, AnimParameterType::Float, 0);
    Get().conditions.push_back({ConditionKind::FloatBelow, AnimationName::Id(name), threshold});
    return *this;
}

AnimationGraph::TransitionBuilder& AnimationGraph::TransitionBuilder::AtExitTime(float normalizedTime) {
    Get().exitTime = normalizedTime;
    return *this;
}

AnimationGraph::TransitionBuilder& AnimationGraph::TransitionBuilder::CrossFade(float seconds) {
    // Negative and NaN lengths both fail the test and become 0.
    Get().crossFade = seconds > 0 ? seconds : 0;
    return *this;
}

void AnimationGraph::Declare(std::string_view name, AnimParameterType type, float initial) {
    const int id = AnimationName::Id(name);
    if (const Parameter* p = FindParameter(id)) {
        if (p->type != type) Log::Warning("Animation parameter '{}' is declared with another type", name);
        // The existing type and initial value stay: once WhenBool has declared a name with 0,
        // AddBool(name, true) still leaves it starting at 0.
        return;
    }
    _parameters.push_back({id, type, initial});
}

void AnimationGraph::AddTrigger(std::string_view name) { Declare(name, AnimParameterType::Trigger, 0); }
void AnimationGraph::AddBool(std::string_view name, bool initial) {
    Declare(name, AnimParameterType::Bool, initial ? 1.0f : 0.0f);
}
void AnimationGraph::AddFloat(std::string_view name, float initial) { Declare(name, AnimParameterType::Float, initial); }

int AnimationGraph::AddState(std::string_view name, std::shared_ptr<const AnimationClip> clip, float speed) {
    // This reference stays valid through the loop below, since Declare grows _parameters and not
    // _states.
    State& s = _states.emplace_back();
    s.name = std::string(name);
    s.nameId = AnimationName::Id(name);
    s.clip = std::move(clip);
    s.speed = speed;
    // A float track drives a parameter: make sure the controller has it.
    if (s.clip) {
        for (int i = 0; i < s.clip->TrackCount(); ++i) {
            const AnimationClip::Track& t = s.clip->GetTrack(i);
            if (t.property == TrackProperty::Float) Declare(t.path, AnimParameterType::Float, 0);
        }
    }
    return static_cast<int>(_states.size() - 1);
}

// Names are compared exactly, and AddState accepts duplicates, so the first state added under a
// name is the one found.
int AnimationGraph::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

AnimationGraph::TransitionBuilder AnimationGraph::AddTransition(int from, int to) {
    Transition& t = _transitions.emplace_back();
    t.from = from;
    t.to = to;
    return TransitionBuilder(*this, _transitions.size() - 1);
}

// The pointer is good only until another parameter is declared, which may reallocate the vector.
const AnimationGraph::Parameter* AnimationGraph::FindParameter(int id) const {
    for (const Parameter& p : _parameters) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

}  // namespace engine
