#pragma once
// The kinematic character controller: an upright capsule (whatever its node's rotation) that
// moves only when told, by a displacement, sliding along what it runs into.
//
// Move() sweeps the capsule, grown by the skin width, against the non-trigger colliders of the
// layers its object's layer collides with (never its own object's or its children's), stops at
// the first contact, and slides the rest of the way along the surface (up to three surfaces at
// once: floor, wall and the crease between them). It then rests a skin width away from what it
// touched. The result is which sides were touched during this move; "grounded" means the move
// pushed against a surface no steeper than the slope limit, so a move with no downward part
// does not report ground it stands on. Switching a layer pair off lets the next move pass
// through that layer's colliders. A capsule that already overlaps a collider can move out of it
// but not further in.
//
// It is also a collider: queries see it on its layer, and it is a moving body for trigger
// contacts (trigger volumes report "the runner entered" through it). It is never a trigger.

#include "engine/physics/Collider.h"

#include <cstdint>

namespace engine {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}

class CharacterCapsule final : public Collider {
public:
    CharacterCapsule();
    CharacterCapsule(float radius, float height, Vec3 center = {});

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // Full height including the rounded ends.
    float Height() const { return _height; }
    void SetHeight(float height);
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width) { _skinWidth = width; }
    // Steepest surface, in degrees from horizontal, that counts as ground.
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }

    // Moves the capsule's object by `displacement`, or less where something is in the way.
    CollisionFlags Move(Vec3 displacement);
    // The last move touched ground below.
    bool IsGrounded() const { return HasFlag(_flags, CollisionFlags::Below); }
    CollisionFlags Flags() const { return _flags; }
    // The distance the last move covered, per second of the delta time it was made in.
    Vec3 Velocity() const { return _velocity; }

private:
    float _skinWidth = 0.02f;
    float _slopeLimit = 45.0f;
    CollisionFlags _flags = CollisionFlags::None;
    Vec3 _velocity{};
    bool _warned = false;
};

}  // namespace engine
