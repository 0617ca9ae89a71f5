/*
 * Measures a track segment, places and tests its obstacle tiles, and passes switching and driving
 * orders on to its obstacles. Initialize must run before the rest is of use: it stores the mask
 * that IsTileFree needs and gathers the vehicles that OnViewEnter, Rewind, Resume and
 * StopMovingObstacles walk through. Enable works on the wider list of attached obstacles, of which
 * the vehicles are a part.
 */
#include "game/world/PlatformSegment.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "game/world/BrandingHolders.h"
#include "game/world/MovingObstacle.h"

#include <cmath>

namespace game {

BrandingHolders* PlatformSegment::GetBrandingHolders() const { return _brandingHolders.Get(); }

float PlatformSegment::Size() const {
    const engine::SceneObject* start = StartPoint.Get();
    const engine::SceneObject* end = EndPoint.Get();
    // A length of 0 makes the generator leave its look-ahead and delete points unmoved.
    if (!start || !end) return 0;
    return std::fabs(start->Node().Position().z - end->Node().Position().z);
}

void PlatformSegment::Initialize(engine::LayerMask groundLayerMask) {
    _groundLayerMask = groundLayerMask;
    _brandingHolders = Owner().GetComponent<BrandingHolders>();
    // Cleared first, so that a repeated call does not list a vehicle twice.
    _movingObstacleList.clear();
    for (const auto& attached : _attachedObstacles) {
        if (const engine::SceneObject* o = attached.Get()) {
            if (MovingObstacle* m = o->GetComponent<MovingObstacle>()) _movingObstacleList.emplace_back(m);
        }
    }
    _poolSection = ESection;
}

void PlatformSegment::Enable(bool isEnable) {
    // Attached obstacles are switched while the segment is off, so their hooks run once, with
    // the segment's.
    if (isEnable) {
        EnableAttachedObstacles(true);
        Owner().SetActive(true);
    } else {
        Owner().SetActive(false);
        EnableAttachedObstacles(false);
    }
}

void PlatformSegment::EnableAttachedObstacles(bool isEnable) {
    for (const auto& attached : _attachedObstacles) {
        if (engine::SceneObject* o = attached.Get()) o->SetActive(isEnable);
    }
}

engine::Vec3 PlatformSegment::GetTilePosition(int xPoint, int zPoint) const {
    const engine::SceneObject* start = StartPoint.Get();
    const engine::Vec3 s = start ? start->Node().Position() : Node().Position();
    // Lane 1 is the middle one: with the default lane size, lanes 0, 1 and 2 lie at x -2.2, 0 and
    // 2.2. With the start point at z 0, row 2 lies at 6.44 + 2 * 2.1 = 10.64.
    return {_laneSize * static_cast<float>(xPoint - 1) + _tileStartOffset.x, s.y + _tileStartOffset.y,
            s.z + _tileStartOffset.z + TileSizeZ() * static_cast<float>(zPoint)};
}

bool PlatformSegment::IsTileFree(int xPoint, int zPoint) const {
    // The box spans 0.5 to 1.5 above the tile.
    const engine::Vec3 centre = GetTilePosition(xPoint, zPoint) + engine::Vec3{0, 1, 0};
    return !engine::Physics::CheckBox(centre, {0.5f, 0.5f, 0.5f}, engine::Quat::Identity(), ~_groundLayerMask,
                                      engine::TriggerMode::Collide);
}

void PlatformSegment::OnViewEnter() {
    const engine::SceneObject* start = StartPoint.Get();
    // All vehicles get the same reference z, the segment's near end, or its own position if it has
    // no start point.
    const float z = start ? start->Node().Position().z : Node().Position().z;
    for (const auto& m : _movingObstacleList) {
        if (MovingObstacle* obstacle = m.Get()) obstacle->Move(z);
    }
}

void PlatformSegment::Rewind() {
    for (const auto& m : _movingObstacleList) {
        if (MovingObstacle* obstacle = m.Get()) obstacle->Rewind();
    }
}

void PlatformSegment::Resume() {
    for (const auto& m : _movingObstacleList) {
        if (MovingObstacle* obstacle = m.Get()) obstacle->Resume();
    }
}

void PlatformSegment::StopMovingObstacles() {
    for (const auto& m : _movingObstacleList) {
        if (MovingObstacle* obstacle = m.Get()) obstacle->Stop();
    }
}

}  // namespace game
