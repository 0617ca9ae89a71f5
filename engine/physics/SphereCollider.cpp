#include "engine/physics/SphereCollider.h"

namespace engine {

SphereCollider::SphereCollider(float radius, Vec3 center) : Collider(ShapeKind::Sphere) {
    radius_ = radius;
    SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

}  // namespace engine
