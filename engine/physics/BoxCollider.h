#pragma once
// A box collider: an oriented box of `Size` (full edge lengths, in the node's space) around the
// centre offset, turned with its node.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ShapeKind::Box) {}
    explicit BoxCollider(Vec3 size, Vec3 center = {});

    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);

    using Collider::SetKinematicBody;
    using Collider::SetTrigger;
};

}  // namespace engine
