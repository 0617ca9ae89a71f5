#pragma once
// The offsets of a shake: a run of short segments, each heading for a new random point roughly
// opposite the last one, shrinking towards the end when the shake fades out, and ending at zero
// so that the shaken value returns to where it started.
//
// Points are drawn lazily, one per segment as time reaches it, from engine::Random, so a seed
// replays a shake exactly and no storage grows with the shake's length. Offsets are per axis in
// the value's own units: units for positions, degrees for rotations. Time only moves forwards
// within a loop; going back (a new loop) draws a fresh run.

#include "engine/util/Math.h"

#include <cstdint>

namespace engine {

// What a shake moves: a position (start + offset) or a rotation (start turned by the offset as
// Euler degrees).
enum class ShakeKind : uint8_t { Position, Rotation };

struct ShakeSettings {
    Vec3 strength{1, 1, 1};  // largest offset along each axis
    int vibrato = 10;        // segments per second of the shake
    float randomness = 90;   // how far, in degrees, each heading may stray from straight back
    bool fadeOut = true;     // offsets shrink to nothing over the shake
};

class ShakeMotion {
public:
    void Configure(const ShakeSettings& settings, float duration);
    // Forgets the drawn points; the next OffsetAt starts a fresh run.
    void Reset() { _segment = -1; }
    // The offset at `progress` (0..1) through the shake. 1 gives exactly zero.
    Vec3 OffsetAt(float progress);

private:
    Vec3 PointFor(int segment);

    ShakeSettings _settings;
    int _segments = 2;
    int _segment = -1;  // segment the points below belong to; -1 before the first draw
    Vec3 _from;
    Vec3 _to;
    Vec3 _heading;
};

}  // namespace engine
