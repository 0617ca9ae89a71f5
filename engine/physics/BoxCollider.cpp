#include "engine/physics/BoxCollider.h"

namespace engine {

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : Collider(ShapeKind::Box) {
    size_ = size;
    SetCenter(center);
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = size;
    ShapeChanged();
}

}  // namespace engine
