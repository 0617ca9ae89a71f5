#pragma once
// A capsule collider: a cylinder with hemispherical ends along one axis of its node. `Height` is
// the full length including the ends; a height below twice the radius is a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ShapeKind::Capsule) {}
    CapsuleCollider(float radius, float height, CapsuleAxis axis = CapsuleAxis::Y, Vec3 center = {});

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    CapsuleAxis Axis() const { return _axis; }
    void SetAxis(CapsuleAxis axis);

    using Collider::SetKinematicBody;
    using Collider::SetTrigger;
};

}  // namespace engine
