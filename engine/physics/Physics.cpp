/*
 * Forwards each static physics call to the world that is current at that moment. Every function
 * asks World() first and passes its arguments on unchanged, so the geometry and filtering happen
 * in PhysicsWorld. With no world, queries report nothing and settings are dropped. The only state
 * held here is the flag that limits the error message to one.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Looks the world up on each call instead of caching it, so a replaced world is picked up at once.
// The flag is never reset: a world that appears and goes away again causes no second message.
PhysicsWorld* World() {
    PhysicsWorld* world = PhysicsWorld::Current();
    static bool warned = false;
    if (!world && !warned) {
        warned = true;
        Log::Error("Physics: no physics world; add a PhysicsWorld to the engine");
    }
    return world;
}

}  // namespace

bool Physics::CheckSphere(Vec3 center, float radius, LayerMask mask, TriggerMode mode) {
    PhysicsWorld* w = World();
    return w && w->CheckSphere(center, radius, mask, mode);
}

int Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results, LayerMask mask,
                           TriggerMode mode) {
    PhysicsWorld* w = World();
    if (!w) {
        // The caller reuses this buffer, so it is emptied here too; otherwise colliders from an
        // earlier query would look like results.
        results.clear();
        return 0;
    }
    return w->OverlapSphere(center, radius, results, mask, mode);
}

bool Physics::CheckBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask, TriggerMode mode) {
    PhysicsWorld* w = World();
    return w && w->CheckBox(center, halfExtents, rotation, mask, mode);
}

int Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<Collider*>& results, LayerMask mask,
                        TriggerMode mode) {
    PhysicsWorld* w = World();
    if (!w) {
        results.clear();
        return 0;
    }
    return w->OverlapBox(center, halfExtents, rotation, results, mask, mode);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                      TriggerMode mode) {
    PhysicsWorld* w = World();
    // Without a world `hit` is not touched, so read it only after a true result.
    return w && w->Raycast(origin, direction, maxDistance, hit, mask, mode);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                         TriggerMode mode) {
    PhysicsWorld* w = World();
    return w && w->SphereCast(origin, radius, direction, maxDistance, hit, mask, mode);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // A pair set while there is no world is not remembered for a later one.
    if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = World();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = World()) w->SetQueriesHitTriggers(hit);
}

bool Physics::QueriesHitTriggers() {
    PhysicsWorld* w = World();
    // Without a world this reads false, whatever was passed to SetQueriesHitTriggers.
    return w && w->QueriesHitTriggers();
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = World()) w->SyncTransforms();
}

}  // namespace engine
