#pragma once
// One piece of track: the component on the root of every segment template.
//
// A segment knows its length (from its start point to its end point), its grid of obstacle tiles
// (three lanes by a number of rows, on which patterns are laid), the obstacles built into it
// (parked and driving vehicles, barriers), its brand holders, and the vehicles among its obstacles,
// which it starts when the runner reaches it. The root sits at the segment's near end. Instances
// are pooled by the platform generator; `IsFree` marks the ones waiting in the pool.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/util/Math.h"
#include "game/world/EPlatformTypes.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class BrandingHolders;
class MovingObstacle;

class PlatformSegment : public engine::Component {
public:
    bool IsFree = true;
    // --- Template values ---------------------------------------------------------------------
    bool DontSpawnObstacles = false;  // no pattern is laid on this segment
    EPlatformTypes EType = EPlatformTypes::Station;
    EPlatformSections ESection = EPlatformSections::Loop;
    // The near end (its z and height are the tiles' reference) and the far end (the next segment
    // is placed there).
    engine::Ref<engine::SceneObject> StartPoint;
    engine::Ref<engine::SceneObject> EndPoint;
    int _tileCountZ = 8;
    float _laneSize = 2.2f;
    float _tileSpacing = 0.1f;
    engine::Vec3 _tileSize{1.95f, 0.5f, 2.0f};  // only z sets the row pitch
    engine::Vec3 _tileStartOffset{0, 0, 6.44f};
    // Obstacles built into the segment, switched on and off with it.
    std::vector<engine::Ref<engine::SceneObject>> _attachedObstacles;

    // Found at initialization; null on segments that show no brand artwork.
    BrandingHolders* GetBrandingHolders() const;

    int TileCountZ() const { return _tileCountZ; }
    float TileSizeZ() const { return _tileSize.z + _tileSpacing; }
    float LaneSize() const { return _laneSize; }
    // The segment's length: from the start point to the end point along z.
    float Size() const;

    // Keeps the ground layers (for the tile test) and finds the brand holders and the vehicles.
    void Initialize(engine::LayerMask groundLayerMask);
    // The segment and each of its attached obstacles on or off.
    void Enable(bool isEnable);
    void EnableAttachedObstacles(bool isEnable);
    void DisableAttachedObstacles() { EnableAttachedObstacles(false); }

    // The centre of tile (lane, row) on the ground: lanes across x (the segment's own x is not
    // added), rows along z from the start point.
    engine::Vec3 GetTilePosition(int xPoint, int zPoint) const;
    // No collider outside the ground layers in the 1 x 1 x 1 box one unit above the tile centre.
    bool IsTileFree(int xPoint, int zPoint) const;
    bool CanShowBranding() const { return GetBrandingHolders() != nullptr; }

    // The runner reached the segment: every vehicle drives.
    void OnViewEnter();
    void Rewind();
    void Resume();
    void StopMovingObstacles();

    const std::vector<engine::Ref<MovingObstacle>>& MovingObstacles() const { return _movingObstacleList; }

    // The section this instance serves in the pool. It is its own section, except for an instance
    // made from another section's template because its type has no template for the section asked
    // for: that instance is handed out again for the same request, which keeps the pool bounded.
    EPlatformSections PoolSection() const { return _poolSection; }
    void SetPoolSection(EPlatformSections section) { _poolSection = section; }

private:
    engine::LayerMask _groundLayerMask;
    engine::Ref<BrandingHolders> _brandingHolders;
    std::vector<engine::Ref<MovingObstacle>> _movingObstacleList;
    EPlatformSections _poolSection = EPlatformSections::Loop;
};

}  // namespace game
