#include "engine/anim/ClipPlayer.h"

#include "engine/anim/AnimationName.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    const int existing = Index(clip->Name());
    Entry entry;
    entry.clip = std::move(clip);
    if (existing >= 0) {
        if (existing == current_) playing_ = false;
        clips_[static_cast<size_t>(existing)] = std::move(entry);
    } else {
        clips_.push_back(std::move(entry));
    }
}

int ClipPlayer::Index(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].clip->Name() == name) return static_cast<int>(i);
    }
    return -1;
}

bool ClipPlayer::Play(std::string_view name) {
    const int index = Index(name);
    if (index < 0) {
        Log::Warning("Clip '{}' does not exist on '{}'", name, Owner().Name());
        return false;
    }
    Entry& e = clips_[static_cast<size_t>(index)];
    if (!e.bound) {
        e.bound = true;
        const AnimationClip& clip = *e.clip;
        for (int t = 0; t < clip.TrackCount(); ++t) e.bindings.push_back(PoseBinding::Bind(Owner(), clip.GetTrack(t), clip));
        e.floats.assign(e.bindings.size(), 0.0f);
    }
    current_ = index;
    time_ = 0;
    playing_ = true;
    includeStart_ = true;
    ++serial_;
    WritePose();
    return true;
}

bool ClipPlayer::IsPlaying(std::string_view name) const { return playing_ && CurrentClip() == name; }

std::string_view ClipPlayer::CurrentClip() const {
    if (current_ < 0) return {};
    return clips_[static_cast<size_t>(current_)].clip->Name();
}

float ClipPlayer::NormalizedTime() const {
    if (current_ < 0) return 0;
    const float length = clips_[static_cast<size_t>(current_)].clip->Length();
    return length > 0 ? time_ / length : 1.0f;
}

float ClipPlayer::GetFloat(int parameterId) const {
    if (current_ < 0) return 0;
    const Entry& e = clips_[static_cast<size_t>(current_)];
    for (size_t t = 0; t < e.bindings.size(); ++t) {
        if (e.bindings[t].IsFloat() && e.bindings[t].parameterId == parameterId) return e.floats[t];
    }
    return 0;
}

void ClipPlayer::WritePose() {
    Entry& e = clips_[static_cast<size_t>(current_)];
    const AnimationClip& clip = *e.clip;
    const float length = clip.Length();
    float t = time_;
    if (length > 0) t = clip.IsLooping() ? std::fmod(time_, length) : std::min(time_, length);
    for (size_t track = 0; track < e.bindings.size(); ++track) {
        const PoseBinding& b = e.bindings[track];
        const TrackValue v = clip.Sample(static_cast<int>(track), t, b.rest);
        if (b.IsFloat()) {
            e.floats[track] = v.AsFloat();
        } else {
            b.WriteNode(v);
        }
    }
}

void ClipPlayer::Update(float deltaTime) {
    if (!playing_) return;
    const std::shared_ptr<const AnimationClip> clip = clips_[static_cast<size_t>(current_)].clip;
    const float length = clip->Length();
    const float from = time_;
    time_ += deltaTime > 0 ? deltaTime * speed_ : 0;
    const bool ended = !clip->IsLooping() && time_ >= length;
    WritePose();
    const uint32_t serial = serial_;
    clip->ForEachEvent(from, time_, includeStart_, [&](const ClipEvent& e, float) {
        AnimationEvent event{e.id, AnimationName::Name(e.id), clip->Name(), e.time};
        onEvent_.Raise(event);
        return serial_ == serial;
    });
    if (serial_ != serial) return;  // a listener played another clip
    includeStart_ = false;
    if (ended) playing_ = false;
}

void ClipPlayer::OnLateUpdate() { Update(Time::DeltaTime()); }

}  // namespace engine
