#pragma once
// The base of every collider: a shape on its object's layer, placed by the object's position
// node (a centre offset in the node's space, sized by its scale), that takes part in the
// collision world exactly while the collider is active and enabled. An inactive object's
// colliders are in no query, no capsule move and no trigger contact.
//
// A trigger collider is a volume that queries may see (TriggerMode) and that reports contacts;
// it never blocks a character capsule. A "kinematic body" is a collider that is expected to move
// and that, like a character capsule, reports trigger contacts; static colliders do not report
// contacts with triggers, which keeps thousands of them free.
//
// The collision world reads the position node at each physics step (and when a collider enters
// the world); a collider moved between steps is seen where it was until then, unless
// Physics::SyncTransforms() is called. The shape types are BoxCollider, SphereCollider,
// CapsuleCollider and CharacterCapsule.

#include "engine/core/Component.h"
#include "engine/util/Math.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;
class CharacterCapsule;

namespace collision {
struct ColliderProxy;
class CollisionWorld;
}  // namespace collision

// The axis a capsule's length runs along, in its node's space.
enum class CapsuleAxis : uint8_t { X, Y, Z };

class Collider : public Component {
public:
    ~Collider() override;

    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);
    bool IsTrigger() const { return _trigger; }
    bool IsKinematicBody() const { return _kinematic; }
    // In the collision world now: active and enabled, with a physics world running.
    bool InWorld() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    enum class ShapeKind : uint8_t { Box, Sphere, Capsule, UprightCapsule };

    explicit Collider(ShapeKind kind) : _kind(kind) {}

    void SetTrigger(bool trigger);
    void SetKinematicBody(bool kinematic) { _kinematic = kinematic; }

    // Shape dimensions, in the node's space; each shape type uses its own.
    Vec3 _size{1, 1, 1};
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleAxis _axis = CapsuleAxis::Y;
    // Re-reads the dimensions into the collision world at once.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class CharacterCapsule;
    friend class collision::CollisionWorld;

    ShapeKind _kind;
    Vec3 _center{};
    bool _trigger = false;
    bool _kinematic = false;
    // Set while the collider has a place in a world (kept, parked, while it is disabled).
    PhysicsWorld* _world = nullptr;
    collision::ColliderProxy* _proxy = nullptr;
};

}  // namespace engine
