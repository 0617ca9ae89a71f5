/*
 * Builds keyframed clips and samples them. The track methods return an index that AddKey and
 * Sample take back as a handle; tracks are only appended, so an index stays good for the life of
 * the clip. Keys and events are put in time order as they are added, which lets Sample search by
 * halves and Length read just the last entry of each list. BlendTrackValues serves both Sample,
 * between two keys, and the controller, between two states.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimationName.h"
#include "engine/util/Log.h"

#include <algorithm>

namespace engine {

namespace {

const char* PropertyName(TrackProperty p) {
    switch (p) {
        case TrackProperty::Position: return "position";
        case TrackProperty::Rotation: return "rotation";
        case TrackProperty::Scale: return "scale";
        case TrackProperty::Float: return "float";
    }
    return "?";
}

}  // namespace

// Positions, scales and floats blend component by component over the first three slots, leaving
// the fourth at 0; a float lives in slot 0, so 2 to 6 at t = 0.25 gives 3. Rotations need all four
// slots and go through Slerp. `t` is not clamped here, so callers keep it within 0 to 1.
TrackValue BlendTrackValues(TrackProperty property, const TrackValue& a, const TrackValue& b, float t) {
    if (property == TrackProperty::Rotation) return TrackValue::Of(Slerp(a.AsQuat(), b.AsQuat(), t));
    TrackValue r;
    for (int i = 0; i < 3; ++i) r.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    return r;
}

AnimationClip::AnimationClip(std::string name, float length, bool looping)
    : _name(std::move(name)), _length(length), _looping(looping) {}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool looping) {
    return std::make_shared<AnimationClip>(std::move(name), length, looping);
}

// A positive set length wins even if keys lie beyond it. Otherwise the end is worked out on each
// call, so later additions extend it: last keys at 0.3 and 0.6 with a last event at 0.8 give 0.8,
// and an empty clip gives 0.
float AnimationClip::Length() const {
    if (_length > 0) return _length;
    float end = 0;
    for (const Track& t : _tracks) {
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    }
    if (!_events.empty()) end = std::max(end, _events.back().time);
    return end;
}

// Path and property together identify a track, so one node can have separate position and rotation
// tracks. Adding a track may move the others in memory: hold the index, not a reference.
int AnimationClip::FindOrAddTrack(std::string_view path, TrackProperty property) {
    for (size_t i = 0; i < _tracks.size(); ++i) {
        if (_tracks[i].property == property && _tracks[i].path == path) return static_cast<int>(i);
    }
    Track& t = _tracks.emplace_back();
    t.path = std::string(path);
    t.property = property;
    if (property == TrackProperty::Float) t.parameterId = AnimationName::Id(path);
    return static_cast<int>(_tracks.size() - 1);
}

int AnimationClip::PositionTrack(std::string_view path) { return FindOrAddTrack(path, TrackProperty::Position); }
int AnimationClip::RotationTrack(std::string_view path) { return FindOrAddTrack(path, TrackProperty::Rotation); }
int AnimationClip::ScaleTrack(std::string_view path) { return FindOrAddTrack(path, TrackProperty::Scale); }
int AnimationClip::FloatTrack(std::string_view parameter) { return FindOrAddTrack(parameter, TrackProperty::Float); }

// Each AddKey overload calls this before it indexes the tracks, because InsertKey does no range
// check of its own.
bool AnimationClip::ValidTrack(int track, const char* valueKind) const {
    if (track < 0 || track >= TrackCount()) {
        Log::Error("Clip '{}': no track {} for a {} key", _name, track, valueKind);
        return false;
    }
    return true;
}

void AnimationClip::InsertKey(int track, float time, const TrackValue& value) {
    std::vector<Key>& keys = _tracks[static_cast<size_t>(track)].keys;
    // Finds the first key not earlier than `time`. An exact match is overwritten, anything else
    // goes in before it, so key times strictly increase and Sample can divide by the gap between
    // neighbours.
    auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == time) {
        it->value = value;
    } else {
        keys.insert(it, Key{time, value});
    }
}

void AnimationClip::AddKey(int track, float time, Vec3 value) {
    if (!ValidTrack(track, "Vec3")) return;
    const TrackProperty p = _tracks[static_cast<size_t>(track)].property;
    if (p == TrackProperty::Float) {
        Log::Error("Clip '{}': a Vec3 key on the float track '{}'", _name, _tracks[static_cast<size_t>(track)].path);
        return;
    }
    // Euler angles become a quaternion here, so rotation tracks hold one kind of value and Slerp
    // can use it directly.
    InsertKey(track, time, p == TrackProperty::Rotation ? TrackValue::Of(Quat::Euler(value)) : TrackValue::Of(value));
}

void AnimationClip::AddKey(int track, float time, Quat value) {
    if (!ValidTrack(track, "Quat")) return;
    const Track& t = _tracks[static_cast<size_t>(track)];
    if (t.property != TrackProperty::Rotation) {
        Log::Error("Clip '{}': a rotation key on the {} track '{}'", _name, PropertyName(t.property), t.path);
        return;
    }
    InsertKey(track, time, TrackValue::Of(value));
}

void AnimationClip::AddKey(int track, float time, float value) {
    if (!ValidTrack(track, "float")) return;
    const Track& t = _tracks[static_cast<size_t>(track)];
    if (t.property != TrackProperty::Float) {
        Log::Error("Clip '{}': a float key on the {} track '{}'", _name, PropertyName(t.property), t.path);
        return;
    }
    InsertKey(track, time, TrackValue::Of(value));
}

void AnimationClip::AddEvent(float time, std::string_view name) {
    const ClipEvent e{time, AnimationName::Id(name)};
    // Searching for the first later event puts a new one after those with the same time:
    // simultaneous events all stay, in the order they were added.
    auto it = std::upper_bound(_events.begin(), _events.end(), time,
                               [](float t, const ClipEvent& x) { return t < x.time; });
    _events.insert(it, e);
}

TrackValue AnimationClip::Sample(int track, float time, const TrackValue& fallback) const {
    const Track& t = _tracks[static_cast<size_t>(track)];
    const std::vector<Key>& keys = t.keys;
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns leave `time` strictly between the first and last key, so `hi` is neither
    // begin nor end and `lo` exists.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time, [](float x, const Key& k) { return x < k.time; });
    auto lo = hi - 1;
    float u = (time - lo->time) / (hi->time - lo->time);
    // Eases the fraction without moving its ends: 0.25 becomes 0.15625, 0.5 stays 0.5.
    if (_interpolation == ClipInterpolation::Smooth) u = u * u * (3 - 2 * u);
    return BlendTrackValues(t.property, lo->value, hi->value, u);
}

}  // namespace engine
