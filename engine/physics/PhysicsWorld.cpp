/*
 * Runs the collision step and answers overlap and cast queries over one shared set of collider
 * proxies. A step syncs the proxies, maintains the trees, finds the trigger contacts of the moving
 * bodies and dispatches them last. A query syncs newly entered colliders, takes candidates from
 * the trees, filters them by layer and trigger flag, then runs the exact shape test relative to
 * its own origin. The layer matrix feeds trigger contacts but not these queries, which go by their
 * LayerMask alone.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

using collision::ColliderProxy;
using collision::WorldShape;

namespace {

PhysicsWorld* g_current = nullptr;

// Casts longer than this are cut to it (an "infinite" ray still needs finite arithmetic).
constexpr float kMaxCastDistance = 1e6f;

bool Accepts(const ColliderProxy& proxy, LayerMask mask, bool triggers) {
    const Collider& c = *proxy.collider;
    return (triggers || !c.IsTrigger()) && mask.Contains(c.Owner().Layer());
}

collision::Aabb Grown(collision::Aabb box, float by) {
    box.min -= Vec3{by, by, by};
    box.max += Vec3{by, by, by};
    return box;
}

collision::Trees TreesFor(bool triggers) { return triggers ? collision::Trees::Both : collision::Trees::Solids; }

// Keeps the closest hit; an equally close one goes to the earlier collider.
bool Closer(float t, const Collider& c, bool found, float best, const Collider* bestCollider) {
    // Until something is found, bestCollider may be null or left over from the caller's hit, so it
    // must not be read. Afterwards, hits at t = 2 from creation orders 7 and 3 resolve to 3,
    // whichever is visited first.
    if (!found) return true;
    if (t != best) return t < best;
    return c.CreationOrder() < bestCollider->CreationOrder();
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : _collision(std::make_unique<collision::CollisionWorld>()),
      _contacts(std::make_unique<collision::TriggerContacts>()) {
    std::fill(std::begin(_collides), std::end(_collides), 0xffffffffu);
    if (g_current) Log::Warning("A second physics world replaces the current one");
    g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // A replaced world may be destroyed after its successor was made and must leave the newer
    // pointer alone. Destroying the newest leaves null; an older world does not become current
    // again.
    if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

void PhysicsWorld::OnPhysicsWorldStep(float /*dt*/) {
    _collision->SyncAll(_bodies);
    _collision->MaintainTrees();
    _contacts->Update(*_collision, _bodies, _collides);
    _bodies.clear();  // hooks below may destroy colliders
    _contacts->Dispatch();
}

void PhysicsWorld::SyncTransforms() { _collision->SyncAll(_bodies); }

bool PhysicsWorld::SeesTriggers(TriggerMode mode) const {
    // Ignore fails both tests, so it gives false whatever the global setting is.
    return mode == TriggerMode::Collide || (mode == TriggerMode::Global && _queriesHitTriggers);
}

// The shared body of the check and overlap calls. With null results it stops at the first overlap
// and returns 0 or 1; otherwise it returns the full count. The caller's vector is cleared even
// when an empty mask ends the call early.
int PhysicsWorld::CollectOverlaps(const WorldShape& query, std::vector<Collider*>* results, LayerMask mask,
                                  TriggerMode mode) {
    if (results) results->clear();
    if (mask.IsEmpty()) return 0;
    _collision->SyncEntered();
    const bool triggers = SeesTriggers(mode);
    const Vec3 origin = query.a;
    const float tolerance = collision::ToleranceAt(origin);
    // Both shapes are moved so that the query's origin is zero, which keeps the arithmetic on
    // small numbers. Floats near 100000 are about 0.008 apart, too coarse for a touch test.
    const WorldShape local = query.Rebased(origin);
    int count = 0;
    // The search box grows by the same tolerance the exact test uses, so a pair that is just
    // touching is not lost before it gets there.
    _collision->ForEachInBox(Grown(query.Bounds(), tolerance), TreesFor(triggers), [&](ColliderProxy& proxy) {
        if (!Accepts(proxy, mask, triggers)) return true;
        if (!collision::Overlaps(local, proxy.shape.Rebased(origin), tolerance)) return true;
        ++count;
        if (!results) return false;  // a check stops at the first
        results->push_back(proxy.collider);
        return true;
    });
    if (results) {
        std::sort(results->begin(), results->end(),
                  [](const Collider* a, const Collider* b) { return a->CreationOrder() < b->CreationOrder(); });
    }
    return count;
}

bool PhysicsWorld::CheckSphere(Vec3 center, float radius, LayerMask mask, TriggerMode mode) {
    // A negative radius counts as 0.
    return CollectOverlaps(WorldShape::Sphere(center, std::max(radius, 0.0f)), nullptr, mask, mode) > 0;
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results, LayerMask mask,
                                TriggerMode mode) {
    return CollectOverlaps(WorldShape::Sphere(center, std::max(radius, 0.0f)), &results, mask, mode);
}

bool PhysicsWorld::CheckBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask, TriggerMode mode) {
    return CollectOverlaps(WorldShape::Box(center, halfExtents, rotation), nullptr, mask, mode) > 0;
}

int PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<Collider*>& results,
                             LayerMask mask, TriggerMode mode) {
    return CollectOverlaps(WorldShape::Box(center, halfExtents, rotation), &results, mask, mode);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                           TriggerMode mode) {
    const float length = direction.Length();
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    // A near-zero direction cannot be normalised. On a false return hit is left as it was.
    if (length < 1e-12f || !(maxDistance >= 0) || mask.IsEmpty()) return false;
    _collision->SyncEntered();
    const Vec3 dir = direction / length;
    const bool triggers = SeesTriggers(mode);
    bool found = false;
    float best = 0;
    // maxT is a reference: lowering it to the latest accepted hit limits the tests that follow.
    const auto visit = [&](ColliderProxy& proxy, float& maxT) {
        if (!Accepts(proxy, mask, triggers)) return;
        float t;
        Vec3 normal;
        // The shape is rebased to the ray's origin, so the ray starts at zero. Because dir has
        // unit length, t is a distance in world units.
        if (!collision::Raycast(proxy.shape.Rebased(origin), Vec3{}, dir, maxT, t, normal)) return;
        if (!Closer(t, *proxy.collider, found, best, hit.collider)) return;
        found = true;
        best = t;
        maxT = t;
        hit = RaycastHit{origin + dir * t, normal, t, proxy.collider};
    };
    _collision->ForEachOnRay(origin, dir, std::min(maxDistance, kMaxCastDistance), 0, TreesFor(triggers), visit);
    return found;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                              LayerMask mask, TriggerMode mode) {
    // Must come before the other checks: Raycast makes them itself, and a sphere of no size has
    // nothing to sweep.
    if (radius <= 0) return Raycast(origin, direction, maxDistance, hit, mask, mode);
    const float length = direction.Length();
    if (length < 1e-12f || !(maxDistance >= 0) || mask.IsEmpty()) return false;
    _collision->SyncEntered();
    const Vec3 dir = direction / length;
    const float distance = std::min(maxDistance, kMaxCastDistance);
    const Vec3 delta = dir * distance;
    const WorldShape moving = WorldShape::Sphere(Vec3{}, radius);
    const float tolerance = collision::ToleranceAt(origin);
    const bool triggers = SeesTriggers(mode);
    bool found = false;
    float best = 0;
    const auto visit = [&](ColliderProxy& proxy, float& maxT) {
        if (!Accepts(proxy, mask, triggers)) return;
        collision::SweepHit sweep;
        if (collision::Sweep(moving, delta, proxy.shape.Rebased(origin), 0, tolerance, sweep) !=
            collision::SweepResult::Hit) {
            return;
        }
        // The sweep reports a fraction of delta. With distance 20, a sweep.t of 0.25 becomes 5.
        const float t = sweep.t * distance;
        // Sweep is given the full delta and not maxT, so hits beyond the current limit are dropped
        // here.
        if (t > maxT || !Closer(t, *proxy.collider, found, best, hit.collider)) return;
        found = true;
        best = t;
        maxT = t;
        // The sweep ran relative to origin, so its point is moved back to world space. The
        // distance is how far the sphere's centre travelled, not how far the contact point is from
        // origin.
        hit = RaycastHit{origin + sweep.point, sweep.normal, t, proxy.collider};
    };
    _collision->ForEachOnRay(origin, dir, distance, radius, TreesFor(triggers), visit);
    return found;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The layers serve as array indices and shift counts, so a value outside 0 to 31 must not get
    // past this point.
    if (!LayerMask::IsValidLayer(layerA) || !LayerMask::IsValidLayer(layerB)) {
        Log::Error("IgnoreLayerCollision: layers are 0 to 31, not {} and {}", layerA, layerB);
        return;
    }
    if (ignore) {
        // Both halves are written to keep the matrix symmetric, since readers look at one row
        // only. For layers 3 and 5 this clears bit 5 of entry 3 and bit 3 of entry 5.
        _collides[layerA] &= ~(1u << layerB);
        _collides[layerB] &= ~(1u << layerA);
    } else {
        _collides[layerA] |= 1u << layerB;
        _collides[layerB] |= 1u << layerA;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // An invalid layer gives false here and in LayersCollide too, so the two are opposites only
    // for valid layers.
    return LayerMask::IsValidLayer(layerA) && LayerMask::IsValidLayer(layerB) && !LayersCollide(layerA, layerB);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return LayerMask::IsValidLayer(layerA) && LayerMask::IsValidLayer(layerB) &&
           (_collides[layerA] & (1u << layerB)) != 0;
}

}  // namespace engine
