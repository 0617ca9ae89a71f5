/*
 * Measures distances, overlaps, ray entries and sweep contacts between spheres, capsules and
 * oriented boxes. The factories reduce a shape to a core plus a radius, and ClosestPoints and
 * Raycast pick a helper by core kind. Box helpers work in the box's own frame, where it is the
 * range [-half, half] on each axis, and turn points back to world space at the end. Overlaps
 * compares the core distance with the summed radii, except for two boxes, which take a
 * separating-axis test. Sweep calls ClosestPoints repeatedly on a moved copy of the shape. Nothing
 * is kept between calls.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine::collision {

namespace {

using Core = WorldShape::Core;

// Newton steps before a sweep gives up; only a grazing pass that never quite touches needs many.
constexpr int kMaxSweepIterations = 32;
// Below this approach rate (as a fraction of the motion) a touching shape is being slid along,
// not run into.
constexpr float kClosingFraction = 1e-4f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The axes must be unit length and mutually perpendicular: only then are the three dot products
// true coordinates, and only then does ToWorld undo this.
Vec3 ToLocal(const WorldShape& box, Vec3 p) {
    const Vec3 d = p - box.a;
    return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}

Vec3 ToWorld(const WorldShape& box, const float local[3]) {
    return box.a + box.axes[0] * local[0] + box.axes[1] * local[1] + box.axes[2] * local[2];
}

// Unlike ToLocal this leaves out the centre, since a direction has no position. Lengths are kept,
// so a ray parameter found in box space is also valid in world space.
Vec3 LocalDirection(const WorldShape& box, Vec3 d) {
    return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}

float PointSegment(Vec3 p, Vec3 a, Vec3 b, Vec3& onSegment) {
    const Vec3 ab = b - a;
    const float len2 = ab.LengthSquared();
    // A segment of zero length gives t = 0, so its first end is the closest point and nothing is
    // divided by zero.
    const float t = len2 > 0 ? Clamp(Dot(p - a, ab) / len2, 0, 1) : 0;
    onSegment = a + ab * t;
    return (p - onSegment).LengthSquared();
}

// Minimises over the infinite lines first, then clamps. With s fixed on the first segment, t
// follows from it; if t leaves [0, 1] it is pinned to that end and s is solved again for the
// pinned point. Segments shorter than about 1e-6 are handled as points.
float SegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = d1.LengthSquared();
    const float e = d2.LengthSquared();
    const float f = Dot(d2, r);
    constexpr float kEps = 1e-12f;
    float s = 0;
    float t = 0;
    if (a <= kEps && e <= kEps) {
        // both points
    } else if (a <= kEps) {
        t = Clamp(f / e, 0, 1);
    } else {
        const float c = Dot(d1, r);
        if (e <= kEps) {
            s = Clamp(-c / a, 0, 1);
        } else {
            const float b = Dot(d1, d2);
            // Equals a * e times the squared sine of the angle between the segments, so comparing
            // it with kEps * a * e tests the angle alone, whatever the lengths.
            const float denom = a * e - b * b;
            // Parallel segments: any point of the first will do, take its start.
            s = denom > kEps * a * e ? Clamp((b * f - c * e) / denom, 0, 1) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Clamp(-c / a, 0, 1);
            } else if (t > 1) {
                t = 1;
                s = Clamp((b - c) / a, 0, 1);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return (c1 - c2).LengthSquared();
}

// A point inside the box is its own closest point: no coordinate is clamped, the result is 0 and
// onBox equals p. Sweep relies on that 0 to notice that the cores intersect.
float PointBox(Vec3 p, const WorldShape& box, Vec3& onBox) {
    const Vec3 local = ToLocal(box, p);
    const float l[3] = {local.x, local.y, local.z};
    const float h[3] = {box.half.x, box.half.y, box.half.z};
    float clamped[3];
    float dist2 = 0;
    for (int i = 0; i < 3; ++i) {
        clamped[i] = Clamp(l[i], -h[i], h[i]);
        const float excess = l[i] - clamped[i];
        dist2 += excess * excess;
    }
    onBox = ToWorld(box, clamped);
    return dist2;
}

// Squared distance from the point s in [0, 1] of the local segment A + s * D to the box [-h, h].
float SegmentBoxAt(const float A[3], const float D[3], const float h[3], float s) {
    float f = 0;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(A[i] + s * D[i]) - h[i];
        if (excess > 0) f += excess * excess;
    }
    return f;
}

// The squared distance from a segment to a box is a convex, piecewise quadratic function of the
// segment parameter, with pieces bounded where a coordinate crosses a face plane. Minimising
// each piece in closed form gives the exact distance.
float SegmentBox(Vec3 p, Vec3 q, const WorldShape& box, Vec3& onSegment, Vec3& onBox) {
    // Only A and D live in box space. The parameter s means the same in both frames, so the
    // minimum found here can be applied directly to the world segment at the end.
    const Vec3 la = ToLocal(box, p);
    const Vec3 ld = LocalDirection(box, q - p);
    const float A[3] = {la.x, la.y, la.z};
    const float D[3] = {ld.x, ld.y, ld.z};
    const float h[3] = {box.half.x, box.half.y, box.half.z};

    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        // A coordinate that does not change along the segment crosses no face plane, and dividing
        // by it would give useless cuts.
        if (std::fabs(D[i]) < 1e-12f) continue;
        for (const float face : {-h[i], h[i]}) {
            const float s = (face - A[i]) / D[i];
            if (s > 0 && s < 1) cuts[n++] = s;
        }
    }
    for (int i = 1; i < n; ++i) {  // at most eight values: insertion sort
        for (int k = i; k > 0 && cuts[k] < cuts[k - 1]; --k) std::swap(cuts[k], cuts[k - 1]);
    }

    float best = std::numeric_limits<float>::max();
    float bestS = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const float s0 = cuts[k];
        const float s1 = cuts[k + 1];
        // No face plane is crossed inside a piece, so its midpoint tells for the whole piece which
        // coordinates lie outside the box, and on which side.
        const float mid = 0.5f * (s0 + s1);
        float num = 0;
        float den = 0;
        for (int i = 0; i < 3; ++i) {
            const float c = A[i] + mid * D[i];
            float a;
            float b;
            // Each outside coordinate adds (a + s * b) squared, where a + s * b is its positive
            // excess over the face. Setting the derivative of the sum to zero gives s = -num /
            // den.
            if (c > h[i]) {
                a = A[i] - h[i];
                b = D[i];
            } else if (c < -h[i]) {
                a = -h[i] - A[i];
                b = -D[i];
            } else {
                continue;
            }
            num += a * b;
            den += b * b;
        }
        // With den at 0 the distance is constant over the piece, so its start serves. Example:
        // half extents 0.5, segment from (2, 0, 0) to (0, 2, 0). The cuts are 0, 0.25, 0.75 and 1;
        // in the middle piece num = -3 - 1 = -4 and den = 8, so s = 0.5, the point (1, 1, 0), at
        // squared distance 0.5 from the edge.
        const float s = den > 0 ? Clamp(-num / den, s0, s1) : s0;
        const float f = SegmentBoxAt(A, D, h, s);
        if (f < best) {
            best = f;
            bestS = s;
        }
    }
    float onSeg[3];
    float clamped[3];
    for (int i = 0; i < 3; ++i) {
        onSeg[i] = A[i] + bestS * D[i];
        clamped[i] = Clamp(onSeg[i], -h[i], h[i]);
    }
    onSegment = p + (q - p) * bestS;
    onBox = ToWorld(box, clamped);
    return best;
}

// Separating-axis test of two oriented boxes; touching within `tolerance` overlaps.
bool BoxBox(const WorldShape& A, const WorldShape& B, float tolerance) {
    const float ha[3] = {A.half.x, A.half.y, A.half.z};
    const float hb[3] = {B.half.x, B.half.y, B.half.z};
    float R[3][3];
    float AbsR[3][3];
    // A small bias on the rotation terms keeps near-parallel edge pairs from producing a
    // meaningless cross-product axis.
    constexpr float kParallelBias = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // R holds B's axes expressed in A's frame, so every projection below can be done with
            // plain numbers instead of world vectors.
            R[i][j] = Dot(A.axes[i], B.axes[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + kParallelBias;
        }
    }
    const Vec3 tw = B.a - A.a;
    const float t[3] = {Dot(tw, A.axes[0]), Dot(tw, A.axes[1]), Dot(tw, A.axes[2])};

    for (int i = 0; i < 3; ++i) {
        const float rb = hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2];
        // Face normals of A. One separating axis is enough to return. Two aligned unit cubes with
        // centres 1.001 apart give 1.001 > 0.5 + 0.5 plus the tiny bias and a 1e-5 tolerance, so
        // they are apart; at a distance of 1 they touch and count as overlapping.
        if (std::fabs(t[i]) > ha[i] + rb + tolerance) return false;
    }
    // Face normals of B: here B's own extent is simply hb[j], and A's extents are the ones
    // projected.
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j];
        const float proj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(proj) > ra + hb[j] + tolerance) return false;
    }
    // Cross products of one edge direction from each box. These catch boxes that pass edge to
    // edge, which no face normal separates. The product is perpendicular to A's axis i and B's
    // axis j, so those two extents drop out of ra and rb.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ha[i1] * AbsR[i2][j] + ha[i2] * AbsR[i1][j];
            const float rb = hb[j1] * AbsR[i][j2] + hb[j2] * AbsR[i][j1];
            const float proj = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(proj) > ra + rb + tolerance) return false;
        }
    }
    return true;
}

// Solves t² + 2bt + c = 0, which holds only for a unit `dir`, and takes the smaller root. From (0,
// 0, -5) along +z to a unit sphere at the origin: b = -5, c = 24, disc = 1, so t = 5 - 1 = 4. `t`
// and `normal` are written only on a hit.
bool RaySphere(Vec3 origin, Vec3 dir, Vec3 centre, float radius, float maxDistance, float& t, Vec3& normal) {
    const Vec3 m = origin - centre;
    const float c = m.LengthSquared() - radius * radius;
    if (c <= 0) return false;  // starts inside
    const float b = Dot(m, dir);
    if (b > 0) return false;   // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0) return false;
    // For an origin a hair outside the surface, rounding can push the root just below zero; the
    // clamp keeps the promise that t >= 0.
    const float hitT = std::max(0.0f, -b - std::sqrt(disc));
    if (hitT > maxDistance) return false;
    t = hitT;
    // A sphere of radius 0 has no surface direction to divide out, so the normal faces back along
    // the ray.
    normal = radius > 0 ? (origin + dir * hitT - centre) / radius : -dir;
    return true;
}

// The capsule is the union of a cylinder and two spheres. For an origin outside all of them, the
// earliest entry into one of them is the entry into the whole, so `best` shrinks from maxDistance
// as hits are found.
bool RayCapsule(Vec3 origin, Vec3 dir, Vec3 p, Vec3 q, float radius, float maxDistance, float& t, Vec3& normal) {
    Vec3 onAxis;
    if (PointSegment(origin, p, q, onAxis) <= radius * radius) return false;  // starts inside
    const Vec3 ab = q - p;
    const float dd = ab.LengthSquared();
    bool hit = false;
    float best = maxDistance;
    if (dd > 1e-12f) {
        // The finite cylinder between the two cap centres.
        const Vec3 m = origin - p;
        const float md = Dot(m, ab);
        const float nd = Dot(dir, ab);
        const float a = dd - nd * nd;
        // `a` is dd times the squared sine of the angle between ray and axis. Near zero the ray
        // runs along the axis and can only enter through a cap, so the quadratic is skipped.
        if (a > 1e-9f * dd) {
            const float b = dd * Dot(m, dir) - nd * md;
            const float c = dd * (m.LengthSquared() - radius * radius) - md * md;
            const float disc = b * b - a * c;
            if (disc >= 0) {
                const float ct = (-b - std::sqrt(disc)) / a;
                // Position along the axis scaled by dd, so 0 is the end p and dd is the end q. A
                // root outside that range lies on the endless cylinder beyond the caps and is
                // dropped.
                const float s = md + ct * nd;
                if (ct >= 0 && ct <= best && s >= 0 && s <= dd) {
                    best = ct;
                    const Vec3 axisPoint = p + ab * (s / dd);
                    normal = (origin + dir * ct - axisPoint) / radius;
                    hit = true;
                }
            }
        }
    }
    float capT;
    Vec3 capNormal;
    for (const Vec3 cap : {p, q}) {
        // Passing `best` as the limit rejects caps farther than the current hit, and the strict
        // comparison keeps the cylinder's normal when both are entered at the same distance.
        if (RaySphere(origin, dir, cap, radius, best, capT, capNormal) && (!hit || capT < best)) {
            best = capT;
            normal = capNormal;
            hit = true;
        }
    }
    if (hit) t = best;
    return hit;
}

// Clips the ray against three slabs: it is inside the box from the latest entry to the earliest
// exit. With half extents 1, an origin at local (0, 0, -5) and a ray along +z, the z slab gives
// entry 4 and exit 6, so t = 4 and the normal is minus axis 2.
bool RayBox(Vec3 origin, Vec3 dir, const WorldShape& box, float maxDistance, float& t, Vec3& normal) {
    const Vec3 lo = ToLocal(box, origin);
    const Vec3 ld = LocalDirection(box, dir);
    const float o[3] = {lo.x, lo.y, lo.z};
    const float d[3] = {ld.x, ld.y, ld.z};
    const float h[3] = {box.half.x, box.half.y, box.half.z};
    if (std::fabs(o[0]) <= h[0] && std::fabs(o[1]) <= h[1] && std::fabs(o[2]) <= h[2]) return false;
    float tEnter = -std::numeric_limits<float>::max();
    // Starting from maxDistance folds the range limit into the exit time: a box entered later
    // fails the tEnter > tExit test.
    float tExit = maxDistance;
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return false;  // parallel to this slab and outside it
            continue;
        }
        const float inv = 1.0f / d[i];
        const float entry = (d[i] > 0 ? -h[i] - o[i] : h[i] - o[i]) * inv;
        const float exit = (d[i] > 0 ? h[i] - o[i] : -h[i] - o[i]) * inv;
        // The slab entered last is the face the ray really passes through, so it decides the
        // normal, which points against the ray on that axis.
        if (entry > tEnter) {
            tEnter = entry;
            axis = i;
            side = d[i] > 0 ? -1.0f : 1.0f;
        }
        tExit = std::min(tExit, exit);
    }
    // The origin is outside, so a box ahead is entered at a positive time.
    if (axis < 0 || tEnter > tExit || tEnter < 0) return false;
    t = tEnter;
    normal = box.axes[axis] * side;
    return true;
}

}  // namespace

WorldShape WorldShape::Sphere(Vec3 centre, float radius) {
    WorldShape s;
    s.core = Core::Point;
    s.a = centre;
    // Both ends are set to the centre so that Bounds can take Min and Max of a and b without
    // asking whether the core is a point or a segment.
    s.b = centre;
    s.radius = radius;
    return s;
}

WorldShape WorldShape::Capsule(Vec3 end0, Vec3 end1, float radius) {
    WorldShape s;
    // Coinciding ends make a sphere, so the cheaper and simpler point helpers handle it.
    s.core = end0 == end1 ? Core::Point : Core::Segment;
    s.a = end0;
    s.b = end1;
    s.radius = radius;
    return s;
}

WorldShape WorldShape::Box(Vec3 centre, Vec3 halfExtents, Quat rotation) {
    WorldShape s;
    s.core = Core::Box;
    s.a = centre;
    s.b = centre;
    // The clamps and slab tests need half extents that are not negative, so a mirrored size is
    // folded to its positive equivalent.
    s.half = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    s.axes[0] = (rotation * Vec3::Right()).Normalized();
    s.axes[1] = (rotation * Vec3::Up()).Normalized();
    s.axes[2] = (rotation * Vec3::Forward()).Normalized();
    s.radius = 0;
    return s;
}

// Each world axis adds up how far the three box axes reach along it. A cube with half extents 1
// turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 on x and z, and 1 on y.
Aabb WorldShape::Bounds() const {
    if (core == Core::Box) {
        const Vec3 e{
            std::fabs(axes[0].x) * half.x + std::fabs(axes[1].x) * half.y + std::fabs(axes[2].x) * half.z,
            std::fabs(axes[0].y) * half.x + std::fabs(axes[1].y) * half.y + std::fabs(axes[2].y) * half.z,
            std::fabs(axes[0].z) * half.x + std::fabs(axes[1].z) * half.y + std::fabs(axes[2].z) * half.z,
        };
        return {a - e, a + e};
    }
    const Vec3 r{radius, radius, radius};
    return {Min(a, b) - r, Max(a, b) + r};
}

WorldShape WorldShape::Translated(Vec3 delta) const {
    WorldShape s = *this;
    s.a += delta;
    s.b += delta;
    return s;
}

// The largest coordinate sets the rounding error. At 2000 units the result is 0.00001 + 0.00048 =
// 0.00049; near the origin it is almost exactly kTouchTolerance.
float ToleranceAt(Vec3 at) {
    const float magnitude = std::max({std::fabs(at.x), std::fabs(at.y), std::fabs(at.z)});
    // About two units in the last place of a float of that size.
    return kTouchTolerance + magnitude * 2.4e-7f;
}

float ClosestPoints(const WorldShape& a, const WorldShape& b, Vec3& onA, Vec3& onB) {
    switch (a.core) {
    case Core::Point:
        switch (b.core) {
        case Core::Point:
            onA = a.a;
            onB = b.a;
            return (a.a - b.a).LengthSquared();
        case Core::Segment:
            onA = a.a;
            return PointSegment(a.a, b.a, b.b, onB);
        case Core::Box:
            onA = a.a;
            return PointBox(a.a, b, onB);
        }
        break;
    case Core::Segment:
        switch (b.core) {
        case Core::Point:
            onB = b.a;
            return PointSegment(b.a, a.a, a.b, onA);
        case Core::Segment:
            return SegmentSegment(a.a, a.b, b.a, b.b, onA, onB);
        case Core::Box:
            return SegmentBox(a.a, a.b, b, onA, onB);
        }
        break;
    case Core::Box:
        switch (b.core) {
        case Core::Point:
            onB = b.a;
            return PointBox(b.a, a, onA);
        case Core::Segment:
            // The segment belongs to `b` here, so the output arguments are swapped to keep onA on
            // `a` and onB on `b`.
            return SegmentBox(b.a, b.b, a, onB, onA);
        case Core::Box:
            break;  // boxes are only ever tested for overlap
        }
        break;
    }
    // Only two boxes get here. The 0 is no measured distance, which is why Overlaps sends such
    // pairs to BoxBox first.
    onA = a.a;
    onB = b.a;
    return 0;
}

bool Overlaps(const WorldShape& a, const WorldShape& b, float tolerance) {
    if (a.core == Core::Box && b.core == Core::Box) return BoxBox(a, b, tolerance);
    Vec3 onA;
    Vec3 onB;
    const float reach = a.radius + b.radius + tolerance;
    // Comparing squares avoids a square root. Two spheres of radius 0.5 overlap while their
    // centres are at most 1 + tolerance apart.
    return ClosestPoints(a, b, onA, onB) <= reach * reach;
}

// `t` and `normal` keep their old values when this returns false.
bool Raycast(const WorldShape& shape, Vec3 origin, Vec3 dir, float maxDistance, float& t, Vec3& normal) {
    switch (shape.core) {
    case Core::Point:
        return RaySphere(origin, dir, shape.a, shape.radius, maxDistance, t, normal);
    case Core::Segment:
        return RayCapsule(origin, dir, shape.a, shape.b, shape.radius, maxDistance, t, normal);
    case Core::Box:
        return RayBox(origin, dir, shape, maxDistance, t, normal);
    }
    return false;
}

// Each step divides the remaining gap by the closing speed at the current position. A sphere of
// radius 0.5 at x = 0 moving by 10 towards an equal one at x = 5: contact = 1, gap = 4, closing =
// 10, so t = 0.4. There the gap is 0, and the hit point is 5 - 0.5 = 4.5. On a Miss `hit` is left
// as it was.
SweepResult Sweep(const WorldShape& moving, Vec3 delta, const WorldShape& target, float extraRadius, float tolerance,
                  SweepHit& hit) {
    const float contact = moving.radius + extraRadius + target.radius;
    const float minClosing = delta.Length() * kClosingFraction;
    WorldShape at = moving;
    float t = 0;
    for (int iteration = 0; iteration < kMaxSweepIterations; ++iteration) {
        Vec3 onMoving;
        Vec3 onTarget;
        const float dist = std::sqrt(ClosestPoints(at, target, onMoving, onTarget));
        if (dist <= 1e-9f) {
            // The cores meet: only possible at the start, since the steps stop at the contact
            // distance, which is positive.
            hit.t = t;
            hit.normal = Vec3{};
            hit.point = onTarget;
            return SweepResult::StartsInside;
        }
        const Vec3 normal = (onMoving - onTarget) / dist;
        const float gap = dist - contact;
        // How much the distance shrinks per unit of t; negative when the motion leads away from
        // the target.
        const float closing = -Dot(delta, normal);
        // Checked only on the first pass. Later a slightly negative gap can only come from
        // rounding at contact, and falls through to the touch test below.
        if (iteration == 0 && gap < -tolerance) {
            hit.t = 0;
            hit.normal = normal;
            hit.point = onTarget + normal * target.radius;
            return SweepResult::StartsInside;
        }
        if (gap <= tolerance) {
            if (closing <= minClosing) return SweepResult::Miss;  // sliding along, not into
            hit.t = t;
            hit.normal = normal;
            hit.point = onTarget + normal * target.radius;
            return SweepResult::Hit;
        }
        // The distance is convex along the sweep: once it stops falling it never reaches contact.
        if (closing <= minClosing) return SweepResult::Miss;
        t += gap / closing;
        if (t > 1) return SweepResult::Miss;
        // Moves the original shape by the total t rather than nudging `at`, so rounding does not
        // build up over the steps.
        at = moving.Translated(delta * t);
    }
    return SweepResult::Miss;
}

}  // namespace engine::collision
