/*
 * Turns a pattern and a segment into collision boxes, then searches step by step for swipes that
 * carry the runner past them. Lay produces the boxes, MakeCourse cuts them into one list per
 * physics step for a given speed, and Search explores runner states over those lists through
 * StepRunner. CheckOn repeats this over speeds and lanes, and CheckPattern over the segments that
 * take obstacles. Walk and FindWay run the same search for a single speed and lane. The checker
 * itself holds just its setup, which these methods read and leave unchanged; search state lives in
 * the Search object of each call.
 */
#include "game/world/PatternChecker.h"

#include "game/world/RunnerStep.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace game {

using engine::Vec3;

// The comparisons include equality, so boxes that merely share a face count as overlapping.
bool CheckBox::Overlaps(const CheckBox& o) const {
    return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y && Min.z <= o.Max.z &&
           o.Min.z <= Max.z;
}

// Gravity is negative, so the top-speed value is the lower bound of the clamp and must not exceed
// the start value. With the defaults, speed 17.5 gives t = 0.5 and a gravity of -50. The two
// speeds must differ, since their difference is the divisor.
float RunnerMotion::GravityAt(float speed) const {
    const float t = (speed - MoveSpeed) / (MaxMoveSpeed - MoveSpeed);
    const float g = Gravity + (GravityAtMaxSpeed - Gravity) * t;
    return std::clamp(g, GravityAtMaxSpeed, Gravity);
}

// The loop stops short of the top speed, which is then appended, so it is present exactly once
// even when the steps do not land on it. The defaults give 31 speeds: 10 to 24.5 in halves, then
// 25. SpeedStep must be positive for the loop to end.
std::vector<float> RunnerMotion::Speeds() const {
    std::vector<float> speeds;
    for (float s = MoveSpeed; s < MaxMoveSpeed; s += SpeedStep) speeds.push_back(s);
    speeds.push_back(MaxMoveSpeed);
    return speeds;
}

// Lanes count from 0 with lane 1 in the middle, and rows count from the near end. With the
// defaults, lane 0 of row 7 lies at x = -2.2 and z = 6.44 + 2.1 * 7 = 21.14.
Vec3 TileGrid::TilePosition(int lane, int row) const {
    return {LaneSize * static_cast<float>(lane - 1) + TileStartOffset.x, TileStartOffset.y,
            TileStartOffset.z + (TileSize.z + TileSpacing) * static_cast<float>(row)};
}

// For lane 1, row 0 the default grid gives y from 0.5 to 1.5 and z from 5.94 to 6.94, so a box
// lower than 0.5 does not occupy the tile.
CheckBox TileGrid::FreeTestBox(int lane, int row) const {
    const Vec3 c = TilePosition(lane, row) + Vec3{0, 1, 0};
    return {c - Vec3{0.5f, 0.5f, 0.5f}, c + Vec3{0.5f, 0.5f, 0.5f}, false};
}

bool ObstacleShape::CanSpawnAt(EPlatformTypes platformType, int lane) const {
    if (std::find(AvoidPlatformTypes.begin(), AvoidPlatformTypes.end(), platformType) != AvoidPlatformTypes.end()) {
        return false;
    }
    // `lane` counts from 0 but the list counts from 1: an entry of 1 bars lane 0.
    return std::find(LanesToAvoid.begin(), LanesToAvoid.end(), lane + 1) == LanesToAvoid.end();
}

std::string PatternProblem::Describe() const {
    const std::string where = CannotSettle ? std::string("no way settles at the segment's end")
                                           : fmt::format("no way past row {}", Row);
    // A negative index marks a segment walked without a pattern, so there is no pattern to name.
    if (Pattern < 0) {
        return fmt::format("segment {} on its own: {} at speed {} from lane {}", Segment, where, Speed, EntryLane);
    }
    const std::string name = PatternName.empty() ? std::string() : fmt::format(" \"{}\"", PatternName);
    return fmt::format("Levels[{}]{} on {}: {} at speed {} from lane {}", Pattern, name, Segment, where, Speed,
                       EntryLane);
}

PatternChecker::PatternChecker(PatternCheckSetup setup) : _setup(std::move(setup)) {}

std::vector<std::string> PatternChecker::UnlaidRows(const LevelData& levelData) const {
    std::vector<std::string> out;
    const int tiles = _setup.Grid.TileCountZ;
    for (size_t i = 0; i < levelData.Levels.size(); ++i) {
        const ObstacleData& pattern = levelData.Levels[i];
        const int rows = pattern.Data.Rows();
        // Row indices count from 0, so the first row left out has the index `tiles`: 12 rows on 8
        // tiles report rows 8 to 11, and 9 rows report row 8 alone.
        if (rows <= tiles) continue;
        const std::string name = pattern.Name.empty() ? std::string() : fmt::format(" \"{}\"", pattern.Name);
        const std::string which = rows - tiles == 1 ? fmt::format("row {} is", tiles)
                                                    : fmt::format("rows {} to {} are", tiles, rows - 1);
        out.push_back(fmt::format("Levels[{}]{}: {} never laid (a segment has {} tile rows)", i, name, which, tiles));
    }
    return out;
}

// The first fitting shape wins, so the order of the setup's list decides between shapes that share
// a type. The pointer refers into `_setup` and is null when none fits.
const ObstacleShape* PatternChecker::ShapeFor(EObstacleTypes type, EPlatformTypes platformType, int lane) const {
    for (const ObstacleShape& shape : _setup.Obstacles) {
        if (shape.Type == type && shape.CanSpawnAt(platformType, lane)) return &shape;
    }
    return nullptr;
}

// Fills `out` with the pattern's boxes alone; the segment's own boxes serve here to block tiles,
// and MakeCourse adds them to the walk itself. Whatever `out` held before is dropped, also for a
// segment that takes no obstacles.
void PatternChecker::Lay(const ObstacleData& pattern, const SegmentShape& segment, std::vector<CheckBox>& out) const {
    out.clear();
    if (segment.DontSpawnObstacles) return;
    std::vector<CheckBox> occupied = segment.Fixed;
    // Vehicles block tiles where they are parked, not along the way they drive later.
    for (const VehicleShape& v : segment.Vehicles) occupied.insert(occupied.end(), v.Boxes.begin(), v.Boxes.end());
    const TileGrid& grid = _setup.Grid;
    const int rows = std::min(pattern.Data.Rows(), grid.TileCountZ);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < pattern.Data.Columns() && c < kPatternColumns; ++c) {
            const std::string& id = pattern.Data.At(r, c).PatternID;
            if (id == kEmptyPatternId) continue;
            const CheckBox test = grid.FreeTestBox(c, r);
            if (std::any_of(occupied.begin(), occupied.end(), [&](const CheckBox& b) { return b.Overlaps(test); })) {
                continue;
            }
            const std::optional<EObstacleTypes> type = ParseObstacleType(id);
            // An ID that does not parse leaves the cell empty; the default type replaces only a
            // known type that cannot stand here.
            if (!type) continue;
            const ObstacleShape* shape = ShapeFor(*type, segment.Type, c);
            if (!shape) shape = ShapeFor(_setup.DefaultType, segment.Type, c);
            if (!shape) continue;
            const Vec3 at = grid.TilePosition(c, r);
            for (const CheckBox& b : shape->Boxes) {
                // Laid boxes block later cells too, so the row and column order affects the
                // result. With the default grid, a box in the same lane at test height that
                // reaches 1.6 or more beyond its tile position keeps the next row's cell empty,
                // because that test box starts at 2.1 - 0.5.
                occupied.push_back(b.Translated(at));
                out.push_back(b.Translated(at));
            }
        }
    }
}

// A row begins half a tile before its centre and includes the gap after the tile. With the
// defaults the first starts at 5.44, so z = 10 gives 4.56 / 2.1 = 2.17, row 2. Positions before
// the first row or past the last are clamped to the nearest one.
int PatternChecker::RowAt(float z) const {
    const TileGrid& g = _setup.Grid;
    const float first = g.TileStartOffset.z - g.TileSize.z * 0.5f;
    const float pitch = g.TileSize.z + g.TileSpacing;
    const int row = static_cast<int>(std::floor((z - first) / pitch));
    return std::clamp(row, 0, g.TileCountZ - 1);
}

namespace {

// Walk's answer when every row is passed but no way ends settled.
constexpr int kCannotSettle = -1;

using Action = RunnerAction;

bool SphereHits(Vec3 centre, float radius, const std::vector<CheckBox>& near, bool ignoreTriggers) {
    const float r2 = radius * radius;
    for (const CheckBox& b : near) {
        if (ignoreTriggers && b.IsTrigger) continue;
        // Each term is the distance from the centre to the box along one axis, and 0 while the
        // centre lies within the box's extent there. Together they give the distance to the
        // nearest point of the box; just touching counts as a hit.
        const float dx = std::max({b.Min.x - centre.x, 0.0f, centre.x - b.Max.x});
        const float dy = std::max({b.Min.y - centre.y, 0.0f, centre.y - b.Max.y});
        const float dz = std::max({b.Min.z - centre.z, 0.0f, centre.z - b.Max.z});
        if (dx * dx + dy * dy + dz * dz <= r2) return true;
    }
    return false;
}

// One physics step with `action` swiped before it, as the per-step driver runs it. `z` is the
// runner's z before the step; `near` holds the obstacles within reach of this step.
bool Advance(RunnerStepState& s, Action action, const RunnerStepRules& rules, float z, const std::vector<CheckBox>& near) {
    // Adapts the step's box list to the interface StepRunner probes through. It holds a reference,
    // which suffices because the object lives only for that call.
    struct NearBoxes final : RunnerObstacles {
        const std::vector<CheckBox>& boxes;
        explicit NearBoxes(const std::vector<CheckBox>& b) : boxes(b) {}
        bool Touches(Vec3 centre, float radius, bool passTriggers) const override {
            return SphereHits(centre, radius, boxes, passTriggers);
        }
    };
    return StepRunner(s, action, rules, z, NearBoxes(near));
}

}  // namespace

namespace {

bool SameBoxes(const std::vector<CheckBox>& a, const std::vector<CheckBox>& b) {
    // Order matters and floats are compared exactly. A mismatch merely costs CheckPattern another
    // walk, while a false match would skip a course that differs.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const CheckBox& x, const CheckBox& y) {
               return x.Min == y.Min && x.Max == y.Max && x.IsTrigger == y.IsTrigger;
           });
}

// Two segments with the same pattern laid make the same walk when everything the runner meets
// is the same.
bool SameCourse(const std::vector<CheckBox>& laidA, const SegmentShape& a, const std::vector<CheckBox>& laidB,
                const SegmentShape& b) {
    // Name and platform type are left out on purpose: the type influences only what Lay places,
    // and the laid boxes are compared directly.
    if (a.Length != b.Length || !SameBoxes(laidA, laidB) || !SameBoxes(a.Fixed, b.Fixed)) return false;
    if (a.Vehicles.size() != b.Vehicles.size()) return false;
    for (size_t i = 0; i < a.Vehicles.size(); ++i) {
        const VehicleShape& va = a.Vehicles[i];
        const VehicleShape& vb = b.Vehicles[i];
        if (!SameBoxes(va.Boxes, vb.Boxes) || va.StartZ != vb.StartZ || va.TargetZ != vb.TargetZ ||
            va.DriveSeconds != vb.DriveSeconds) {
            return false;
        }
    }
    return true;
}

// The rules of one speed and the obstacles within reach of each physics step of a walk at that
// speed: shared by the walks from the three lanes.
struct Course {
    RunnerStepRules rules;
    float length = 0;
    std::vector<std::vector<CheckBox>> near;  // per step
};

Course MakeCourse(const PatternCheckSetup& setup, const std::vector<CheckBox>& laid, const SegmentShape& segment,
                  float speed) {
    const RunnerMotion& m = setup.Runner;
    Course c;
    RunnerStepRules& rules = c.rules;
    rules.StepSeconds = m.PhysicsStep;
    rules.Speed = speed;
    rules.Gravity = m.GravityAt(speed);
    // Take-off speed that peaks at JumpHeight, v = sqrt(-2 * g * h). Gravity must be negative; -20
    // with a height of 2 gives about 8.94.
    rules.JumpSpeed = std::sqrt(m.JumpHeight * -2.0f * rules.Gravity);
    rules.LaneSize = m.LaneSize;
    rules.LaneGain = m.LaneSwitchSpeed;
    rules.LaneArrival = 0.1f;
    rules.ProbeRadius = m.CollisionCheckRadius + setup.ProbeMargin;
    rules.ProbeHeight = m.CollisionCheckRadius;
    rules.SideRadius = m.CollisionCheckRadius * 0.5f + setup.ProbeMargin;
    rules.SideAhead = m.CollisionCheckRadius * 0.5f;
    // The walk's feet stand exactly on the ground.
    rules.GroundedBelow = 0;
    rules.RestHeight = 0;
    // Rounds up to whole steps. The small subtraction keeps float error from turning an exact
    // quotient into one step more: 0.1 s at 0.02 s stays 5, so SwipePause is 6, SlidePause 11 and
    // SlideSteps 99 for a slide of 2 s. The pauses are stored in 8 bits and must stay below 256
    // steps.
    const auto steps = [&](float seconds) { return static_cast<int>(std::ceil(seconds / m.PhysicsStep - 1e-4f)); };
    // The pause counts down at the start of each step; one step more than the pause itself.
    rules.SwipePause = static_cast<uint8_t>(steps(m.InputDelay) + 1);
    rules.SlidePause = static_cast<uint8_t>(steps(2 * m.InputDelay) + 1);
    rules.SlideSteps = std::max(1, steps(m.SlideDuration) - 1);
    c.length = segment.Length;

    std::vector<CheckBox> statics = segment.Fixed;
    statics.insert(statics.end(), laid.begin(), laid.end());
    const float dt = m.PhysicsStep;
    // Covers the probe radius, one step of travel and a spare unit, 1.75 at speed 10 with the
    // defaults. A box wrongly left out here would be invisible to the walk, so the reach must grow
    // with any probe that reaches further.
    const float reach = rules.ProbeRadius + speed * dt + 1.0f;
    // The length of `near` also tells Search where the walk ends: one entry for each step that
    // starts before the segment's far end, about 150 for a length of 30 at speed 10.
    for (int step = 0; speed * dt * static_cast<float>(step) < segment.Length; ++step) {
        const float z = speed * dt * static_cast<float>(step);
        const float zAfter = z + speed * dt;
        // Vehicles are placed where they are at the end of the step, and their clock starts with
        // step 0.
        const float t = dt * static_cast<float>(step + 1);
        std::vector<CheckBox>& near = c.near.emplace_back();
        for (const CheckBox& b : statics) {
            if (b.Max.z >= z - reach && b.Min.z <= zAfter + reach) near.push_back(b);
        }
        for (const VehicleShape& v : segment.Vehicles) {
            const float travel = v.TargetZ - v.StartZ;
            // The clamp holds a vehicle at its target once the drive is over. DriveSeconds must
            // not be zero.
            const float progress = std::clamp(t / v.DriveSeconds, 0.0f, 1.0f);
            // The vehicle's speed times the slack time: 15 units in 4 s with 0.05 s adds 0.1875 at
            // each end.
            const float slack = std::fabs(travel) / v.DriveSeconds * setup.TimingSlack;
            for (const CheckBox& b : v.Boxes) {
                // `Boxes` already hold the parked position, so they are shifted by the distance
                // driven so far and not by the vehicle's z.
                CheckBox moved = b.Translated({0, 0, travel * progress});
                moved.Min.z -= slack;
                moved.Max.z += slack;
                if (moved.Max.z >= z - reach && moved.Min.z <= zAfter + reach) near.push_back(moved);
            }
        }
    }
    return c;
}

// A depth-first search for a way through, trying to do nothing first: most ways through need
// few swipes, so a course with a way through is usually proved quickly. States already explored
// at a step are not explored again (by a 64-bit key: a collision can only hide a way through,
// never invent one).
class Search {
public:
    // Keeps a reference to the course, which must outlive the search.
    explicit Search(const Course& course) : _course(course) { _visited.reserve(1 << 14); }

    // True when a way through exists; `Deepest()` is the last step reached otherwise.
    bool Run(int lane) {
        // Everything is reset, so one Search can serve several lanes; results of the previous run
        // are lost.
        _visited.clear();
        _way.clear();
        _deepest = 0;
        _reachedEnd = false;
        RunnerStepState start;
        start.current = start.target = static_cast<int8_t>(lane);
        start.x = _course.rules.LaneX(lane);
        return Explore(0, start);
    }
    int Deepest() const { return _deepest; }
    bool ReachedEnd() const { return _reachedEnd; }
    // The swipes of the way found, last first.
    const std::vector<std::pair<int, Action>>& Way() const { return _way; }

private:
    // `s` is the state before `step`. Each call simulates one step and recurses for the next, so
    // the recursion gets as deep as the course has steps.
    bool Explore(int step, const RunnerStepState& s) {
        if (step >= static_cast<int>(_course.near.size())) {
            // Set even when the state is not settled, so that a failed search can tell a blocked
            // row from a missing settled finish.
            _reachedEnd = true;
            return s.y <= 0 && !s.jumping && !s.switching && s.block == 0;
        }
        const float z = _course.rules.Speed * _course.rules.StepSeconds * static_cast<float>(step);
        for (Action a : {Action::None, Action::Jump, Action::Slide, Action::Left, Action::Right}) {
            // The pause counts down before the swipe is applied, so a value of 1 already permits
            // one in this step. None comes first in the list, so leaving the loop here skips just
            // the swipes.
            if (a != Action::None && s.block > 1) break;  // still paused at this step
            RunnerStepState n = s;
            if (!Advance(n, a, _course.rules, z, _course.near[static_cast<size_t>(step)])) continue;
            // A state stays in the set after its branch fails, so arriving at it again by other
            // swipes is cut off at once. The key contains the step, since the same state meets
            // other obstacles at another step.
            if (!_visited.insert(RunnerStateKey(step + 1, n)).second) continue;
            _deepest = std::max(_deepest, step + 1);
            if (Explore(step + 1, n)) {
                // Recorded while the successful recursion unwinds, hence last swipe first.
                if (a != Action::None) _way.push_back({step, a});
                return true;
            }
        }
        return false;
    }

    const Course& _course;
    std::unordered_set<uint64_t> _visited;
    std::vector<std::pair<int, Action>> _way;
    int _deepest = 0;
    bool _reachedEnd = false;
};

}  // namespace

std::optional<int> PatternChecker::Walk(const std::vector<CheckBox>& laid, const SegmentShape& segment, float speed,
                                        int entryLane) const {
    const Course course = MakeCourse(_setup, laid, segment, speed);
    Search search(course);
    // An empty result means success here; a value is the failure.
    if (search.Run(entryLane)) return std::nullopt;
    if (search.ReachedEnd()) return kCannotSettle;
    // The deepest state stands before the step that could not be survived, so one step is added to
    // get where that step ends, and the probe radius to get the foremost point touched. At speed
    // 10 with a deepest step of 49 this is 10 + 0.55, which lies in row 2 of the default grid.
    const float zReached = speed * _setup.Runner.PhysicsStep * static_cast<float>(search.Deepest() + 1);
    return RowAt(zReached + course.rules.ProbeRadius);
}

std::optional<std::vector<WaySwipe>> PatternChecker::FindWay(const std::vector<CheckBox>& laid,
                                                            const SegmentShape& segment, float speed,
                                                            int entryLane) const {
    const Course course = MakeCourse(_setup, laid, segment, speed);
    Search search(course);
    // Nothing means no way through, whereas an empty list means a way that needs no swipe.
    if (!search.Run(entryLane)) return std::nullopt;
    std::vector<WaySwipe> way;
    for (auto it = search.Way().rbegin(); it != search.Way().rend(); ++it) {
        // None is never recorded, so the last branch can only be a slide.
        const WaySwipe::Kind kind = it->second == Action::Left    ? WaySwipe::Kind::Left
                                    : it->second == Action::Right ? WaySwipe::Kind::Right
                                    : it->second == Action::Jump  ? WaySwipe::Kind::Up
                                                                  : WaySwipe::Kind::Down;
        way.push_back({it->first, kind});
    }
    return way;
}

// Stops at the first failure, so the problem names the lowest failing speed and, at that speed,
// the lowest failing lane. The course is built once per speed because it does not depend on the
// lane.
std::optional<PatternProblem> PatternChecker::CheckOn(const std::vector<CheckBox>& laid,
                                                      const SegmentShape& segment) const {
    for (float speed : _setup.Runner.Speeds()) {
        const Course course = MakeCourse(_setup, laid, segment, speed);
        Search search(course);
        for (int lane = 0; lane < 3; ++lane) {
            if (search.Run(lane)) continue;
            PatternProblem p;
            p.Segment = segment.Name;
            p.Speed = speed;
            p.EntryLane = lane;
            p.CannotSettle = search.ReachedEnd();
            const float zReached = speed * _setup.Runner.PhysicsStep * static_cast<float>(search.Deepest() + 1);
            // An unsettled finish takes the last row, so CheckPattern ranks it behind a walk
            // blocked in an earlier row.
            p.Row = p.CannotSettle ? _setup.Grid.TileCountZ - 1 : RowAt(zReached + course.rules.ProbeRadius);
            return p;
        }
    }
    return std::nullopt;
}

std::optional<PatternProblem> PatternChecker::CheckPattern(const ObstacleData& pattern, int index) const {
    std::optional<PatternProblem> first;
    // Segments on which the pattern makes the same course are walked once.
    std::vector<std::pair<std::vector<CheckBox>, const SegmentShape*>> walked;
    std::vector<CheckBox> laid;
    for (const SegmentShape& segment : _setup.Segments) {
        if (segment.DontSpawnObstacles) continue;
        Lay(pattern, segment, laid);
        const bool same = std::any_of(walked.begin(), walked.end(), [&](const auto& w) {
            return SameCourse(w.first, *w.second, laid, segment);
        });
        if (same) continue;
        // Stores a copy of the boxes, because `laid` is refilled for the next segment. Of several
        // equal segments the first stands for the rest and is the one named in a problem.
        walked.emplace_back(laid, &segment);
        std::optional<PatternProblem> p = CheckOn(laid, segment);
        // The earliest row over all segments is the one to fix first.
        if (p && (!first || p->Row < first->Row)) first = p;
    }
    // CheckOn knows nothing of the pattern, so its index and name are filled in here.
    if (first) {
        first->Pattern = index;
        first->PatternName = pattern.Name;
    }
    return first;
}

std::vector<PatternProblem> PatternChecker::CheckAll(const LevelData& levelData) const {
    std::vector<PatternProblem> problems;
    for (size_t i = 0; i < levelData.Levels.size(); ++i) {
        if (std::optional<PatternProblem> p = CheckPattern(levelData.Levels[i], static_cast<int>(i))) {
            problems.push_back(std::move(*p));
        }
    }
    return problems;
}

// Segments that take no obstacles are walked here as well, which CheckPattern leaves out.
// `Pattern` keeps its -1, which Describe relies on.
std::vector<PatternProblem> PatternChecker::CheckSegments() const {
    std::vector<PatternProblem> problems;
    for (const SegmentShape& segment : _setup.Segments) {
        if (std::optional<PatternProblem> p = CheckOn({}, segment)) problems.push_back(std::move(*p));
    }
    return problems;
}

}  // namespace game
