#pragma once
// Exact closed-form geometry for the collision world's narrow phase (internal to engine/physics).
//
// Every collider and query shape is a convex core grown by a radius: a sphere is a point core,
// a capsule a segment core, a box an oriented box core with radius 0. Distances between cores
// are computed exactly (no margins, no iterative support mapping), which is what makes "a sphere
// touching a box face at distance r hits, at r + 0.001 it does not" hold. Sweeps use Newton's
// method on the distance between the moved core and the target: that distance is convex in the
// sweep parameter, so each tangent step lands at or before the first contact and never tunnels.
//
// Callers rebase shapes near the origin of the query first (see Rebased), so that the float
// arithmetic works on small numbers wherever on the track the query happens.

#include "engine/util/Math.h"

#include <cstdint>

namespace engine::collision {

// Absolute contact tolerance on distances: touching within it counts as touching.
inline constexpr float kTouchTolerance = 1e-5f;

struct Aabb {
    Vec3 min;
    Vec3 max;
};

struct WorldShape {
    enum class Core : uint8_t { Point, Segment, Box };

    Core core = Core::Point;
    Vec3 a;                  // the point, the segment's first end or the box centre
    Vec3 b;                  // the segment's second end
    Vec3 half;               // box half extents
    Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};  // box axes (unit)
    float radius = 0;        // grows the core; 0 for boxes

    bool operator==(const WorldShape&) const = default;

    static WorldShape Sphere(Vec3 centre, float radius);
    static WorldShape Capsule(Vec3 end0, Vec3 end1, float radius);
    static WorldShape Box(Vec3 centre, Vec3 halfExtents, Quat rotation);

    Aabb Bounds() const;
    WorldShape Translated(Vec3 delta) const;
    // The same shape with `origin` subtracted from its positions.
    WorldShape Rebased(Vec3 origin) const { return Translated(-origin); }
};

// The tolerance for a query near `at`: the absolute tolerance plus the rounding of float
// coordinates of that size, so a touch stays a touch two kilometres down the track.
float ToleranceAt(Vec3 at);

// Squared distance between the cores of `a` and `b` (radii ignored) and the closest points on
// each. Not defined for two boxes (use Overlaps).
float ClosestPoints(const WorldShape& a, const WorldShape& b, Vec3& onA, Vec3& onB);

// True when the shapes touch or intersect, within `tolerance`.
bool Overlaps(const WorldShape& a, const WorldShape& b, float tolerance);

// First entry of the ray `origin + t * dir` (dir a unit vector) into the shape with
// 0 <= t <= maxDistance. A ray starting inside the shape does not hit it.
bool Raycast(const WorldShape& shape, Vec3 origin, Vec3 dir, float maxDistance, float& t, Vec3& normal);

struct SweepHit {
    float t = 0;       // fraction of the sweep at first contact
    Vec3 normal;       // from the target towards the moving shape
    Vec3 point;        // contact point on the target's surface
};

enum class SweepResult {
    Miss,
    Hit,
    // Already closer than the contact distance at the start. `hit.normal` is the direction out of
    // the target, or zero when the cores intersect (no way out can be told).
    StartsInside,
};

// Moves `moving` (a point or segment core) by `delta` and finds the first time its surface,
// grown by `extraRadius`, touches `target`. Touching at the start counts as a hit at t = 0 only
// while the motion closes the gap.
SweepResult Sweep(const WorldShape& moving, Vec3 delta, const WorldShape& target, float extraRadius, float tolerance,
                  SweepHit& hit);

}  // namespace engine::collision
