#pragma once
// The world-bending facility: everything drawn is pushed sideways and downwards by an amount
// that grows with the square of its distance from a pivot along z, so a straight track seems to
// curve away over the horizon. The vertex shaders apply exactly `Offset`; the CPU copy here lets
// culling and tests (and game code placing things on screen) agree with what is drawn.
//
// It only changes what is drawn: positions in the scene, physics and game logic stay straight.

#include "engine/util/Math.h"

namespace engine {

struct WorldBend {
    // Offset per bend-size unit per square metre of distance: with the usual sizes (0.1), a point
    // 100 m ahead of the pivot drops by 0.1 x 100^2 x 0.01 = 10 m.
    static constexpr float kScale = 0.01f;

    Vec3 pivot{};
    float horizontalSize = 0;  // + bends to the right (+x)
    float verticalSize = 0;    // + bends downwards (-y)

    bool IsActive() const { return horizontalSize != 0 || verticalSize != 0; }

    Vec3 Offset(Vec3 world) const {
        const float dz = world.z - pivot.z;
        const float k = dz * dz * kScale;
        return {horizontalSize * k, -verticalSize * k, 0};
    }
    Vec3 Apply(Vec3 world) const { return world + Offset(world); }

    // How far the offset can differ from `Offset(center)` anywhere within `radius` of `center`:
    // a bent object stays inside a sphere this much larger around its bent centre.
    float Spread(Vec3 center, float radius) const;
};

}  // namespace engine
