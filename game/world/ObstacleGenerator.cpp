/*
 * Keeps a pool of obstacles and places them on segments according to a pattern. Initialize must
 * come first, as it makes one instance of each template and learns the kinds from it; Prewarm then
 * grows the pool to what the patterns can need at once. CreateObstacles goes cell by cell, takes a
 * free instance or makes one, and sets it on the ground. Freeing only switches an instance off,
 * which makes it available again.
 */
#include "game/world/ObstacleGenerator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/world/LevelData.h"
#include "game/world/Obstacle.h"
#include "game/world/PlatformSegment.h"

#include <algorithm>
#include <cmath>

namespace game {

// The same test as Obstacle::CanSpawnAt, on the lists copied from the first instance, so a
// template can be judged without one at hand. The two must change together, or a template could be
// picked whose instances refuse the tile.
bool ObstacleGenerator::TemplateInfo::CanSpawnAt(EPlatformTypes platformType, int lane) const {
    if (std::find(avoidPlatformTypes.begin(), avoidPlatformTypes.end(), platformType) != avoidPlatformTypes.end()) {
        return false;
    }
    return std::find(lanesToAvoid.begin(), lanesToAvoid.end(), lane + 1) == lanesToAvoid.end();
}

Obstacle* ObstacleGenerator::MakeInstance(const std::string& templateName) {
    engine::SceneObject* instance = engine::Templates::Instantiate(templateName, &Owner());
    if (!instance) return nullptr;
    Obstacle* obstacle = instance->GetComponent<Obstacle>();
    if (!obstacle) {
        engine::Log::Error("ObstacleGenerator: template \"{}\" has no Obstacle on its root", templateName);
        return nullptr;
    }
    _obstaclePool.emplace_back(obstacle);
    // Instances live as long as the generator (nothing is destroyed during a run), so the
    // buckets keep plain pointers.
    if (IsKnownObstacleType(obstacle->EType())) {
        // An instance of an unknown type gets no bucket, so GetFreeObstacle will not find it
        // there.
        _poolByType[static_cast<size_t>(obstacle->EType())].push_back(obstacle);
    }
    return obstacle;
}

void ObstacleGenerator::Initialize() {
    _obstaclePool.clear();
    _activeObstacles.clear();
    _templates.clear();
    for (auto& bucket : _poolByType) bucket.clear();
    for (const std::string& name : _obstacleTemplateList) {
        const Obstacle* first = MakeInstance(name);
        if (!first) continue;
        // The count starts at 1 for the instance just made. Templates that fail to give an
        // obstacle are left out, so they are not tried again later.
        _templates.push_back({name, first->EType(), first->_avoidPlatformTypes, first->_lanesToAvoid, 1});
    }
    _templateCandidates.reserve(_templates.size());
}

// Finds, for each type, the most that a single pattern can place, and multiplies it by the
// segments on the track: 4 in the fullest pattern and 8 segments make 32. Each template of that
// type gets the full number. Rows beyond tileRows are left out because no segment has tiles for
// them.
void ObstacleGenerator::Prewarm(const LevelData& levelData, int segmentsOnTrack, int tileRows) {
    std::array<int, kObstacleTypeCount> most{};
    for (const ObstacleData& pattern : levelData.Levels) {
        std::array<int, kObstacleTypeCount> count{};
        int filled = 0;
        const int rows = std::min(pattern.Data.Rows(), tileRows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < pattern.Data.Columns(); ++c) {
                const std::optional<EObstacleTypes> type = ParseObstacleType(pattern.Data.At(r, c).PatternID);
                if (!type) continue;
                ++filled;
                if (IsKnownObstacleType(*type)) ++count[static_cast<size_t>(*type)];
            }
        }
        // Any filled cell may fall back to the default type, so its need is the count of all
        // filled cells: 3 of its own and 5 others make 8.
        if (IsKnownObstacleType(_defaultObstacleType)) count[static_cast<size_t>(_defaultObstacleType)] = filled;
        for (size_t t = 0; t < most.size(); ++t) most[t] = std::max(most[t], count[t]);
    }
    for (TemplateInfo& t : _templates) {
        if (!IsKnownObstacleType(t.type)) continue;
        const int wanted = most[static_cast<size_t>(t.type)] * segmentsOnTrack;
        while (t.instances < wanted && MakeInstance(t.name)) ++t.instances;
    }
    // Each instance is switched on and off once now: what an object sets up the first time it is
    // active (its colliders' places in the collision world) is then never set up during play.
    for (const auto& ref : _obstaclePool) {
        // Only free instances are switched, since switching off one in use would take it from the
        // track.
        if (Obstacle* o = ref.Get(); o && o->IsFree()) {
            o->Enable(true);
            o->Enable(false);
        }
    }
    // Room for the whole pool, so placing allocates nothing here until the pool outgrows its
    // prewarmed size.
    _activeObstacles.reserve(_obstaclePool.size());
    size_t largest = 0;
    for (const auto& bucket : _poolByType) largest = std::max(largest, bucket.size());
    _candidates.reserve(largest);
}

void ObstacleGenerator::CreateObstacles(const CellGrid& data, PlatformSegment& atPlatform) {
    // The smaller of pattern and segment counts: a pattern of 12 rows on a segment of 8 loses its
    // last 4.
    const int rows = std::min(data.Rows(), atPlatform.TileCountZ());
    const int columns = std::min(data.Columns(), kPatternColumns);
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            const std::string& id = data.At(z, x).PatternID;
            if (id == kEmptyPatternId || !atPlatform.IsTileFree(x, z)) continue;
            const std::optional<EObstacleTypes> type = ParseObstacleType(id);
            if (!type) continue;
            if (engine::SceneObject* obstacle = GetObstacle(*type, atPlatform.EType, x)) {
                SetObstaclePosAndAngle(*obstacle, atPlatform.GetTilePosition(x, z));
            }
        }
    }
}

engine::SceneObject* ObstacleGenerator::GetObstacle(EObstacleTypes eType, EPlatformTypes ePlatformType, int lane) {
    // The default type may be barred from the tile as well; GetFreeObstacle then returns null and
    // the tile stays empty.
    if (!DoesObstacleExist(eType, ePlatformType, lane)) eType = _defaultObstacleType;
    Obstacle* obstacle = GetFreeObstacle(eType, ePlatformType, lane);
    return obstacle ? &obstacle->Owner() : nullptr;
}

// Asks the templates, not the pool, so a type whose instances are all in use still exists and is
// not replaced by the default.
bool ObstacleGenerator::DoesObstacleExist(EObstacleTypes eType, EPlatformTypes ePlatformType, int lane) const {
    return std::any_of(_templates.begin(), _templates.end(), [&](const TemplateInfo& t) {
        return t.type == eType && t.CanSpawnAt(ePlatformType, lane);
    });
}

ObstacleGenerator::TemplateInfo* ObstacleGenerator::GetObstacleTemplate(EObstacleTypes eType,
                                                                         EPlatformTypes ePlatformType, int lane) {
    _templateCandidates.clear();
    for (TemplateInfo& t : _templates) {
        // These pointers lead into _templates, so that list must not grow or shrink while they are
        // in use.
        if (t.type == eType && t.CanSpawnAt(ePlatformType, lane)) _templateCandidates.push_back(&t);
    }
    if (_templateCandidates.empty()) return nullptr;
    return _templateCandidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_templateCandidates.size())))];
}

Obstacle* ObstacleGenerator::GetFreeObstacle(EObstacleTypes eType, EPlatformTypes ePlatformType, int lane) {
    _candidates.clear();
    if (IsKnownObstacleType(eType)) {
        for (Obstacle* o : _poolByType[static_cast<size_t>(eType)]) {
            if (o->IsFree() && o->CanSpawnAt(ePlatformType, lane)) _candidates.push_back(o);
        }
    }
    Obstacle* chosen = nullptr;
    if (!_candidates.empty()) {
        // Each free instance has the same chance, so templates of one type are weighted by their
        // free instances: 3 of one and 1 of another give 3 in 4.
        chosen = _candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_candidates.size())))];
    } else {
        // Reached when no free instance may stand here. The pool grows by one and keeps it for
        // later use.
        TemplateInfo* t = GetObstacleTemplate(eType, ePlatformType, lane);
        if (!t) return nullptr;
        chosen = MakeInstance(t->name);
        if (!chosen) return nullptr;
        ++t->instances;
    }
    // Being active is what marks an instance as taken, so this must happen before the next
    // request, or the same one could be handed out twice.
    chosen->Enable(true);
    _activeObstacles.emplace_back(chosen);
    return chosen;
}

void ObstacleGenerator::SetObstaclePosAndAngle(engine::SceneObject& obstacle, engine::Vec3 tilePosition) {
    engine::RaycastHit hit;
    const engine::Vec3 from = tilePosition + engine::Vec3{0, kRayStartAbove, 0};
    if (!engine::Physics::Raycast(from, {0, -1, 0}, kRayLength, hit, _groundLayerMask, engine::TriggerMode::Ignore)) {
        return;
    }
    // The tilt about x that turns "up" into the ground's normal: none on level ground.
    const float angle = std::atan2(hit.normal.z, hit.normal.y) * engine::kRadToDeg;
    // A ground normal of (0, 0.8, 0.6) gives about 36.9 degrees. A sideways slope is not followed,
    // as the normal's x is left out.
    obstacle.Node().SetPosition(hit.point);
    obstacle.Node().SetRotation(engine::Quat::AngleAxis(angle, engine::Vec3::Right()));
}

template <typename Match>
void ObstacleGenerator::FreeWhere(Match match) {
    // Compacts in place: the placed list keeps its order and nothing is allocated.
    size_t keep = 0;
    for (size_t i = 0; i < _activeObstacles.size(); ++i) {
        Obstacle* o = _activeObstacles[i].Get();
        if (o && match(o->Node().Position().z)) {
            o->Enable(false);
            continue;
        }
        // Entries whose object is gone are dropped as well. With A, B, C placed and B freed, C
        // moves to index 1 and the list is cut to 2.
        if (o) _activeObstacles[keep++] = _activeObstacles[i];
    }
    _activeObstacles.resize(keep);
}

// The line itself counts as behind: an obstacle exactly at deletePointZ is freed.
void ObstacleGenerator::DeleteObstacleCheck(float deletePointZ) {
    FreeWhere([deletePointZ](float z) { return z <= deletePointZ; });
}

void ObstacleGenerator::DeleteObstacleAround(engine::Vec3 position, float radius) {
    engine::Log::Info("DeleteObstacle");
    // Measured along z alone, so every lane is cleared. Around z 100 with radius 10, an obstacle
    // at 90.5 goes, while those exactly at 90 and 110 stay.
    FreeWhere([&](float z) { return position.z - radius < z && z < position.z + radius; });
}

}  // namespace game
