#include "engine/physics/CollisionWorld.h"

#include "engine/core/PositionNode.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace engine::collision {

namespace {

// Where absent proxies wait: far below anything a query can reach, each on its own spot of a
// grid. Leaves with one and the same box pile up in one unbalanced branch of the tree, which
// makes every later park and return walk the whole pile (pools park hundreds of colliders).
const btVector3 kParking(0, -1e6f, 0);
constexpr int kParkingRow = 1024;
constexpr btScalar kParkingPitch = 10;

btVector3 ParkingSpot(int index) {
    return kParking + btVector3(static_cast<btScalar>(index % kParkingRow) * kParkingPitch, 0,
                                static_cast<btScalar>(index / kParkingRow) * kParkingPitch);
}
// A burst of insertions this large (a scene being built) is cheaper to answer with one rebuild
// of the tree than with incremental passes.
constexpr int kRebuildAfterInsertions = 256;
// That rebuild splits the leaves top-down all the way to sets of this many, which it pairs
// bottom-up: Bullet's default of 128 pairs by an exhaustive search that costs more than the
// whole rest of a start, for trees no faster to query. Queries do not depend on the tree's shape
// (their results are ordered by creation, and ties go to the earlier collider).
constexpr int kBottomUpLeaves = 8;
// Incremental re-insertion passes per inserted leaf, and at most per step.
constexpr int kPassesPerInsertion = 16;
constexpr int kMaxPassesPerStep = 64;
// Bullet divides by its scaling when the scaling changes: keep it away from zero.
constexpr float kMinExtent = 1e-6f;
// A moving body's tree box reaches this many of its last moves ahead, so that the tree takes it
// out and puts it back only every few steps; a jump longer than kMaxAnticipatedMove is a
// teleport and anticipates nothing.
constexpr float kAnticipatedMoves = 4;
constexpr float kMaxAnticipatedMove = 2;

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vec3 AxisVector(CapsuleAxis axis) {
    switch (axis) {
    case CapsuleAxis::X: return Vec3::Right();
    case CapsuleAxis::Y: return Vec3::Up();
    case CapsuleAxis::Z: return Vec3::Forward();
    }
    return Vec3::Up();
}

std::unique_ptr<btConvexInternalShape> MakeCapsule(float radius, float halfHeight, int axis) {
    const btScalar r = std::max(radius, kMinExtent);
    const btScalar h = 2 * halfHeight;
    switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, h);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, h);
    default: return std::make_unique<btCapsuleShape>(r, h);
    }
}

}  // namespace

CollisionWorld::Tree::Tree(btCollisionDispatcher& dispatcher, btOverlappingPairCache& pairs,
                           btCollisionConfiguration& config)
    : broadphase(&pairs), world(&dispatcher, &broadphase, &config) {
    // Pairs are never collected from the broadphase (see the header), so a moved leaf need not
    // be collided against the tree.
    broadphase.m_deferedcollide = true;
}

// No pair is ever collected (the pair cache is the null one) and the narrow phase is the
// engine's own, so Bullet never makes a contact manifold or a collision algorithm: the 4096 of
// each it pools by default (over 4 MB, all touched when made) would never be used.
btDefaultCollisionConstructionInfo CollisionWorld::SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1;
    return info;
}

CollisionWorld::CollisionWorld() { _stack.resize(64); }

CollisionWorld::~CollisionWorld() {
    for (ColliderProxy* proxy : _proxies) {
        TreeOf(*proxy).world.removeCollisionObject(proxy);
        proxy->collider->_proxy = nullptr;
        proxy->collider->_world = nullptr;
        delete proxy;
    }
}

ColliderProxy* CollisionWorld::Create(Collider& collider) {
    auto* proxy = new ColliderProxy;
    proxy->collider = &collider;
    proxy->node = &collider.Node();
    proxy->index = static_cast<int>(_proxies.size());
    switch (collider._kind) {
    case Collider::ShapeKind::Box: {
        auto box = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
        box->setMargin(0);  // a box's margin would round its edges
        proxy->bulletShape = std::move(box);
        break;
    }
    case Collider::ShapeKind::Sphere:
        proxy->bulletShape = std::make_unique<btSphereShape>(1);
        break;
    case Collider::ShapeKind::Capsule:
    case Collider::ShapeKind::UprightCapsule:
        break;  // made to size by Refresh
    }
    Refresh(*proxy);
    proxy->present = true;
    proxy->presence = _nextPresence++;
    proxy->inTriggerTree = collider._trigger;
    Tree& tree = TreeOf(*proxy);
    tree.world.addCollisionObject(proxy);
    ++tree.insertions;
    _proxies.push_back(proxy);
    // Room for every proxy to be present: entering and leaving never allocate.
    _present.reserve(_proxies.capacity());
    _present.push_back(proxy);  // the last index: the end of the list
    _entered.push_back(proxy);
    ReserveStack();
    return proxy;
}

void CollisionWorld::ListPresent(ColliderProxy& proxy) {
    const auto at = std::lower_bound(_present.begin(), _present.end(), proxy.index,
                                     [](const ColliderProxy* p, int index) { return p->index < index; });
    _present.insert(at, &proxy);
}

void CollisionWorld::UnlistPresent(ColliderProxy& proxy) {
    const auto at = std::lower_bound(_present.begin(), _present.end(), proxy.index,
                                     [](const ColliderProxy* p, int index) { return p->index < index; });
    if (at != _present.end() && *at == &proxy) _present.erase(at);
}

void CollisionWorld::Destroy(ColliderProxy* proxy) {
    TreeOf(*proxy).world.removeCollisionObject(proxy);
    if (proxy->present) UnlistPresent(*proxy);
    ColliderProxy* last = _proxies.back();
    // The last proxy takes the freed place, in _present too.
    if (last != proxy && last->present) UnlistPresent(*last);
    _proxies[static_cast<size_t>(proxy->index)] = last;
    last->index = proxy->index;
    _proxies.pop_back();
    if (last != proxy && last->present) ListPresent(*last);
    _entered.erase(std::remove(_entered.begin(), _entered.end(), proxy), _entered.end());
    delete proxy;
}

void CollisionWorld::Enter(ColliderProxy& proxy) {
    if (!proxy.present) ListPresent(proxy);
    proxy.present = true;
    proxy.presence = _nextPresence++;
    Refresh(proxy);
    _entered.push_back(&proxy);
    ++TreeOf(proxy).insertions;
}

void CollisionWorld::Retree(ColliderProxy& proxy) {
    if (proxy.inTriggerTree == proxy.collider->_trigger) return;
    TreeOf(proxy).world.removeCollisionObject(&proxy);
    proxy.inTriggerTree = proxy.collider->_trigger;
    Tree& tree = TreeOf(proxy);
    tree.world.addCollisionObject(&proxy);
    ++tree.insertions;
    SetBounds(proxy, Vec3{});
}

void CollisionWorld::Leave(ColliderProxy& proxy) {
    if (proxy.present) UnlistPresent(proxy);
    proxy.present = false;
    SetBounds(proxy, Vec3{});
}

void CollisionWorld::Refresh(ColliderProxy& proxy) {
    const Collider& c = *proxy.collider;
    const PositionNode& node = *proxy.node;
    const WorldShape previous = proxy.shape;
    const Vec3 position = node.Position();
    const Quat rotation = node.Rotation();
    const Vec3 signedScale = node.LossyScale();
    const Vec3 scale = Abs(signedScale);
    const Vec3 centre = position + rotation * Scale(c._center, signedScale);
    // Spheres and upright capsules give Bullet no rotation.
    bool turned = true;

    switch (c._kind) {
    case Collider::ShapeKind::Box: {
        const Vec3 half = Scale(Abs(c._size), scale) * 0.5f;
        proxy.shape = WorldShape::Box(centre, half, rotation);
        proxy.bulletShape->setLocalScaling(
            {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)});
        break;
    }
    case Collider::ShapeKind::Sphere: {
        const float radius = std::fabs(c._radius) * std::max({scale.x, scale.y, scale.z});
        proxy.shape = WorldShape::Sphere(centre, radius);
        static_cast<btSphereShape&>(*proxy.bulletShape).setUnscaledRadius(std::max(radius, kMinExtent));
        turned = false;
        break;
    }
    case Collider::ShapeKind::Capsule:
    case Collider::ShapeKind::UprightCapsule: {
        const bool upright = c._kind == Collider::ShapeKind::UprightCapsule;
        const int axis = upright ? 1 : static_cast<int>(c._axis);
        const float along = axis == 0 ? scale.x : (axis == 1 ? scale.y : scale.z);
        const float across = axis == 0 ? std::max(scale.y, scale.z)
                                       : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
        const float radius = std::fabs(c._radius) * across;
        const float halfHeight = std::max(0.0f, std::fabs(c._height) * along * 0.5f - radius);
        // A character capsule stands upright whatever its node's rotation.
        const Vec3 dir = upright ? Vec3::Up() : (rotation * AxisVector(c._axis)).Normalized();
        proxy.shape = WorldShape::Capsule(centre - dir * halfHeight, centre + dir * halfHeight, radius);
        if (upright) turned = false;
        if (radius != proxy.capsuleRadius || halfHeight != proxy.capsuleHalfHeight || axis != proxy.capsuleAxis) {
            proxy.bulletShape = MakeCapsule(radius, halfHeight, axis);
            proxy.capsuleRadius = radius;
            proxy.capsuleHalfHeight = halfHeight;
            proxy.capsuleAxis = axis;
            proxy.setCollisionShape(proxy.bulletShape.get());
        }
        break;
    }
    }
    proxy.nodeVersion = node.Version();
    // A node that turned a sphere about its centre (a spinning coin) changed nothing the
    // broadphase holds: the same world shape gives Bullet the same box.
    if (proxy.boundsCurrent && proxy.shape == previous && proxy.getCollisionShape() == proxy.bulletShape.get()) return;
    if (proxy.getCollisionShape() != proxy.bulletShape.get()) proxy.setCollisionShape(proxy.bulletShape.get());
    proxy.setWorldTransform(btTransform(turned ? ToBullet(rotation) : btQuaternion::getIdentity(), ToBullet(centre)));
    if (proxy.getBroadphaseHandle()) SetBounds(proxy, c._kinematic ? proxy.shape.a - previous.a : Vec3{});
}

void CollisionWorld::SetBounds(ColliderProxy& proxy, Vec3 moved) {
    auto* handle = static_cast<btDbvtProxy*>(proxy.getBroadphaseHandle());
    proxy.boundsCurrent = proxy.present;
    if (!proxy.present) {
        const btVector3 spot = ParkingSpot(proxy.index);
        TreeOf(proxy).broadphase.setAabb(handle, spot, spot, &_dispatcher);
        return;
    }
    btVector3 mn;
    btVector3 mx;
    proxy.bulletShape->getAabb(proxy.getWorldTransform(), mn, mx);
    if (moved.LengthSquared() > 0 && moved.LengthSquared() < kMaxAnticipatedMove * kMaxAnticipatedMove) {
        // Still inside the box it was given last time: the tree needs no change.
        if (handle->leaf->volume.Contain(btDbvtVolume::FromMM(mn, mx))) return;
        const Vec3 ahead = moved * kAnticipatedMoves;
        mn += ToBullet(Min(ahead, Vec3{}));
        mx += ToBullet(Max(ahead, Vec3{}));
    }
    TreeOf(proxy).broadphase.setAabb(handle, mn, mx, &_dispatcher);
}

void CollisionWorld::SyncAll(std::vector<ColliderProxy*>& bodies) {
    bodies.clear();
    for (ColliderProxy* proxy : _present) {
        if (proxy->node->Version() != proxy->nodeVersion) Refresh(*proxy);
        if (proxy->collider->_kinematic) bodies.push_back(proxy);
    }
    _entered.clear();
}

void CollisionWorld::SyncEntered() {
    for (ColliderProxy* proxy : _entered) {
        if (proxy->present && proxy->node->Version() != proxy->nodeVersion) Refresh(*proxy);
    }
}

void CollisionWorld::MaintainTrees() {
    for (Tree* tree : {&_solids, &_triggers}) {
        const int moved = tree->broadphase.m_updates_done - tree->lastUpdatesDone;
        tree->lastUpdatesDone = tree->broadphase.m_updates_done;
        if (tree->insertions > kRebuildAfterInsertions) {
            for (btDbvt& set : tree->broadphase.m_sets) set.optimizeTopDown(kBottomUpLeaves);
        } else {
            const int passes = std::min(kMaxPassesPerStep, tree->insertions * kPassesPerInsertion + moved);
            if (passes > 0) tree->broadphase.m_sets[0].optimizeIncremental(passes);
        }
        tree->insertions = 0;
    }
}

void CollisionWorld::ReserveStack() {
    // A depth-first walk holds at most one entry per level plus one, and no tree is deeper than
    // its leaf count.
    if (_stack.size() < _proxies.size() + 4) _stack.resize(_proxies.size() * 2 + 64);
}

}  // namespace engine::collision
