#include "engine/physics/CharacterCapsule.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

using collision::ColliderProxy;
using collision::WorldShape;

namespace {

// Contacts handled per move: enough for a floor, a wall and the crease between them, plus one
// more surface met on the way.
constexpr int kMaxSlides = 4;
constexpr float kMinMove = 1e-6f;
// Surfaces whose normals agree this closely are one surface.
constexpr float kSamePlane = 0.9999f;
// Pushing into a surface already touched needs at least this share of the motion against it.
constexpr float kClosingFraction = 1e-4f;

CollisionFlags Classify(Vec3 normal, float groundCos) {
    if (normal.y >= groundCos) return CollisionFlags::Below;
    if (normal.y <= -groundCos) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

}  // namespace

CharacterCapsule::CharacterCapsule() : Collider(ShapeKind::UprightCapsule) { SetKinematicBody(true); }

CharacterCapsule::CharacterCapsule(float radius, float height, Vec3 center) : Collider(ShapeKind::UprightCapsule) {
    SetKinematicBody(true);
    _radius = radius;
    _height = height;
    SetCenter(center);
}

void CharacterCapsule::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CharacterCapsule::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

CollisionFlags CharacterCapsule::Move(Vec3 displacement) {
    _flags = CollisionFlags::None;
    _velocity = {};
    if (!InWorld()) {
        if (!_warned) {
            _warned = true;
            Log::Warning("CharacterCapsule on '{}' moved while not in a physics world", Owner().Name());
        }
        return _flags;
    }
    PhysicsWorld& world = *_world;
    collision::CollisionWorld& collision = *world._collision;
    ColliderProxy& self = *_proxy;
    // The node may have been placed directly since the last move.
    if (self.node->Version() != self.nodeVersion) collision.Refresh(self);

    const WorldShape start = self.shape;
    const Vec3 origin = start.a;
    const float tolerance = collision::ToleranceAt(origin);
    const float skin = std::max(_skinWidth, 0.0f);
    const int layer = Owner().Layer();

    // Everything the whole move could touch, gathered once.
    const collision::Aabb from = start.Bounds();
    const collision::Aabb to = start.Translated(displacement).Bounds();
    const float grow = skin + tolerance;
    const Vec3 margin{grow, grow, grow};
    const collision::Aabb reach{Min(from.min, to.min) - margin, Max(from.max, to.max) + margin};
    std::vector<ColliderProxy*>& candidates = world._candidates;
    candidates.clear();
    collision.ForEachInBox(reach, collision::Trees::Solids, [&](ColliderProxy& proxy) {
        if (&proxy == &self) return true;
        const Collider& c = *proxy.collider;
        if (c.IsTrigger() || !world.LayersCollide(layer, c.Owner().Layer())) return true;
        if (c.Node().IsChildOf(Node())) return true;
        candidates.push_back(&proxy);
        return true;
    });
    std::sort(candidates.begin(), candidates.end(), [](const ColliderProxy* a, const ColliderProxy* b) {
        return a->collider->CreationOrder() < b->collider->CreationOrder();
    });

    const WorldShape moving = start.Rebased(origin);
    const float groundCos = std::cos(_slopeLimit * kDegToRad);
    Vec3 offset{};
    Vec3 remaining = displacement;
    Vec3 planes[3];
    int planeCount = 0;
    for (int slide = 0; slide < kMaxSlides && remaining.LengthSquared() > kMinMove * kMinMove; ++slide) {
        const WorldShape at = moving.Translated(offset);
        const float minClosing = remaining.Length() * kClosingFraction;
        bool hit = false;
        float bestT = 1;
        Vec3 bestNormal;
        for (const ColliderProxy* proxy : candidates) {
            collision::SweepHit sweep;
            const auto result = collision::Sweep(at, remaining, proxy->shape.Rebased(origin), skin, tolerance, sweep);
            if (result == collision::SweepResult::StartsInside) {
                // Already too close: block only motion that goes further in.
                if (-Dot(remaining, sweep.normal) <= minClosing) continue;
                sweep.t = 0;
            } else if (result != collision::SweepResult::Hit) {
                continue;
            }
            if (!hit || sweep.t < bestT) {
                hit = true;
                bestT = sweep.t;
                bestNormal = sweep.normal;
            }
        }
        if (!hit) {
            offset += remaining;
            break;
        }
        offset += remaining * bestT;
        _flags = _flags | Classify(bestNormal, groundCos);
        remaining = remaining * (1 - bestT);

        // Slide along what was hit, keeping clear of the surfaces already met in this move.
        bool known = false;
        for (int i = 0; i < planeCount; ++i) known = known || Dot(planes[i], bestNormal) > kSamePlane;
        if (!known) {
            if (planeCount == 3) break;
            planes[planeCount++] = bestNormal;
        }
        Vec3 slid = remaining - bestNormal * Dot(remaining, bestNormal);
        for (int i = 0; i < planeCount; ++i) {
            if (Dot(planes[i], bestNormal) > kSamePlane || Dot(slid, planes[i]) >= -minClosing) continue;
            // Two surfaces meet: follow their crease.
            const Vec3 crease = Cross(planes[i], bestNormal);
            const float len2 = crease.LengthSquared();
            slid = len2 > 1e-12f ? crease * (Dot(remaining, crease) / len2) : Vec3{};
            break;
        }
        // A third surface closes the crease too: a corner, nowhere left to go.
        for (int i = 0; i < planeCount; ++i) {
            if (Dot(slid, planes[i]) < -minClosing) slid = Vec3{};
        }
        // Never slide back against the intended motion.
        remaining = Dot(slid, displacement) > 0 ? slid : Vec3{};
    }

    PositionNode& node = Node();
    node.SetPosition(node.Position() + offset);
    collision.Refresh(self);
    const float dt = Time::DeltaTime();
    _velocity = dt > 0 ? offset / dt : Vec3{};
    return _flags;
}

}  // namespace engine
