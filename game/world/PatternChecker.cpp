#include "game/world/PatternChecker.h"

#include "engine/util/Hash.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace game {

using engine::Vec3;

bool CheckBox::Overlaps(const CheckBox& o) const {
    return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y && Min.z <= o.Max.z &&
           o.Min.z <= Max.z;
}

float RunnerMotion::GravityAt(float speed) const {
    const float t = (speed - MoveSpeed) / (MaxMoveSpeed - MoveSpeed);
    const float g = Gravity + (GravityAtMaxSpeed - Gravity) * t;
    return std::clamp(g, GravityAtMaxSpeed, Gravity);
}

std::vector<float> RunnerMotion::Speeds() const {
    std::vector<float> speeds;
    for (float s = MoveSpeed; s < MaxMoveSpeed; s += SpeedStep) speeds.push_back(s);
    speeds.push_back(MaxMoveSpeed);
    return speeds;
}

Vec3 TileGrid::TilePosition(int lane, int row) const {
    return {LaneSize * static_cast<float>(lane - 1) + TileStartOffset.x, TileStartOffset.y,
            TileStartOffset.z + (TileSize.z + TileSpacing) * static_cast<float>(row)};
}

CheckBox TileGrid::FreeTestBox(int lane, int row) const {
    const Vec3 c = TilePosition(lane, row) + Vec3{0, 1, 0};
    return {c - Vec3{0.5f, 0.5f, 0.5f}, c + Vec3{0.5f, 0.5f, 0.5f}, false};
}

bool ObstacleShape::CanSpawnAt(EPlatformTypes platformType, int lane) const {
    if (std::find(AvoidPlatformTypes.begin(), AvoidPlatformTypes.end(), platformType) != AvoidPlatformTypes.end()) {
        return false;
    }
    return std::find(LanesToAvoid.begin(), LanesToAvoid.end(), lane + 1) == LanesToAvoid.end();
}

std::string PatternProblem::Describe() const {
    const std::string where = CannotSettle ? std::string("no way settles at the segment's end")
                                           : fmt::format("no way past row {}", Row);
    if (Pattern < 0) {
        return fmt::format("segment {} on its own: {} at speed {} from lane {}", Segment, where, Speed, EntryLane);
    }
    const std::string name = PatternName.empty() ? std::string() : fmt::format(" \"{}\"", PatternName);
    return fmt::format("Levels[{}]{} on {}: {} at speed {} from lane {}", Pattern, name, Segment, where, Speed,
                       EntryLane);
}

PatternChecker::PatternChecker(PatternCheckSetup setup) : setup_(std::move(setup)) {}

const ObstacleShape* PatternChecker::ShapeFor(EObstacleTypes type, EPlatformTypes platformType, int lane) const {
    for (const ObstacleShape& shape : setup_.Obstacles) {
        if (shape.Type == type && shape.CanSpawnAt(platformType, lane)) return &shape;
    }
    return nullptr;
}

void PatternChecker::Lay(const ObstacleData& pattern, const SegmentShape& segment, std::vector<CheckBox>& out) const {
    out.clear();
    if (segment.DontSpawnObstacles) return;
    std::vector<CheckBox> occupied = segment.Fixed;
    for (const VehicleShape& v : segment.Vehicles) occupied.insert(occupied.end(), v.Boxes.begin(), v.Boxes.end());
    const TileGrid& grid = setup_.Grid;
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
            if (!type) continue;
            const ObstacleShape* shape = ShapeFor(*type, segment.Type, c);
            if (!shape) shape = ShapeFor(setup_.DefaultType, segment.Type, c);
            if (!shape) continue;
            const Vec3 at = grid.TilePosition(c, r);
            for (const CheckBox& b : shape->Boxes) {
                occupied.push_back(b.Translated(at));
                out.push_back(b.Translated(at));
            }
        }
    }
}

int PatternChecker::RowAt(float z) const {
    const TileGrid& g = setup_.Grid;
    const float first = g.TileStartOffset.z - g.TileSize.z * 0.5f;
    const float pitch = g.TileSize.z + g.TileSpacing;
    const int row = static_cast<int>(std::floor((z - first) / pitch));
    return std::clamp(row, 0, g.TileCountZ - 1);
}

namespace {

// Walk's answer when every row is passed but no way ends settled.
constexpr int kCannotSettle = -1;

enum class Action : uint8_t { None, Left, Right, Jump, Slide };

// The runner's state between two physics steps. Fields that do not matter in a state are kept at
// fixed values (see Normalize) so that equal situations get equal keys.
struct WalkState {
    float x = 0;
    float y = 0;
    float vy = 0;
    int8_t current = 1;
    int8_t target = 1;
    int8_t previousDirection = 0;
    bool switching = false;
    bool jumping = false;
    bool sliding = false;     // a slide was asked for (in the air it starts on landing)
    bool slideActive = false; // trigger volumes are ignored
    uint8_t block = 0;        // steps before the next swipe is read
    uint16_t slideSteps = 0;  // steps left of the slide

    void Normalize() {
        if (!switching) {
            target = current;
            previousDirection = 0;
        }
        if (!slideActive) slideSteps = 0;
    }
};

// Squared distance from a point to a box.
float DistanceSquared(Vec3 p, const CheckBox& b) {
    const float dx = std::max({b.Min.x - p.x, 0.0f, p.x - b.Max.x});
    const float dy = std::max({b.Min.y - p.y, 0.0f, p.y - b.Max.y});
    const float dz = std::max({b.Min.z - p.z, 0.0f, p.z - b.Max.z});
    return dx * dx + dy * dy + dz * dz;
}

bool SphereHits(Vec3 centre, float radius, const std::vector<CheckBox>& near, bool ignoreTriggers) {
    const float r2 = radius * radius;
    for (const CheckBox& b : near) {
        if (ignoreTriggers && b.IsTrigger) continue;
        if (DistanceSquared(centre, b) <= r2) return true;
    }
    return false;
}

struct WalkRules {
    const RunnerMotion* motion = nullptr;
    float speed = 0;
    float gravity = 0;
    float jumpSpeed = 0;
    float probeRadius = 0;
    float sideRadius = 0;
    uint8_t swipePause = 0;
    uint8_t slidePause = 0;
    uint16_t slideSteps = 0;

    float LaneX(int lane) const { return motion->LaneSize * static_cast<float>(lane - 1); }
};

void StartSlide(WalkState& s, const WalkRules& rules) {
    s.sliding = true;
    s.slideActive = true;
    s.slideSteps = rules.slideSteps;
}

void StopSlide(WalkState& s) {
    s.sliding = false;
    s.slideActive = false;
    s.slideSteps = 0;
}

// One physics step with `action` swiped before it, as the per-step driver runs it: vertical
// motion, the swipe, lateral motion, the move and the probe. False when the swipe is refused or
// not possible now, or the step ends touching an obstacle. `z` is the runner's z before the step;
// `near` holds the obstacles within reach of this step.
bool Advance(WalkState& s, Action action, const WalkRules& rules, float z, const std::vector<CheckBox>& near) {
    const float dt = rules.motion->PhysicsStep;
    // The slide's timer is a routine of the frame; letting it end before the step is the
    // earlier of the two possible moments.
    if (s.slideActive) {
        if (s.slideSteps <= 1) {
            StopSlide(s);
        } else {
            --s.slideSteps;
        }
    }
    if (s.block > 0) --s.block;

    // Vertical motion.
    const bool grounded = s.y <= 0;
    if (!grounded) {
        s.vy += rules.gravity * dt;
    } else {
        s.vy = 0;
        if (s.jumping) {
            s.jumping = false;
            if (s.sliding) StartSlide(s, rules);
        }
    }

    // The swipe.
    switch (action) {
        case Action::None: break;
        case Action::Left:
        case Action::Right: {
            if (s.block > 0) return false;
            const int8_t dir = action == Action::Left ? -1 : 1;
            if (s.switching) {
                s.current = s.target;
                if (dir == s.previousDirection) return false;
            }
            const int lane = s.current + dir;
            if (lane < 0 || lane > 2) return false;
            const Vec3 side{rules.LaneX(s.current) + rules.motion->LaneSize * dir, s.y,
                            z + rules.motion->CollisionCheckRadius * 0.5f};
            if (SphereHits(side, rules.sideRadius, near, s.slideActive)) return false;  // would stumble
            s.previousDirection = dir;
            s.switching = true;
            s.target = static_cast<int8_t>(lane);
            s.block = rules.swipePause;
            break;
        }
        case Action::Jump:
            if (s.block > 0 || s.jumping) return false;
            if (s.sliding) StopSlide(s);
            s.jumping = true;
            s.vy = rules.jumpSpeed;
            s.block = rules.swipePause;
            break;
        case Action::Slide:
            if (s.block > 0) return false;
            if (s.jumping) {
                s.sliding = true;
                s.vy = rules.gravity * 0.75f;
            } else {
                StartSlide(s, rules);
            }
            s.block = rules.slidePause;
            break;
    }

    // Lateral motion.
    float vx = 0;
    if (s.switching) {
        const float tx = rules.LaneX(s.target);
        if (std::fabs(tx - s.x) < 0.1f) {
            s.x = tx;
            s.switching = false;
            s.current = s.target;
        } else {
            vx = rules.motion->LaneSwitchSpeed * (tx - s.x);
        }
    }

    // The move, then the obstacle probe at the new place.
    s.x += vx * dt;
    s.y = std::max(0.0f, s.y + s.vy * dt);
    s.Normalize();
    const Vec3 probe{s.x, s.y + rules.motion->CollisionCheckRadius, z + rules.speed * dt};
    return !SphereHits(probe, rules.probeRadius, near, s.slideActive);
}

}  // namespace

namespace {

bool SameBoxes(const std::vector<CheckBox>& a, const std::vector<CheckBox>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const CheckBox& x, const CheckBox& y) {
               return x.Min == y.Min && x.Max == y.Max && x.IsTrigger == y.IsTrigger;
           });
}

// Two segments with the same pattern laid make the same walk when everything the runner meets
// is the same.
bool SameCourse(const std::vector<CheckBox>& laidA, const SegmentShape& a, const std::vector<CheckBox>& laidB,
                const SegmentShape& b) {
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
    WalkRules rules;
    float length = 0;
    std::vector<std::vector<CheckBox>> near;  // per step
};

Course MakeCourse(const PatternCheckSetup& setup, const std::vector<CheckBox>& laid, const SegmentShape& segment,
                  float speed) {
    const RunnerMotion& m = setup.Runner;
    Course c;
    WalkRules& rules = c.rules;
    rules.motion = &m;
    rules.speed = speed;
    rules.gravity = m.GravityAt(speed);
    rules.jumpSpeed = std::sqrt(m.JumpHeight * -2.0f * rules.gravity);
    rules.probeRadius = m.CollisionCheckRadius + setup.ProbeMargin;
    rules.sideRadius = m.CollisionCheckRadius * 0.5f + setup.ProbeMargin;
    const auto steps = [&](float seconds) { return static_cast<int>(std::ceil(seconds / m.PhysicsStep - 1e-4f)); };
    // The pause counts down at the start of each step; one step more than the pause itself.
    rules.swipePause = static_cast<uint8_t>(steps(m.InputDelay) + 1);
    rules.slidePause = static_cast<uint8_t>(steps(2 * m.InputDelay) + 1);
    rules.slideSteps = static_cast<uint16_t>(std::max(1, steps(m.SlideDuration) - 1));
    c.length = segment.Length;

    std::vector<CheckBox> statics = segment.Fixed;
    statics.insert(statics.end(), laid.begin(), laid.end());
    const float dt = m.PhysicsStep;
    const float reach = rules.probeRadius + speed * dt + 1.0f;
    for (int step = 0; speed * dt * static_cast<float>(step) < segment.Length; ++step) {
        const float z = speed * dt * static_cast<float>(step);
        const float zAfter = z + speed * dt;
        const float t = dt * static_cast<float>(step + 1);
        std::vector<CheckBox>& near = c.near.emplace_back();
        for (const CheckBox& b : statics) {
            if (b.Max.z >= z - reach && b.Min.z <= zAfter + reach) near.push_back(b);
        }
        for (const VehicleShape& v : segment.Vehicles) {
            const float travel = v.TargetZ - v.StartZ;
            const float progress = std::clamp(t / v.DriveSeconds, 0.0f, 1.0f);
            const float slack = std::fabs(travel) / v.DriveSeconds * setup.TimingSlack;
            for (const CheckBox& b : v.Boxes) {
                CheckBox moved = b.Translated({0, 0, travel * progress});
                moved.Min.z -= slack;
                moved.Max.z += slack;
                if (moved.Max.z >= z - reach && moved.Min.z <= zAfter + reach) near.push_back(moved);
            }
        }
    }
    return c;
}

uint64_t KeyOf(int step, const WalkState& s) {
    uint64_t h = engine::HashMix(0x51ed270b27a3ac8dULL, static_cast<uint64_t>(step));
    h = engine::HashMix(h, engine::FloatBits(s.x));
    h = engine::HashMix(h, engine::FloatBits(s.y));
    h = engine::HashMix(h, engine::FloatBits(s.vy));
    const uint64_t flags = static_cast<uint64_t>(s.current + 1) | static_cast<uint64_t>(s.target + 1) << 4 |
                           static_cast<uint64_t>(s.previousDirection + 1) << 8 | uint64_t{s.switching} << 12 |
                           uint64_t{s.jumping} << 13 | uint64_t{s.sliding} << 14 | uint64_t{s.slideActive} << 15 |
                           static_cast<uint64_t>(s.block) << 16 | static_cast<uint64_t>(s.slideSteps) << 24;
    return engine::HashMix(h, flags);
}

// A depth-first search for a way through, trying to do nothing first: most ways through need
// few swipes, so a course with a way through is usually proved quickly. States already explored
// at a step are not explored again (by a 64-bit key: a collision can only hide a way through,
// never invent one).
class Search {
public:
    explicit Search(const Course& course) : course_(course) { visited_.reserve(1 << 14); }

    // True when a way through exists; `Deepest()` is the last step reached otherwise.
    bool Run(int lane) {
        visited_.clear();
        way_.clear();
        deepest_ = 0;
        reachedEnd_ = false;
        WalkState start;
        start.current = start.target = static_cast<int8_t>(lane);
        start.x = course_.rules.LaneX(lane);
        return Explore(0, start);
    }
    int Deepest() const { return deepest_; }
    bool ReachedEnd() const { return reachedEnd_; }
    // The swipes of the way found, last first.
    const std::vector<std::pair<int, Action>>& Way() const { return way_; }

private:
    bool Explore(int step, const WalkState& s) {
        if (step >= static_cast<int>(course_.near.size())) {
            reachedEnd_ = true;
            return s.y <= 0 && !s.jumping && !s.switching && s.block == 0;
        }
        const float z = course_.rules.speed * course_.rules.motion->PhysicsStep * static_cast<float>(step);
        for (Action a : {Action::None, Action::Jump, Action::Slide, Action::Left, Action::Right}) {
            if (a != Action::None && s.block > 1) break;  // still paused at this step
            WalkState n = s;
            if (!Advance(n, a, course_.rules, z, course_.near[static_cast<size_t>(step)])) continue;
            if (!visited_.insert(KeyOf(step + 1, n)).second) continue;
            deepest_ = std::max(deepest_, step + 1);
            if (Explore(step + 1, n)) {
                if (a != Action::None) way_.push_back({step, a});
                return true;
            }
        }
        return false;
    }

    const Course& course_;
    std::unordered_set<uint64_t> visited_;
    std::vector<std::pair<int, Action>> way_;
    int deepest_ = 0;
    bool reachedEnd_ = false;
};

}  // namespace

std::optional<int> PatternChecker::Walk(const std::vector<CheckBox>& laid, const SegmentShape& segment, float speed,
                                        int entryLane) const {
    const Course course = MakeCourse(setup_, laid, segment, speed);
    Search search(course);
    if (search.Run(entryLane)) return std::nullopt;
    if (search.ReachedEnd()) return kCannotSettle;
    const float zReached = speed * setup_.Runner.PhysicsStep * static_cast<float>(search.Deepest() + 1);
    return RowAt(zReached + course.rules.probeRadius);
}

std::optional<std::vector<WaySwipe>> PatternChecker::FindWay(const std::vector<CheckBox>& laid,
                                                            const SegmentShape& segment, float speed,
                                                            int entryLane) const {
    const Course course = MakeCourse(setup_, laid, segment, speed);
    Search search(course);
    if (!search.Run(entryLane)) return std::nullopt;
    std::vector<WaySwipe> way;
    for (auto it = search.Way().rbegin(); it != search.Way().rend(); ++it) {
        const WaySwipe::Kind kind = it->second == Action::Left    ? WaySwipe::Kind::Left
                                    : it->second == Action::Right ? WaySwipe::Kind::Right
                                    : it->second == Action::Jump  ? WaySwipe::Kind::Up
                                                                  : WaySwipe::Kind::Down;
        way.push_back({it->first, kind});
    }
    return way;
}

std::optional<PatternProblem> PatternChecker::CheckOn(const std::vector<CheckBox>& laid,
                                                      const SegmentShape& segment) const {
    for (float speed : setup_.Runner.Speeds()) {
        const Course course = MakeCourse(setup_, laid, segment, speed);
        Search search(course);
        for (int lane = 0; lane < 3; ++lane) {
            if (search.Run(lane)) continue;
            PatternProblem p;
            p.Segment = segment.Name;
            p.Speed = speed;
            p.EntryLane = lane;
            p.CannotSettle = search.ReachedEnd();
            const float zReached = speed * setup_.Runner.PhysicsStep * static_cast<float>(search.Deepest() + 1);
            p.Row = p.CannotSettle ? setup_.Grid.TileCountZ - 1 : RowAt(zReached + course.rules.probeRadius);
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
    for (const SegmentShape& segment : setup_.Segments) {
        if (segment.DontSpawnObstacles) continue;
        Lay(pattern, segment, laid);
        const bool same = std::any_of(walked.begin(), walked.end(), [&](const auto& w) {
            return SameCourse(w.first, *w.second, laid, segment);
        });
        if (same) continue;
        walked.emplace_back(laid, &segment);
        std::optional<PatternProblem> p = CheckOn(laid, segment);
        // The earliest row over all segments is the one to fix first.
        if (p && (!first || p->Row < first->Row)) first = p;
    }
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

std::vector<PatternProblem> PatternChecker::CheckSegments() const {
    std::vector<PatternProblem> problems;
    for (const SegmentShape& segment : setup_.Segments) {
        if (std::optional<PatternProblem> p = CheckOn({}, segment)) problems.push_back(std::move(*p));
    }
    return problems;
}

}  // namespace game
