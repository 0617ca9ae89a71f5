#pragma once
// Proves that obstacle patterns leave the runner a way through.
//
// The checker lays a pattern on a segment the way the game does (rows beyond the segment's tile
// rows dropped, occupied tiles skipped, types that cannot stand on a lane or segment type replaced
// by the default type or left out) and then walks the runner through it, physics step by physics
// step, with the runner's own motion rules: lane switches that close 40 % of the remaining
// distance per step and snap within 0.1, jumps with the take-off speed of the jump height under
// the speed's gravity, slides that ignore trigger volumes for their duration, a mid-air slide that
// drops fast and starts on landing, swipes that are refused in the direction of a running switch,
// and an input pause after every swipe. Moving vehicles drive at the runner from the moment it
// enters the segment.
//
// A walk succeeds when some sequence of swipes takes the runner from the segment's near end,
// running in a given lane, to its far end without a single probe touching an obstacle (no
// stumble, no death), grounded, in a lane and free to swipe again: exactly the state every walk
// starts from, so walks of consecutive segments chain into a way through the whole track. Every
// pattern is walked on every segment template it can be laid on, from each of the three lanes, at
// every speed the runner reaches (the start speed in difficulty steps up to the top speed).
//
// The check is exact for the rules above and conservative where the game's timing is finer than
// a physics step: probes are grown by a margin, a swipe waits one step longer than its input pause,
// a slide ends one step early and vehicles are lengthened by the distance they cover in a frame
// and a step. It does not model stumbles (a way through may not touch anything) or speed changes
// within one segment. Its steps are the runner's shared step model (RunnerStep.h), which the
// autopilot plans with too.
//
// Coordinates are segment space: x across the track (lane l at (l - 1) x lane size), y up from
// the ground, z along the track from the segment's StartPoint.

#include "engine/util/Math.h"
#include "game/world/EObstacleTypes.h"
#include "game/world/EPlatformTypes.h"
#include "game/world/LevelData.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

struct CheckBox {
    engine::Vec3 Min;
    engine::Vec3 Max;
    bool IsTrigger = false;  // a volume that a slide avoids

    CheckBox Translated(engine::Vec3 by) const { return {Min + by, Max + by, IsTrigger}; }
    bool Overlaps(const CheckBox& o) const;
};

// The runner's motion rules and tuning, as the runner component has them.
struct RunnerMotion {
    float LaneSize = 2.2f;
    float LaneSwitchSpeed = 20;
    float Gravity = -20;
    float GravityAtMaxSpeed = -80;
    float MoveSpeed = 10;
    float MaxMoveSpeed = 25;
    float SpeedStep = 0.5f;        // one difficulty step
    float JumpHeight = 2;
    float SlideDuration = 2;
    float CollisionCheckRadius = 0.5f;
    float InputDelay = 0.1f;       // input pause after a swipe; twice as long after a swipe down
    float PhysicsStep = 0.02f;

    // The gravity at `speed`: linear from the start speed's to the top speed's, clamped.
    float GravityAt(float speed) const;
    // Every speed the runner runs at: the start speed, then one difficulty step at a time.
    std::vector<float> Speeds() const;
};

// A segment's tile grid (the segment component's defaults).
struct TileGrid {
    int TileCountZ = 8;
    float LaneSize = 2.2f;
    float TileSpacing = 0.1f;
    engine::Vec3 TileSize{1.95f, 0.5f, 2.0f};
    engine::Vec3 TileStartOffset{0, 0, 6.44f};

    engine::Vec3 TilePosition(int lane, int row) const;
    // The box that decides whether a tile is free: one unit above the tile centre, 1 x 1 x 1.
    CheckBox FreeTestBox(int lane, int row) const;
};

// One obstacle template: where it may stand and its colliders, relative to the ground point it
// is placed on.
struct ObstacleShape {
    std::string Name;
    EObstacleTypes Type = EObstacleTypes::Jump1x1;
    std::vector<int> LanesToAvoid;  // numbered from 1
    std::vector<EPlatformTypes> AvoidPlatformTypes;
    std::vector<CheckBox> Boxes;

    bool CanSpawnAt(EPlatformTypes platformType, int lane) const;
};

// A vehicle built into a segment: parked where `Boxes` are until the runner enters the segment,
// then driving along z to `TargetZ` (its position's z at the end) over `DriveSeconds`.
struct VehicleShape {
    std::vector<CheckBox> Boxes;
    float StartZ = 0;  // the vehicle's own z when parked
    float TargetZ = -15;
    float DriveSeconds = 4;
};

struct SegmentShape {
    std::string Name;
    EPlatformTypes Type = EPlatformTypes::Station;
    bool DontSpawnObstacles = false;
    float Length = 30;
    std::vector<CheckBox> Fixed;  // attached obstacles that stand still
    std::vector<VehicleShape> Vehicles;
};

struct PatternCheckSetup {
    RunnerMotion Runner;
    TileGrid Grid;
    std::vector<ObstacleShape> Obstacles;
    EObstacleTypes DefaultType = EObstacleTypes::Jump1x1;
    std::vector<SegmentShape> Segments;
    float ProbeMargin = 0.05f;     // added to every probe radius
    float TimingSlack = 0.05f;     // seconds of vehicle travel added at both ends of a vehicle
};

// Where a walk fails.
struct PatternProblem {
    int Pattern = -1;              // index in Levels; -1 for a segment walked without a pattern
    std::string PatternName;
    std::string Segment;
    float Speed = 0;
    int EntryLane = 0;
    int Row = 0;               // the first tile row that no way gets past
    bool CannotSettle = false; // every row is passed, but no way ends settled at the far end

    std::string Describe() const;
};

// A swipe of a way through: at which physics step of the walk it is applied (step 0 moves the
// runner from the segment's near end).
struct WaySwipe {
    enum class Kind { Left, Right, Up, Down };
    int Step = 0;
    Kind Swipe = Kind::Up;
};

class PatternChecker {
public:
    explicit PatternChecker(PatternCheckSetup setup);

    const PatternCheckSetup& Setup() const { return _setup; }

    // The colliders the game lays for `pattern` on `segment` (nothing on a segment that takes no
    // pattern), after the placement rules.
    void Lay(const ObstacleData& pattern, const SegmentShape& segment, std::vector<CheckBox>& out) const;

    // The first problem of a pattern over every segment, speed and entry lane, or nothing.
    std::optional<PatternProblem> CheckPattern(const ObstacleData& pattern, int index) const;
    // Every pattern's first problem, in pattern order.
    std::vector<PatternProblem> CheckAll(const LevelData& levelData) const;
    // The segments on their own, with nothing laid on them.
    std::vector<PatternProblem> CheckSegments() const;
    // A sentence for each pattern with rows beyond a segment's tile rows, which are never laid
    // ("Levels[3] \"Long\": rows 8 to 11 are never laid (a segment has 8 tile rows)").
    std::vector<std::string> UnlaidRows(const LevelData& levelData) const;

    // One walk: the first impassable row (-1 when every row is passed but no way settles at the
    // far end), or nothing when there is a way through.
    std::optional<int> Walk(const std::vector<CheckBox>& laid, const SegmentShape& segment, float speed,
                            int entryLane) const;
    // The swipes of a way through, in order, or nothing when there is none.
    std::optional<std::vector<WaySwipe>> FindWay(const std::vector<CheckBox>& laid, const SegmentShape& segment,
                                                 float speed, int entryLane) const;

private:
    const ObstacleShape* ShapeFor(EObstacleTypes type, EPlatformTypes platformType, int lane) const;
    std::optional<PatternProblem> CheckOn(const std::vector<CheckBox>& laid, const SegmentShape& segment) const;
    int RowAt(float z) const;

    PatternCheckSetup _setup;
};

}  // namespace game
