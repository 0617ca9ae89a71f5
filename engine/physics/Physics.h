#pragma once
// The physics queries and settings in the game's words, on the current physics world
// (PhysicsWorld::Current()). Every query is one call; none allocates once the caller's result
// buffer has room. Masks default to every layer and trigger modes to the world's global setting.
//
//   Physics::CheckSphere(feet, 0.35f, groundMask)                    -> is anything there?
//   Physics::OverlapSphere(p, 0.5f, hits, obstacleMask, mode)        -> which, in creation order
//   Physics::Raycast(from, Vec3{0, -1, 0}, 100, hit, groundMask)      -> closest hit below
//   Physics::IgnoreLayerCollision(0, 11, true)                        -> capsules pass through
//
// Without a physics world the queries find nothing (logged once).

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerMode.h"
#include "engine/util/Math.h"

#include <vector>

namespace engine {

class Collider;

struct Physics {
    static bool CheckSphere(Vec3 center, float radius, LayerMask mask = LayerMask::Everything(),
                            TriggerMode mode = TriggerMode::Global);
    static int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                             LayerMask mask = LayerMask::Everything(), TriggerMode mode = TriggerMode::Global);
    // Boxes take half extents and a rotation (identity: axis-aligned).
    static bool CheckBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat::Identity(),
                         LayerMask mask = LayerMask::Everything(), TriggerMode mode = TriggerMode::Global);
    static int OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<Collider*>& results,
                          LayerMask mask = LayerMask::Everything(), TriggerMode mode = TriggerMode::Global);
    // `direction` need not be unit length; distances are in world units along it.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                        LayerMask mask = LayerMask::Everything(), TriggerMode mode = TriggerMode::Global);
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                           LayerMask mask = LayerMask::Everything(), TriggerMode mode = TriggerMode::Global);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void SetQueriesHitTriggers(bool hit);
    static bool QueriesHitTriggers();
    // Makes the next queries see every collider where its node is now.
    static void SyncTransforms();
};

}  // namespace engine
