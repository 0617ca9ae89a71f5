/*
 * Plays one clip at a time on the owning object and reports the events it passes. Play selects an
 * entry, binds its tracks on first use, resets the clock and writes the opening pose. Update then
 * advances the clock, writes the pose and only afterwards raises events, so listeners see the
 * object already posed. Listeners may call back into the player; _serial, raised by each
 * successful Play, tells Update that another run has taken over.
 */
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
        // The replacement entry starts with no bindings, so Play must be called again before it
        // can write a pose.
        if (existing == _current) _playing = false;
        _clips[static_cast<size_t>(existing)] = std::move(entry);
    } else {
        _clips.push_back(std::move(entry));
    }
}

int ClipPlayer::Index(std::string_view name) const {
    for (size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].clip->Name() == name) return static_cast<int>(i);
    }
    return -1;
}

bool ClipPlayer::Play(std::string_view name) {
    const int index = Index(name);
    if (index < 0) {
        Log::Warning("Clip '{}' does not exist on '{}'", name, Owner().Name());
        return false;
    }
    Entry& e = _clips[static_cast<size_t>(index)];
    if (!e.bound) {
        e.bound = true;
        const AnimationClip& clip = *e.clip;
        for (int t = 0; t < clip.TrackCount(); ++t) e.bindings.push_back(PoseBinding::Bind(Owner(), clip.GetTrack(t), clip));
        e.floats.assign(e.bindings.size(), 0.0f);
    }
    _current = index;
    _time = 0;
    _playing = true;
    // Play raises no events itself; this leaves those at the very start of the clip to the next
    // Update.
    _includeStart = true;
    ++_serial;
    WritePose();
    return true;
}

bool ClipPlayer::IsPlaying(std::string_view name) const { return _playing && CurrentClip() == name; }

std::string_view ClipPlayer::CurrentClip() const {
    if (_current < 0) return {};
    return _clips[static_cast<size_t>(_current)].clip->Name();
}

float ClipPlayer::NormalizedTime() const {
    if (_current < 0) return 0;
    const float length = _clips[static_cast<size_t>(_current)].clip->Length();
    return length > 0 ? _time / length : 1.0f;
}

float ClipPlayer::GetFloat(int parameterId) const {
    if (_current < 0) return 0;
    const Entry& e = _clips[static_cast<size_t>(_current)];
    for (size_t t = 0; t < e.bindings.size(); ++t) {
        if (e.bindings[t].IsFloat() && e.bindings[t].parameterId == parameterId) return e.floats[t];
    }
    return 0;
}

void ClipPlayer::WritePose() {
    Entry& e = _clips[static_cast<size_t>(_current)];
    const AnimationClip& clip = *e.clip;
    const float length = clip.Length();
    float t = _time;
    // Only the sampling time is wrapped or clamped, not _time itself: at _time 5 with length 2, a
    // looping clip samples at 1 and any other at 2.
    if (length > 0) t = clip.IsLooping() ? std::fmod(_time, length) : std::min(_time, length);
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
    if (!_playing) return;
    // Holds its own reference because a listener may call AddClip, which can replace this entry or
    // reallocate _clips while events are still being raised.
    const std::shared_ptr<const AnimationClip> clip = _clips[static_cast<size_t>(_current)].clip;
    const float length = clip->Length();
    const float from = _time;
    _time += deltaTime > 0 ? deltaTime * _speed : 0;
    const bool ended = !clip->IsLooping() && _time >= length;
    WritePose();
    const uint32_t serial = _serial;
    clip->ForEachEvent(from, _time, _includeStart, [&](const ClipEvent& e, float) {
        AnimationEvent event{e.id, AnimationName::Name(e.id), clip->Name(), e.time};
        _onEvent.Raise(event);
        return _serial == serial;
    });
    if (_serial != serial) return;  // a listener played another clip
    // Reached only if no listener restarted playback; otherwise these two lines could drop the new
    // run's start events or stop it.
    _includeStart = false;
    if (ended) _playing = false;
}

void ClipPlayer::OnLateUpdate() { Update(Time::DeltaTime()); }

}  // namespace engine
