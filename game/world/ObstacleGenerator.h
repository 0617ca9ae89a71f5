#pragma once
// Pools pattern obstacles by type and lays patterns on segments.
//
// A pattern is laid row by row from the segment's near end, as far as both the pattern and the
// segment's tile rows reach: empty cells and tiles that something already stands on are skipped;
// a type that no template may place on that lane and segment type becomes the default type, and a
// cell that neither can fill stays empty. Each obstacle stands on the ground found under its tile.
// Obstacles behind the clean-up line (and, at a revive, around the runner) return to the pool.
//
// Templates are engine templates named in `_obstacleTemplateList`; one instance of each is made at
// initialization, and more only when no free instance of a fitting type exists, so the pool grows
// to the most obstacles of a kind on the track at once and no further. Prewarm makes those
// instances up front from the level data, so that laying patterns never instantiates during play.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/util/Math.h"
#include "game/world/EObstacleTypes.h"
#include "game/world/EPlatformTypes.h"
#include "game/world/Obstacle.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class CellGrid;
struct LevelData;
class PlatformSegment;

class ObstacleGenerator : public engine::Component {
public:
    // The placement ray starts this far above the tile and reaches this far down.
    static constexpr float kRayStartAbove = 3.0f;
    static constexpr float kRayLength = 100.0f;

    // --- Scene values --------------------------------------------------------------------------
    engine::LayerMask _groundLayerMask;
    // Names of the obstacle templates (engine::Templates); several may share a type.
    std::vector<std::string> _obstacleTemplateList;
    EObstacleTypes _defaultObstacleType = EObstacleTypes::Jump1x1;

    // One instance of every template, in template order.
    void Initialize();
    // Makes enough instances of every template for `segmentsOnTrack` segments that each carry
    // the pattern with the most obstacles of its type (cells that may become the default type
    // count for the default type too). Only a pattern's first `tileRows` rows count, the most a
    // segment lays: a file of long patterns makes no instance that is never placed.
    void Prewarm(const LevelData& levelData, int segmentsOnTrack, int tileRows);
    // Lays one pattern on one segment.
    void CreateObstacles(const CellGrid& obstacleGenerationData, PlatformSegment& atPlatform);
    // A placed obstacle for the cell, or null.
    engine::SceneObject* GetObstacle(EObstacleTypes eType, EPlatformTypes ePlatformType, int lane);
    // Some template of that type may stand there.
    bool DoesObstacleExist(EObstacleTypes eType, EPlatformTypes ePlatformType, int lane) const;
    // A free pooled instance that fits, else a new one from a fitting template; activated and
    // counted as placed. Null when no template fits.
    Obstacle* GetFreeObstacle(EObstacleTypes eType, EPlatformTypes ePlatformType, int lane);
    // Stands the obstacle on the ground under the tile, turned with the ground's slope about x;
    // with no ground there it stays where it is.
    void SetObstaclePosAndAngle(engine::SceneObject& obstacle, engine::Vec3 tilePosition);
    // Frees every placed obstacle at or behind `deletePointZ`.
    void DeleteObstacleCheck(float deletePointZ);
    // Frees every placed obstacle whose z lies strictly within `radius` of the position's z.
    void DeleteObstacleAround(engine::Vec3 position, float radius);

    const std::vector<engine::Ref<Obstacle>>& ObstaclePool() const { return _obstaclePool; }
    const std::vector<engine::Ref<Obstacle>>& ActiveObstacles() const { return _activeObstacles; }

private:
    // What a template places, read from its first instance.
    struct TemplateInfo {
        std::string name;
        EObstacleTypes type = EObstacleTypes::Jump1x1;
        Obstacle::List<EPlatformTypes> avoidPlatformTypes;
        Obstacle::List<int> lanesToAvoid;
        int instances = 0;
        bool CanSpawnAt(EPlatformTypes platformType, int lane) const;
    };

    TemplateInfo* GetObstacleTemplate(EObstacleTypes eType, EPlatformTypes ePlatformType, int lane);
    Obstacle* MakeInstance(const std::string& templateName);
    template <typename Match>
    void FreeWhere(Match match);

    std::vector<TemplateInfo> _templates;
    std::vector<engine::Ref<Obstacle>> _obstaclePool;
    // The pool by type, so that a free instance is found among its own kind.
    std::array<std::vector<Obstacle*>, kObstacleTypeCount> _poolByType;
    std::vector<engine::Ref<Obstacle>> _activeObstacles;
    std::vector<Obstacle*> _candidates;
    std::vector<TemplateInfo*> _templateCandidates;
};

}  // namespace game
