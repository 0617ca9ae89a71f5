#pragma once
// Signed distances of the simple shapes the generated icons are drawn from, in the icons' unit
// space (-1..1, y down): negative inside, zero on the edge, positive outside. An icon is a
// combination of them (min for a union, max for an intersection) painted with a one-pixel
// smooth edge.

#include "engine/util/Math.h"

#include <algorithm>
#include <cmath>

namespace scenes::icon_distance {

inline float Circle(engine::Vec2 p, engine::Vec2 c, float r) { return (p - c).Length() - r; }

// A stroke from `a` to `b` with round ends.
inline float Segment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float halfWidth) {
    const engine::Vec2 ab = b - a;
    const engine::Vec2 ap = p - a;
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / ab.LengthSquared(), 0.0f, 1.0f);
    return (ap - ab * t).Length() - halfWidth;
}

// A box centred on `c`, `half` its half size, its corners rounded by `radius`.
inline float Box(engine::Vec2 p, engine::Vec2 c, engine::Vec2 half, float radius) {
    const float qx = std::fabs(p.x - c.x) - (half.x - radius);
    const float qy = std::fabs(p.y - c.y) - (half.y - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace scenes::icon_distance
