/*
 * Keeps a box's edge lengths in the base collider and passes each resize on through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : Collider(ShapeKind::Box) {
    _size = size;
    SetCenter(center);
}

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    ShapeChanged();
}

}  // namespace engine
