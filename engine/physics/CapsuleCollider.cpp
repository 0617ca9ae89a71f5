/*
 * Stores capsule dimensions in the base collider; each setter ends in ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, CapsuleAxis axis, Vec3 center)
    : Collider(ShapeKind::Capsule) {
    _radius = radius;
    _height = height;
    _axis = axis;
    // No proxy exists during construction, so this only stores the offset; Create reads every
    // dimension later.
    SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(CapsuleAxis axis) {
    _axis = axis;
    ShapeChanged();
}

}  // namespace engine
