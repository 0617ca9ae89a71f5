#pragma once
// A capsule collider: a cylinder with hemispherical ends along one axis of its node. `Height` is
// the full length including the ends; a height below twice the radius is a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ShapeKind::Capsule) {}
    CapsuleCollider(float radius, float height, CapsuleAxis axis = CapsuleAxis::Y, Vec3 center = {});

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    CapsuleAxis Axis() const { return axis_; }
    void SetAxis(CapsuleAxis axis);

    using Collider::SetKinematicBody;
    using Collider::SetTrigger;
};

}  // namespace engine
