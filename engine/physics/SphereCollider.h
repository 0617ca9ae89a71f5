#pragma once
// A sphere collider around the centre offset. A non-uniformly scaled node grows it by its
// largest scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ShapeKind::Sphere) {}
    explicit SphereCollider(float radius, Vec3 center = {});

    float Radius() const { return _radius; }
    void SetRadius(float radius);

    using Collider::SetKinematicBody;
    using Collider::SetTrigger;
};

}  // namespace engine
