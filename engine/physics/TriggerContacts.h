#pragma once
// The trigger contacts of the collision world (internal to engine/physics): which trigger and
// moving-body pairs touch after a step, compared with the step before, and the enter and exit
// calls that follow.
//
// A pair is named by its two colliders' creation order and their presences (a collider that left
// the world and came back is a new presence), so a list sorted by that key can be compared with
// the previous one in one pass, and the calls go out in the same order on every run. Pairs keep
// weak references: a collider destroyed before its call is skipped.

#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
}

namespace engine::collision {

class CollisionWorld;
struct ColliderProxy;

class TriggerContacts {
public:
    TriggerContacts();

    // Finds the touching pairs of this step. `collides` is the layer collision matrix.
    void Update(CollisionWorld& world, const std::vector<ColliderProxy*>& bodies, const uint32_t* collides);
    // Calls the exits, then the enters, of the last Update.
    void Dispatch();

private:
    struct Pair {
        uint64_t orderA = 0;
        uint64_t orderB = 0;
        uint32_t presenceA = 0;
        uint32_t presenceB = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        bool operator<(const Pair& o) const;
    };

    static void Deliver(bool enter, const Pair& pair);

    std::vector<Pair> _current;
    std::vector<Pair> _next;
    std::vector<Pair> _exits;
    std::vector<Pair> _enters;
};

}  // namespace engine::collision
