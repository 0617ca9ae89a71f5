#pragma once
// Bullet's collision world under the physics world (internal to engine/physics: this is the only
// header that includes Bullet, and no public header includes it).
//
// Each collider that has ever been enabled owns a proxy: a btCollisionObject with the matching
// Bullet shape. Bullet keeps the objects, their transforms, their shapes' bounding boxes and the
// dynamic trees; the exact narrow phase is ours (Geometry.h), because Bullet's margins and
// iterative convex tests cannot tell a touch from a miss a millimetre away. The trees are walked
// here with a preallocated stack, so no query allocates, and no pair cache is kept: contacts are
// only wanted between triggers and moving bodies, and the physics world asks for those itself.
//
// Solid colliders and trigger volumes live in two btCollisionWorlds, each over its own
// dynamic-tree broadphase: the contact pass of a moving body only needs the few triggers, and a
// query that ignores triggers, or a capsule move, only the solids.
//
// A disabled collider keeps its proxy, moved to a parking volume far below the world and marked
// absent: pooled objects are switched on and off all the time, and re-inserting a leaf is
// allocation-free where creating a Bullet proxy is not.

#include "engine/physics/Geometry.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class PositionNode;
}  // namespace engine

namespace engine::collision {

struct ColliderProxy : btCollisionObject {
    Collider* collider = nullptr;
    const PositionNode* node = nullptr;
    WorldShape shape;           // exact world shape as of the last refresh
    uint32_t nodeVersion = 0;   // the node's version at the last refresh
    uint32_t presence = 0;      // new each time the collider enters the world
    bool present = false;
    bool inTriggerTree = false;
    bool boundsCurrent = false;  // the broadphase holds the box of `shape` (not the parking box)
    int index = 0;              // in CollisionWorld's proxy list
    std::unique_ptr<btConvexInternalShape> bulletShape;
    // The dimensions the Bullet capsule was made with (its shape cannot be resized).
    float capsuleRadius = -1;
    float capsuleHalfHeight = -1;
    int capsuleAxis = -1;
};

// Which trees a walk visits.
enum class Trees : uint8_t { Solids = 1, Triggers = 2, Both = 3 };

class CollisionWorld {
public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // A new proxy for `collider`, present at once.
    ColliderProxy* Create(Collider& collider);
    void Destroy(ColliderProxy* proxy);
    void Enter(ColliderProxy& proxy);
    void Leave(ColliderProxy& proxy);
    // Re-reads the collider's node and dimensions.
    void Refresh(ColliderProxy& proxy);
    // Moves the proxy to the tree its collider's trigger flag asks for.
    void Retree(ColliderProxy& proxy);

    // Refreshes every present proxy whose node moved and collects the present moving bodies.
    void SyncAll(std::vector<ColliderProxy*>& bodies);
    // Refreshes the proxies that entered since the last SyncAll: an object switched on and placed
    // in the same frame is found where it was placed.
    void SyncEntered();
    // Keeps the trees balanced after the insertions since the last call (a streamed track inserts
    // along a line, which degrades an unmaintained tree into a list).
    void MaintainTrees();

    // Calls visit(proxy) for each present proxy whose tree box touches `box`, until it returns
    // false.
    template <typename F>
    void ForEachInBox(const Aabb& box, Trees trees, F&& visit);
    // Calls visit(proxy, maxT) for each present proxy whose tree box, grown by `inflate`, the ray
    // origin + t * dir reaches with t <= maxT; visit may shorten maxT.
    template <typename F>
    void ForEachOnRay(Vec3 origin, Vec3 dir, float maxT, float inflate, Trees trees, F&& visit);

private:
    struct Tree {
        Tree(btCollisionDispatcher& dispatcher, btOverlappingPairCache& pairs, btCollisionConfiguration& config);
        btDbvtBroadphase broadphase;
        btCollisionWorld world;
        int insertions = 0;
        int lastUpdatesDone = 0;
    };

    Tree& TreeOf(const ColliderProxy& proxy) { return proxy.inTriggerTree ? _triggers : _solids; }
    // The trees `trees` names: solids first, then triggers.
    template <typename F>
    void ForEachTree(Trees trees, F&& f) const {
        if (static_cast<uint8_t>(trees) & static_cast<uint8_t>(Trees::Solids)) f(_solids);
        if (static_cast<uint8_t>(trees) & static_cast<uint8_t>(Trees::Triggers)) f(_triggers);
    }
    // Gives the broadphase the proxy's box (its parking box while absent); `moved` is how far
    // a moving body went since its last refresh.
    void SetBounds(ColliderProxy& proxy, Vec3 moved);
    void ReserveStack();
    // Bullet's pools of contact manifolds and collision algorithms, at the least size.
    static btDefaultCollisionConstructionInfo SmallPools();

    btDefaultCollisionConfiguration _config{SmallPools()};
    btCollisionDispatcher _dispatcher{&_config};
    btNullPairCache _pairs;
    Tree _solids{_dispatcher, _pairs, _config};
    Tree _triggers{_dispatcher, _pairs, _config};

    // Adds a present proxy to _present, or takes it out, keeping _present in the order of _proxies.
    void ListPresent(ColliderProxy& proxy);
    void UnlistPresent(ColliderProxy& proxy);

    std::vector<ColliderProxy*> _proxies;
    // The present proxies, in the order of _proxies: a step syncs only these (pools keep most
    // proxies parked), in the order a walk over every proxy would meet them.
    std::vector<ColliderProxy*> _present;
    std::vector<ColliderProxy*> _entered;
    std::vector<const btDbvtNode*> _stack;
    uint32_t _nextPresence = 1;
};

template <typename F>
void CollisionWorld::ForEachInBox(const Aabb& box, Trees trees, F&& visit) {
    const btDbvtNode** stack = _stack.data();
    bool stopped = false;
    ForEachTree(trees, [&](const Tree& tree) {
        for (const btDbvt& set : tree.broadphase.m_sets) {
            if (!set.m_root || stopped) continue;
            int top = 0;
            stack[top++] = set.m_root;
            while (top > 0) {
                const btDbvtNode* node = stack[--top];
                const btVector3& mn = node->volume.Mins();
                const btVector3& mx = node->volume.Maxs();
                if (mn.x() > box.max.x || mx.x() < box.min.x || mn.y() > box.max.y || mx.y() < box.min.y ||
                    mn.z() > box.max.z || mx.z() < box.min.z) {
                    continue;
                }
                if (node->isinternal()) {
                    stack[top++] = node->childs[0];
                    stack[top++] = node->childs[1];
                    continue;
                }
                auto* object = static_cast<btCollisionObject*>(static_cast<btDbvtProxy*>(node->data)->m_clientObject);
                auto& proxy = static_cast<ColliderProxy&>(*object);
                if (proxy.present && !visit(proxy)) {
                    stopped = true;
                    return;
                }
            }
        }
    });
}

template <typename F>
void CollisionWorld::ForEachOnRay(Vec3 origin, Vec3 dir, float maxT, float inflate, Trees trees, F&& visit) {
    // A huge finite inverse for axis-parallel rays keeps 0 * inverse out of NaN.
    const auto inverse = [](float d) { return d != 0 ? 1.0f / d : 1e30f; };
    const float inv[3] = {inverse(dir.x), inverse(dir.y), inverse(dir.z)};
    const float o[3] = {origin.x, origin.y, origin.z};
    const btDbvtNode** stack = _stack.data();
    ForEachTree(trees, [&](const Tree& tree) {
        for (const btDbvt& set : tree.broadphase.m_sets) {
            if (!set.m_root) continue;
            int top = 0;
            stack[top++] = set.m_root;
            while (top > 0) {
                const btDbvtNode* node = stack[--top];
                const btVector3& mn = node->volume.Mins();
                const btVector3& mx = node->volume.Maxs();
                float enter = 0;
                float exit = maxT;
                for (int i = 0; i < 3 && enter <= exit; ++i) {
                    float t0 = (mn[i] - inflate - o[i]) * inv[i];
                    float t1 = (mx[i] + inflate - o[i]) * inv[i];
                    if (t0 > t1) std::swap(t0, t1);
                    enter = std::max(enter, t0);
                    exit = std::min(exit, t1);
                }
                if (enter > exit) continue;
                if (node->isinternal()) {
                    stack[top++] = node->childs[0];
                    stack[top++] = node->childs[1];
                    continue;
                }
                auto* object = static_cast<btCollisionObject*>(static_cast<btDbvtProxy*>(node->data)->m_clientObject);
                auto& proxy = static_cast<ColliderProxy&>(*object);
                if (proxy.present) visit(proxy, maxT);
            }
        }
    });
}

}  // namespace engine::collision
