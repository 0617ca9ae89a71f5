#include "engine/anim/AnimationController.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

#include <cmath>

namespace engine {

AnimationController::AnimationController(std::shared_ptr<const AnimationGraph> graph) { SetGraph(std::move(graph)); }

void AnimationController::SetGraph(std::shared_ptr<const AnimationGraph> graph) {
    graph_ = std::move(graph);
    ++serial_;
    bound_ = false;
    bindings_.clear();
    stateTracks_.clear();
    fade_ = {};
    current_ = -1;
    time_ = 0;
    includeStart_ = true;
    ResetParameters();
    if (!graph_) return;
    const int stateCount = static_cast<int>(graph_->States().size());
    for (const AnimationGraph::Transition& t : graph_->Transitions()) {
        if (t.to < 0 || t.to >= stateCount || t.from < AnimationGraph::kAnyState || t.from >= stateCount) {
            Log::Error("Animation graph: a transition from state {} to state {} names a state it does not have",
                       t.from, t.to);
        } else if (t.conditions.empty() && t.exitTime < 0) {
            Log::Error("Animation graph: the transition from state {} to state {} has no condition", t.from, t.to);
        }
    }
    if (stateCount > 0) {
        const int start = graph_->DefaultState();
        current_ = start >= 0 && start < stateCount ? start : 0;
    }
}

void AnimationController::ResetParameters() {
    parameters_.clear();
    if (!graph_) return;
    for (const AnimationGraph::Parameter& p : graph_->Parameters()) parameters_.push_back({p.id, p.type, p.initial});
}

AnimationController::ParameterValue* AnimationController::Find(int id) {
    for (ParameterValue& p : parameters_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const AnimationController::ParameterValue* AnimationController::Find(int id) const {
    for (const ParameterValue& p : parameters_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

AnimationController::ParameterValue* AnimationController::Parameter(int id, AnimParameterType type) {
    if (ParameterValue* p = Find(id)) {
        if (p->type == type) return p;
        Log::Warning("Animation parameter '{}' of '{}' has another type", AnimationName::Name(id), Owner().Name());
        return nullptr;
    }
    if (graph_) {
        Log::Warning("Animation parameter '{}' does not exist on '{}'", AnimationName::Name(id), Owner().Name());
    }
    parameters_.push_back({id, type, 0});
    return &parameters_.back();
}

void AnimationController::SetTrigger(int id) {
    if (ParameterValue* p = Parameter(id, AnimParameterType::Trigger)) p->value = 1;
}

void AnimationController::ResetTrigger(int id) {
    if (ParameterValue* p = Parameter(id, AnimParameterType::Trigger)) p->value = 0;
}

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
    if (!graph_ || current_ < 0) return {};
    return graph_->States()[static_cast<size_t>(current_)].name;
}

float AnimationController::NormalizedTime() const {
    if (!graph_ || current_ < 0) return 0;
    const AnimationClip* clip = graph_->States()[static_cast<size_t>(current_)].clip.get();
    const float length = clip ? clip->Length() : 0;
    return length > 0 ? time_ / length : 1.0f;
}

void AnimationController::Play(std::string_view state, float normalizedTime) {
    const int index = graph_ ? graph_->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Animation state '{}' does not exist on '{}'", state, Owner().Name());
        return;
    }
    Enter(index, 0);
    const AnimationClip* clip = graph_->States()[static_cast<size_t>(index)].clip.get();
    time_ = clip ? normalizedTime * clip->Length() : 0;
}

void AnimationController::Bind() {
    bound_ = true;
    bindings_.clear();
    stateTracks_.clear();
    SceneObject& root = Owner();
    for (const AnimationGraph::State& state : graph_->States()) {
        std::vector<int>& map = stateTracks_.emplace_back();
        if (!state.clip) continue;
        const AnimationClip& clip = *state.clip;
        for (int t = 0; t < clip.TrackCount(); ++t) {
            const AnimationClip::Track& track = clip.GetTrack(t);
            int found = -1;
            for (size_t b = 0; b < bindings_.size(); ++b) {
                if (bindings_[b].Matches(track)) {
                    found = static_cast<int>(b);
                    break;
                }
            }
            if (found < 0) {
                PoseBinding binding = PoseBinding::Bind(root, track, clip);
                if (binding.IsFloat()) binding.rest = TrackValue::Of(GetFloat(binding.parameterId));
                bindings_.push_back(std::move(binding));
                found = static_cast<int>(bindings_.size() - 1);
            }
            map.push_back(found);
        }
    }
    toValues_.assign(bindings_.size(), {});
    fromValues_.assign(bindings_.size(), {});
}

void AnimationController::Enter(int state, float crossFade) {
    if (crossFade > 0 && current_ >= 0) {
        fade_ = {true, current_, time_, 0, crossFade};
    } else {
        fade_ = {};
    }
    current_ = state;
    time_ = 0;
    includeStart_ = true;
    ++serial_;
}

float AnimationController::ClipTime(int state, float time) const {
    const AnimationClip* clip = graph_->States()[static_cast<size_t>(state)].clip.get();
    if (!clip) return 0;
    const float length = clip->Length();
    if (length <= 0) return 0;
    if (clip->IsLooping()) return std::fmod(time, length);
    return time < length ? time : length;
}

void AnimationController::SampleState(int state, float time, std::vector<TrackValue>& out) const {
    for (size_t b = 0; b < bindings_.size(); ++b) out[b] = bindings_[b].rest;
    const AnimationClip* clip = graph_->States()[static_cast<size_t>(state)].clip.get();
    if (!clip) return;
    const float t = ClipTime(state, time);
    const std::vector<int>& map = stateTracks_[static_cast<size_t>(state)];
    for (size_t track = 0; track < map.size(); ++track) {
        const size_t b = static_cast<size_t>(map[track]);
        out[b] = clip->Sample(static_cast<int>(track), t, bindings_[b].rest);
    }
}

void AnimationController::WritePose() {
    if (bindings_.empty()) return;
    SampleState(current_, time_, toValues_);
    if (fade_.active) {
        SampleState(fade_.from, fade_.fromTime, fromValues_);
        const float w = fade_.elapsed / fade_.duration;
        for (size_t b = 0; b < bindings_.size(); ++b) {
            toValues_[b] = BlendTrackValues(bindings_[b].property, fromValues_[b], toValues_[b], w);
        }
    }
    for (size_t b = 0; b < bindings_.size(); ++b) {
        const PoseBinding& binding = bindings_[b];
        if (binding.IsFloat()) {
            if (ParameterValue* p = Find(binding.parameterId)) p->value = toValues_[b].AsFloat();
        } else {
            binding.WriteNode(toValues_[b]);
        }
    }
}

bool AnimationController::RaiseEvents(float from, float to) {
    const AnimationGraph::State& state = graph_->States()[static_cast<size_t>(current_)];
    if (!state.clip) return true;
    // Listeners may replace the graph: the clip stays alive until the raising is over.
    const std::shared_ptr<const AnimationClip> clip = state.clip;
    const uint32_t serial = serial_;
    bool unchanged = true;
    clip->ForEachEvent(from, to, includeStart_, [&](const ClipEvent& e, float) {
        AnimationEvent event{e.id, AnimationName::Name(e.id), clip->Name(), e.time};
        onEvent_.Raise(event);
        unchanged = serial_ == serial && Enabled();
        return unchanged;
    });
    if (serial_ == serial) includeStart_ = false;
    return unchanged;
}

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
    const int stateCount = static_cast<int>(graph_->States().size());
    for (const bool fromAny : {true, false}) {
        for (const AnimationGraph::Transition& t : graph_->Transitions()) {
            if (fromAny ? t.from != AnimationGraph::kAnyState : t.from != current_) continue;
            if (t.to < 0 || t.to >= stateCount) continue;
            if (fromAny && t.to == current_ && !t.HasTrigger()) continue;
            if (!ConditionsHold(t)) continue;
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
    if (!graph_ || current_ < 0) return;
    if (!bound_) Bind();
    const float dt = deltaTime > 0 ? deltaTime * speed_ : 0;
    if (fade_.active) {
        fade_.fromTime += dt * graph_->States()[static_cast<size_t>(fade_.from)].speed;
        fade_.elapsed += dt;
        if (fade_.elapsed >= fade_.duration) fade_ = {};
    }
    const float from = time_;
    time_ += dt * graph_->States()[static_cast<size_t>(current_)].speed;
    WritePose();
    if (!RaiseEvents(from, time_)) return;
    if (TakeTransition()) WritePose();
}

void AnimationController::OnLateUpdate() { Update(Time::DeltaTime()); }

}  // namespace engine
