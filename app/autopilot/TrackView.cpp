#include "app/autopilot/TrackView.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/world/PowerUpType.h"
#include "scenes/world/WorldTuning.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Physics;
using engine::TriggerMode;
using engine::Vec3;

namespace {

constexpr engine::LayerMask kCollectableMask = engine::LayerMask::Of(scenes::kCollectableLayer);
// Room for every collider in view at once; more only grows the buffer once.
constexpr size_t kHitCapacity = 128;
// Half the width of the look: the lanes and what reaches into the outer ones.
constexpr float kHalfWidth = scenes::kLaneSize + 1.2f;
// The look reaches this high above the ground, above every obstacle a runner can touch.
constexpr float kObstacleViewHeight = 5.5f;
// Collectables are looked for around the runner's waist: a jump reaches three units higher.
constexpr float kCollectableBelow = 1.0f;
constexpr float kCollectableAbove = 4.5f;
// A vehicle's measured speed follows its latest frames, smoothed.
constexpr float kSpeedSmoothing = 0.5f;
// Obstacles this far behind and ahead of a scooter pickup are in the way of its lift-off.
constexpr float kScooterRiskBehind = 4.0f;
constexpr float kScooterRiskAhead = 8.0f;
// A pickup is collected within this reach of the runner's probe: the pickup's sphere and the
// collector's (0.8 and 0.7) less the probe's radius, with a margin.
constexpr float kPickupReach = 1.1f;
// Feet this much higher than the pickup's centre (its sphere and the collector's, 1.5 across,
// less the collector's height above the feet, 1, and the probe's height and reach, 0.5 and
// 0.6, with a margin) pass over it.
constexpr float kPickupAbove = 0.5f;
// A vehicle not seen for this long is forgotten.
constexpr double kMoverMemory = 1.0;

struct Bounds {
    Vec3 min;
    Vec3 max;
};

// World-space bounds of a collider: a box's eight corners as its node turns them; other shapes
// (not used for obstacles) as a unit box at their node.
Bounds BoundsOf(const engine::Collider& collider) {
    const engine::PositionNode& node = collider.Node();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        const Vec3 c = box->Center();
        const Vec3 h = box->Size() * 0.5f;
        Bounds b{Vec3{1e30f, 1e30f, 1e30f}, Vec3{-1e30f, -1e30f, -1e30f}};
        for (int i = 0; i < 8; ++i) {
            const Vec3 local{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)};
            const Vec3 p = node.TransformPoint(local);
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
        }
        return b;
    }
    const Vec3 p = node.TransformPoint(collider.Center());
    return {p - Vec3{0.5f, 0.5f, 0.5f}, p + Vec3{0.5f, 0.5f, 0.5f}};
}

}  // namespace

TrackView::TrackView() {
    _hits.reserve(kHitCapacity);
    _scooterZ.fill(kNone);
}

float TrackView::LaneX(int lane) { return static_cast<float>(lane - 1) * scenes::kLaneSize; }

int TrackView::NearestLane(float x) {
    const int lane = static_cast<int>(std::lround(x / scenes::kLaneSize)) + 1;
    return std::clamp(lane, 0, kLaneCount - 1);
}

void TrackView::LookDown(Vec3 feet) {
    engine::RaycastHit hit;
    if (Physics::Raycast(feet + Vec3{0, 0.5f, 0}, Vec3{0, -1, 0}, 200.0f, hit, scenes::kGroundMask, TriggerMode::Ignore)) {
        _groundY = hit.point.y;
        _hasGround = true;
    } else if (!_hasGround) {
        _groundY = feet.y;
    }
}

void TrackView::Look(Vec3 feet, float ahead, double time) {
    for (LaneView& lane : _lanes) {
        lane.hazardCount = 0;
        lane.collectableCount = 0;
    }
    _boxCount = 0;
    _scooterZ.fill(kNone);
    LookForHazards(feet, ahead, time);
    LookForCollectables(feet, ahead);
}

void TrackView::LookForHazards(Vec3 feet, float ahead, double time) {
    const float length = ahead + kBehind;
    const Vec3 center{0, _groundY + kObstacleViewHeight * 0.5f, feet.z - kBehind + length * 0.5f};
    const Vec3 half{kHalfWidth, kObstacleViewHeight * 0.5f, length * 0.5f};
    Physics::OverlapBox(center, half, engine::Quat::Identity(), _hits, scenes::kObstacleMask, TriggerMode::Collide);
    for (engine::Collider* collider : _hits) {
        const Bounds b = BoundsOf(*collider);
        // Obstacles stand on the ground under them; the track may not be level with the runner's
        // ground everywhere, so heights count from the obstacle's own foot when it is near it.
        const float ground = b.min.y - _groundY < kJumpableHeight ? b.min.y : _groundY;
        const float bottom = b.min.y - ground;
        if (bottom > kOverheadHeight) continue;
        Hazard h;
        h.nearZ = b.min.z - feet.z;
        h.farZ = b.max.z - feet.z;
        h.top = b.max.y - ground;
        h.kind = collider->IsTrigger()          ? HazardKind::Slide
                 : h.top <= kJumpableHeight ? HazardKind::Jump
                                            : HazardKind::Block;
        float measured = 0;
        if (collider->Owner().CompareTag("MovingObstacle")) {
            measured = std::max(MeasureApproach(*collider, b.min.z, time), 0.0f);
            h.approach = std::max(measured, kVehicleSpeed);
        }
        if (_boxCount < kMaxBoxes) {
            ObstacleBox& box = _boxes[static_cast<size_t>(_boxCount++)];
            box.min = {b.min.x, b.min.y - _groundY, h.nearZ};
            box.max = {b.max.x, b.max.y - _groundY, h.farZ};
            box.trigger = collider->IsTrigger();
            box.avoidable = false;
            box.approachMin = measured;
            box.approachMax = h.approach;
        }
        for (int i = 0; i < kLaneCount; ++i) {
            const float x = LaneX(i);
            if (b.max.x < x - kLaneReach || b.min.x > x + kLaneReach) continue;
            AddHazard(_lanes[static_cast<size_t>(i)], h);
        }
    }
}

void TrackView::AddHazard(LaneView& lane, const Hazard& h) {
    // Kept in order of the near face; when full, the farthest goes.
    int at = lane.hazardCount;
    while (at > 0 && lane.hazards[static_cast<size_t>(at - 1)].nearZ > h.nearZ) --at;
    if (at >= LaneView::kMaxHazards) return;
    const int last = std::min(lane.hazardCount, LaneView::kMaxHazards - 1);
    for (int j = last; j > at; --j) lane.hazards[static_cast<size_t>(j)] = lane.hazards[static_cast<size_t>(j - 1)];
    lane.hazards[static_cast<size_t>(at)] = h;
    lane.hazardCount = std::min(lane.hazardCount + 1, LaneView::kMaxHazards);
}

void TrackView::LookForCollectables(Vec3 feet, float ahead) {
    const float waist = feet.y + scenes::kCollectorHeight;
    const float low = std::min(waist, _groundY + scenes::kCollectorHeight) - kCollectableBelow;
    const float high = waist + kCollectableAbove;
    const float length = ahead + kBehind;
    const Vec3 center{0, (low + high) * 0.5f, feet.z - kBehind + length * 0.5f};
    const Vec3 half{kHalfWidth, (high - low) * 0.5f, length * 0.5f};
    Physics::OverlapBox(center, half, engine::Quat::Identity(), _hits, kCollectableMask, TriggerMode::Collide);
    for (engine::Collider* collider : _hits) {
        const engine::SceneObject& owner = collider->Owner();
        const bool isPickup = owner.CompareTag("PowerUp");
        if (!isPickup && !owner.CompareTag("Coin")) continue;  // the runner's own collectors
        const Vec3 p = collider->Node().TransformPoint(collider->Center());
        if (isPickup && AvoidRiskyScooter(owner, p, feet)) continue;
        const int laneIndex = NearestLane(p.x);
        if (std::fabs(p.x - LaneX(laneIndex)) > scenes::kLaneSize * 0.4f) continue;  // between lanes
        LaneView& lane = _lanes[static_cast<size_t>(laneIndex)];
        const Collectable c{p.z - feet.z, p.y - _groundY, isPickup};
        int at = lane.collectableCount;
        while (at > 0 && lane.collectables[static_cast<size_t>(at - 1)].z > c.z) --at;
        if (at >= LaneView::kMaxCollectables) continue;
        const int last = std::min(lane.collectableCount, LaneView::kMaxCollectables - 1);
        for (int j = last; j > at; --j) {
            lane.collectables[static_cast<size_t>(j)] = lane.collectables[static_cast<size_t>(j - 1)];
        }
        lane.collectables[static_cast<size_t>(at)] = c;
        lane.collectableCount = std::min(lane.collectableCount + 1, LaneView::kMaxCollectables);
    }
}

bool TrackView::AvoidRiskyScooter(const engine::SceneObject& pickup, Vec3 at, Vec3 feet) {
    const auto* type = pickup.GetComponent<game::PowerUpType>();
    if (!type || type->Type != game::EPowerUpType::Scooter || _boxCount >= kMaxBoxes) return false;

    // The scooter lifts the runner off and takes it to the middle lane at once: an obstacle
    // there (or in the pickup's own lane) just beyond the pickup is flown into.
    const float z = at.z - feet.z;
    const float middle = LaneX(1);
    bool risky = false;
    for (int i = 0; i < _boxCount && !risky; ++i) {
        const ObstacleBox& b = _boxes[static_cast<size_t>(i)];
        const bool inWay = (b.min.x < middle + kLaneReach && b.max.x > middle - kLaneReach) ||
                           (b.min.x < at.x + kLaneReach && b.max.x > at.x - kLaneReach);
        risky = inWay && b.max.z > z - kScooterRiskBehind && b.min.z < z + kScooterRiskAhead;
    }
    const int lane = NearestLane(at.x);
    if (!risky) {
        _scooterZ[static_cast<size_t>(lane)] = std::min(_scooterZ[static_cast<size_t>(lane)], z);
        return false;
    }
    // Taken as an obstacle: the runner's probe stays clear of where the pickup collector would
    // reach it. A jump over it leaves it too: the collector rides a unit above the feet, level
    // with the pickup when running.
    ObstacleBox& box = _boxes[static_cast<size_t>(_boxCount++)];
    box.min = {at.x - kPickupReach, 0, z - kPickupReach};
    box.max = {at.x + kPickupReach, at.y - _groundY + kPickupAbove, z + kPickupReach};
    box.trigger = false;
    box.avoidable = true;
    box.approachMin = box.approachMax = 0;
    // And a lane to keep out of, as far as the lanes go.
    Hazard h;
    h.nearZ = box.min.z;
    h.farZ = box.max.z;
    h.top = box.max.y;
    h.kind = HazardKind::Block;
    AddHazard(_lanes[static_cast<size_t>(lane)], h);
    return true;
}

float TrackView::MeasureApproach(const engine::Collider& collider, float z, double time) {
    const int id = collider.InstanceId();
    Mover* slot = nullptr;
    Mover* oldest = &_movers[0];
    for (Mover& m : _movers) {
        if (m.id == id) {
            slot = &m;
            break;
        }
        if (m.time < oldest->time) oldest = &m;
    }
    if (!slot || time - slot->time > kMoverMemory) {
        if (!slot) slot = oldest;
        *slot = Mover{id, z, time, 0};
        return 0;
    }
    const double dt = time - slot->time;
    if (dt > 0) {
        const float measured = static_cast<float>((slot->z - z) / dt);
        slot->speed += (measured - slot->speed) * kSpeedSmoothing;
        slot->z = z;
        slot->time = time;
    }
    return slot->speed;
}

}  // namespace app
