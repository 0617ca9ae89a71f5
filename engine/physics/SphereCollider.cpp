/*
 * Sets a sphere collider's radius and centre, and reports later radius changes through
 * ShapeChanged().
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

SphereCollider::SphereCollider(float radius, Vec3 center) : Collider(ShapeKind::Sphere) {
    _radius = radius;
    SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

}  // namespace engine
