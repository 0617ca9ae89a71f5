#pragma once
// A clip: keyframed tracks and timed events, built in code. A track animates one property of
// one node below the animated object (its local position, rotation or scale), or a float
// parameter of the animation controller that plays it. Values between keys are interpolated
// (linearly, or with a smooth step that settles into each key); before the first key a track
// holds the first value, after the last key the last one.
//
//     auto wave = AnimationClip::Create("Wave", 0.6f);
//     const int arm = wave->RotationTrack("Body/ArmR");
//     wave->AddKey(arm, 0.0f, Vec3{0, 0, 0});      // rotations take Euler degrees or a Quat
//     wave->AddKey(arm, 0.3f, Vec3{0, 0, 120});
//     wave->AddKey(arm, 0.6f, Vec3{0, 0, 0});
//     wave->AddEvent(0.6f, "WaveDone");
//
// A clip is data only: it knows nothing of the objects it will animate (paths are resolved by
// the player) and is shared, read-only, by every controller and clip player that uses it. It is
// built once, at set-up; sampling never allocates.

#include "engine/util/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TrackProperty : uint8_t { Position, Rotation, Scale, Float };

enum class ClipInterpolation : uint8_t {
    Linear,
    Smooth,  // smooth step between neighbouring keys: starts and stops at each key
};

// Four floats: xyz of a position or scale, xyzw of a rotation, x of a float.
struct TrackValue {
    float v[4] = {0, 0, 0, 0};

    static TrackValue Of(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
    static TrackValue Of(Quat q) { return {{q.x, q.y, q.z, q.w}}; }
    static TrackValue Of(float f) { return {{f, 0, 0, 0}}; }
    Vec3 AsVec3() const { return {v[0], v[1], v[2]}; }
    Quat AsQuat() const { return {v[0], v[1], v[2], v[3]}; }
    float AsFloat() const { return v[0]; }
    bool operator==(const TrackValue&) const = default;
};

// Blends two values of a property (a spherical blend for rotations).
TrackValue BlendTrackValues(TrackProperty property, const TrackValue& a, const TrackValue& b, float t);

struct ClipEvent {
    float time = 0;
    int id = 0;  // AnimationName id
};

class AnimationClip {
public:
    struct Key {
        float time = 0;
        TrackValue value;
    };
    struct Track {
        std::string path;  // node path from the animated object ("" itself), or the parameter name
        TrackProperty property = TrackProperty::Position;
        int parameterId = -1;  // float tracks: the AnimationName id of the parameter
        std::vector<Key> keys; // by time
    };

    // A clip of `length` seconds; 0 takes the time of its last key or event.
    explicit AnimationClip(std::string name, float length = 0, bool looping = false);
    static std::shared_ptr<AnimationClip> Create(std::string name, float length = 0, bool looping = false);

    const std::string& Name() const { return _name; }
    float Length() const;
    void SetLength(float seconds) { _length = seconds; }
    bool IsLooping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    ClipInterpolation Interpolation() const { return _interpolation; }
    void SetInterpolation(ClipInterpolation mode) { _interpolation = mode; }

    // The track of that node path and property, made on first use. `path` is "" for the
    // animated object itself, else child names joined by '/'.
    int PositionTrack(std::string_view path);
    int RotationTrack(std::string_view path);
    int ScaleTrack(std::string_view path);
    // A float parameter of the controller playing the clip.
    int FloatTrack(std::string_view parameter);

    // Keys; a key at the time of an existing one replaces it. The value's kind must suit the
    // track (Vec3 for position and scale, Vec3 Euler degrees or a Quat for rotation, a float for
    // a parameter); a mismatch is logged and ignored.
    void AddKey(int track, float time, Vec3 value);
    void AddKey(int track, float time, Quat value);
    void AddKey(int track, float time, float value);

    // Raised to the player's listeners when playback passes `time`.
    void AddEvent(float time, std::string_view name);

    int TrackCount() const { return static_cast<int>(_tracks.size()); }
    const Track& GetTrack(int track) const { return _tracks[static_cast<size_t>(track)]; }
    const std::vector<ClipEvent>& Events() const { return _events; }

    // The track's value at `time` (seconds into the clip, clamped to the keys). A track without
    // keys returns `fallback`.
    TrackValue Sample(int track, float time, const TrackValue& fallback) const;

    // Calls `f(event, time)` (returning false to stop) for each event that playback from `from` to `to` seconds passes,
    // in order: times in (from, to], or [from, to] with `includeFrom`. Times count from the
    // clip's start without wrapping, so a looping clip's events come once per loop (at most a
    // few loops per call: a stalled frame does not replay them by the dozen).
    template <typename F>
    void ForEachEvent(float from, float to, bool includeFrom, F&& f) const;

private:
    static constexpr int kMaxLoopsPerCall = 3;

    int FindOrAddTrack(std::string_view path, TrackProperty property);
    bool ValidTrack(int track, const char* valueKind) const;
    void InsertKey(int track, float time, const TrackValue& value);

    std::string _name;
    float _length = 0;
    bool _looping = false;
    ClipInterpolation _interpolation = ClipInterpolation::Linear;
    std::vector<Track> _tracks;
    std::vector<ClipEvent> _events;  // by time
};

template <typename F>
void AnimationClip::ForEachEvent(float from, float to, bool includeFrom, F&& f) const {
    if (_events.empty() || to < from) return;
    const float length = Length();
    int first = 0;
    int last = 0;
    if (_looping && length > 0) {
        first = static_cast<int>(from / length);
        last = static_cast<int>(to / length);
        if (last - first > kMaxLoopsPerCall) first = last - kMaxLoopsPerCall;
    }
    for (int loop = first; loop <= last; ++loop) {
        const float offset = static_cast<float>(loop) * length;
        for (const ClipEvent& e : _events) {
            const float t = e.time + offset;
            if (t > to) break;
            if ((t > from || (includeFrom && t == from)) && !f(e, t)) return;
        }
    }
}

}  // namespace engine
