/*
 * Turns the touching pairs of each step into enter and exit calls. Update builds a sorted list of
 * the pairs touching now, walks it against the previous step's list and keeps the differences.
 * Dispatch delivers those differences, exits first, and does not clear them, so it should run once
 * after each Update. The lists are members that are cleared and swapped, which keeps their storage
 * from step to step.
 */
#include "engine/physics/TriggerContacts.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/LayerMask.h"

#include <algorithm>
#include <tuple>

namespace engine::collision {

// Room for more touching pairs than a busy step has, made before the first step.
constexpr size_t kReservedPairs = 256;

TriggerContacts::TriggerContacts() {
    for (std::vector<Pair>* list : {&_current, &_next, &_exits, &_enters}) list->reserve(kReservedPairs);
}

bool TriggerContacts::Pair::operator<(const Pair& o) const {
    // The references take no part in the key. If the first collider of pair 3 and 7 left and came
    // back between steps, its presence differs, so the old pair exits and a new one enters.
    return std::tie(orderA, orderB, presenceA, presenceB) < std::tie(o.orderA, o.orderB, o.presenceA, o.presenceB);
}

void TriggerContacts::Update(CollisionWorld& world, const std::vector<ColliderProxy*>& bodies,
                             const uint32_t* collides) {
    _next.clear();
    for (ColliderProxy* body : bodies) {
        const Collider& self = *body->collider;
        const int selfLayer = self.Owner().Layer();
        if (!LayerMask::IsValidLayer(selfLayer)) continue;
        const uint64_t selfOrder = self.CreationOrder();
        const Vec3 origin = body->shape.a;
        const float tolerance = ToleranceAt(origin);
        Aabb box = body->shape.Bounds();
        // Grown by the tolerance that Overlaps uses below, so the box search does not drop pairs
        // that just touch.
        box.min -= Vec3{tolerance, tolerance, tolerance};
        box.max += Vec3{tolerance, tolerance, tolerance};
        const WorldShape shape = body->shape.Rebased(origin);
        // A solid body only meets triggers; a trigger body meets anything.
        const Trees trees = self.IsTrigger() ? Trees::Both : Trees::Triggers;
        world.ForEachInBox(box, trees, [&](ColliderProxy& other) {
            // The search can return the body itself when it is a trigger.
            if (&other == body) return true;
            const Collider& that = *other.collider;
            if (!self.IsTrigger() && !that.IsTrigger()) return true;
            // Two bodies: the earlier one reports the pair.
            if (that.IsKinematicBody() && that.CreationOrder() < selfOrder) return true;
            const int thatLayer = that.Owner().Layer();
            // Only this body's row is read, which relies on the matrix being symmetric.
            if (!LayerMask::IsValidLayer(thatLayer) || (collides[selfLayer] & (1u << thatLayer)) == 0) return true;
            // An object's colliders and its children's never touch each other.
            if (self.Node().IsChildOf(that.Node()) || that.Node().IsChildOf(self.Node())) return true;
            if (!Overlaps(shape, other.shape.Rebased(origin), tolerance)) return true;
            // The earlier collider always goes first, so a pair has the same key whichever side
            // was the body. Body 9 touching trigger 4 is stored as 4, 9.
            const bool selfFirst = selfOrder < that.CreationOrder();
            const ColliderProxy& first = selfFirst ? *body : other;
            const ColliderProxy& second = selfFirst ? other : *body;
            Pair pair;
            pair.orderA = first.collider->CreationOrder();
            pair.orderB = second.collider->CreationOrder();
            pair.presenceA = first.presence;
            pair.presenceB = second.presence;
            pair.a = first.collider;
            pair.b = second.collider;
            _next.push_back(pair);
            return true;
        });
    }
    // The walk below needs both lists in key order; _current was sorted here a step earlier.
    std::sort(_next.begin(), _next.end());

    _exits.clear();
    _enters.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < _current.size() || j < _next.size()) {
        // The end checks come first to keep both indices in range. With A, C before and B, C now,
        // A exits, B enters and C advances both sides without a call.
        if (j == _next.size() || (i < _current.size() && _current[i] < _next[j])) {
            _exits.push_back(_current[i++]);
        } else if (i == _current.size() || _next[j] < _current[i]) {
            _enters.push_back(_next[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    // This step's pairs become the baseline for the next one, and the old list's storage is
    // reused.
    _current.swap(_next);
}

void TriggerContacts::Dispatch() {
    for (const Pair& pair : _exits) Deliver(false, pair);
    for (const Pair& pair : _enters) Deliver(true, pair);
}

void TriggerContacts::Deliver(bool enter, const Pair& pair) {
    for (int side = 0; side < 2; ++side) {
        Collider* self = (side == 0 ? pair.a : pair.b).Get();
        Collider* other = (side == 0 ? pair.b : pair.a).Get();
        if (!self || !other) return;
        SceneObject& object = self->Owner();
        const TriggerContact contact{&other->Owner(), other};
        // Hooks may add, disable or destroy components, or destroy either side: re-check each time.
        for (int k = 0; k < object.ComponentCount(); ++k) {
            Component& component = object.ComponentAt(k);
            if (component.IsDestroyed() || !component.IsActiveAndEnabled()) continue;
            if (enter) {
                component.OnTriggerEnter(contact);
            } else {
                component.OnTriggerExit(contact);
            }
            // A hook may have destroyed either collider. That ends the whole pair, including the
            // side not yet told, because object and contact refer to them.
            if (!pair.a.Get() || !pair.b.Get()) return;
        }
    }
}

}  // namespace engine::collision
