#pragma once
// The collision world: every active collider, the layer collision matrix, the queries and the
// trigger contacts. It is the engine subsystem behind the Physics facade; add one to the engine
// before colliders are enabled (the newest one is Current()).
//
// Each physics step (frame step 4, after the components' OnPhysicsStep) it reads the position
// nodes that moved, then finds the trigger contacts: pairs of a trigger and a moving body (a
// character capsule or a collider marked kinematic) whose layers collide, touching now. Pairs
// that began are delivered as OnTriggerEnter and pairs that ended as OnTriggerExit, to every
// active and enabled component of both objects, each side told the other object and its
// collider. Exits go before enters, each in creation order of the colliders. A collider that
// leaves the world (its object deactivated, the collider disabled) ends its contacts at the next
// step, and when it comes back each pair it still touches begins once; a destroyed collider's
// contacts end without a call.
//
// Queries see colliders where they were at the last step, or where they were placed since they
// entered the world; call SyncTransforms() to make a query see other moves made since the step.
// A character capsule's Move updates it at once. Nothing here allocates per query or per step
// once its buffers have grown.

#include "engine/core/Subsystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerMode.h"
#include "engine/util/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class CharacterCapsule;

namespace collision {
class CollisionWorld;
class TriggerContacts;
struct ColliderProxy;
struct WorldShape;
}  // namespace collision

class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world colliders join and the facade queries; null when none exists.
    static PhysicsWorld* Current();

    void OnPhysicsWorldStep(float dt) override;

    // Queries. Touching counts as overlapping. Overlaps clear `results` and fill it in creation
    // order of the colliders, returning the count; casts report the closest hit (ties: the
    // earlier collider). Casts do not hit a collider they start inside.
    bool CheckSphere(Vec3 center, float radius, LayerMask mask, TriggerMode mode);
    int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results, LayerMask mask, TriggerMode mode);
    bool CheckBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask, TriggerMode mode);
    int OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<Collider*>& results, LayerMask mask,
                   TriggerMode mode);
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask, TriggerMode mode);
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                    TriggerMode mode);

    // The collision matrix: symmetric, every pair colliding at first. A pair switched off stops
    // blocking capsules at once and ends trigger contacts between those layers at the next step.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    // Whether queries with TriggerMode::Global see trigger volumes (true at first).
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }

    // Re-reads every collider's position node now.
    void SyncTransforms();

private:
    friend class Collider;
    friend class CharacterCapsule;

    bool SeesTriggers(TriggerMode mode) const;
    int CollectOverlaps(const collision::WorldShape& query, std::vector<Collider*>* results, LayerMask mask,
                        TriggerMode mode);

    std::unique_ptr<collision::CollisionWorld> _collision;
    std::unique_ptr<collision::TriggerContacts> _contacts;
    std::vector<collision::ColliderProxy*> _bodies;
    // Reused by capsule moves.
    std::vector<collision::ColliderProxy*> _candidates;
    uint32_t _collides[kLayerCount];  // bit b of entry a: layers a and b collide
    bool _queriesHitTriggers = true;
};

}  // namespace engine
