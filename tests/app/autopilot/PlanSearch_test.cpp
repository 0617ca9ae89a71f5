// What the autopilot sees and how it plans, on the world's own obstacle shapes in a physics
// world: obstacle kinds read from their shapes, vehicles taken to come at the runner, a scooter
// pickup that would lift the runner into an obstacle seen as one to avoid; plans through the
// track that go round blocks, jump low obstacles, slide under bars and thread a zig-zag, and no
// plan through a wall; and the lane strategy's pull towards coins and its timing of a jump.

#include "app/autopilot/LaneStrategy.h"
#include "app/autopilot/MotionModel.h"
#include "app/autopilot/PlanSearch.h"
#include "app/autopilot/TrackView.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/world/EObstacleTypes.h"
#include "scenes/world/CollectableTemplates.h"
#include "scenes/world/ObstacleCatalogue.h"
#include "scenes/world/WorldTuning.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using app::HazardKind;
using app::PilotAction;
using app::TrackView;
using engine::Vec3;
using game::EObstacleTypes;

constexpr float kSpeed = 10.0f;

// One of the world's obstacles of `type`, standing on the ground in `lane` at `z`.
void Place(EObstacleTypes type, int lane, float z) {
    engine::SceneObject& o = engine::SceneObject::Create(std::string(game::ToString(type)));
    o.SetLayer(scenes::kObstacleLayer);
    o.Node().SetPosition({TrackView::LaneX(lane), 0, z});
    for (const game::CheckBox& box : scenes::ObstacleColliders(type)) {
        auto& c = o.AddComponent<engine::BoxCollider>(box.Max - box.Min, (box.Min + box.Max) * 0.5f);
        c.SetTrigger(box.IsTrigger);
    }
}

void Row(EObstacleTypes type, float z) {
    for (int lane = 0; lane < TrackView::kLaneCount; ++lane) Place(type, lane, z);
}

// A solid box of `size` standing on the ground (a vehicle when tagged so).
void Solid(int lane, float z, Vec3 size, bool vehicle = false) {
    engine::SceneObject& o = engine::SceneObject::Create(vehicle ? "Taxi" : "Van");
    o.SetLayer(scenes::kObstacleLayer);
    if (vehicle) o.SetTag("MovingObstacle");
    o.Node().SetPosition({TrackView::LaneX(lane), size.y * 0.5f, z});
    o.AddComponent<engine::BoxCollider>(size);
}

// A coin or pickup (built inactive, as the spawner's pool holds them) laid in `lane` at `z`.
void Collectable(engine::SceneObject& o, int lane, float z) {
    o.Node().SetPosition({TrackView::LaneX(lane), scenes::kCollectorHeight, z});
    o.SetActive(true);
}

class AutopilotSearch : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Eng().AddSubsystem<engine::PhysicsWorld>();
        // The floor's top at y = 0: heights read from the ground.
        engine::SceneObject& floor = engine::SceneObject::Create("Floor");
        floor.SetLayer(scenes::kGroundLayer);
        floor.Node().SetPosition({0, -0.5f, 100});
        floor.AddComponent<engine::BoxCollider>(Vec3{20, 1, 400});
        _rules.Speed = kSpeed;
        _rules.Gravity = -20;
        _rules.JumpSpeed = std::sqrt(2.0f * 2.0f * 20.0f);
        _rules.SlideSteps = 100;
        _rules.ProbeRadius = 0.6f;
        _rules.SideRadius = 0.35f;
        // Headless frames of 1/60 s against physics steps of 0.02 s, from a frame with no step
        // held back: a swipe decided at a frame acts at the first step of the frame after next.
        double held = 0;
        std::vector<int> stepsAt{0};
        for (size_t f = 0; f < app::PlanSearch::kMaxFrames + 2; ++f) {
            held += 1.0 / 60.0;
            int n = 0;
            while (held + 1e-9 >= 0.02) {
                held -= 0.02;
                ++n;
            }
            stepsAt.push_back(stepsAt.back() + n);
        }
        for (size_t f = 0; f < _applyStep.size(); ++f) _applyStep[f] = stepsAt[f + 2];
    }

    // Looks from the runner's feet in `lane` at the start of the track.
    void Look(int lane = 1) {
        StepFrames(1);  // the colliders take their places in the collision world
        _feet = {TrackView::LaneX(lane), 0, 0};
        _view.Look(_feet, 60, 0);
        _start = app::MotionState{};
        _start.x = _feet.x;
        _start.current = _start.target = static_cast<int8_t>(lane);
    }
    app::PlanSearch& Search(bool avoid = true) {
        app::PlanSearch::Setup setup;
        setup.rules = _rules;
        setup.steps = 65;
        setup.frames = static_cast<int>(_applyStep.size());
        setup.applyStep = _applyStep.data();
        _search.Prepare(_view, setup, avoid);
        return _search;
    }
    static bool Has(const app::SwipePlan& plan, PilotAction action) {
        return std::any_of(plan.swipes.begin(), plan.swipes.begin() + plan.count,
                           [action](const app::PlannedSwipe& s) { return s.action == action; });
    }

    app::MotionRules _rules;
    std::array<int, app::PlanSearch::kMaxFrames> _applyStep{};
    TrackView _view;
    app::PlanSearch _search;
    app::MotionState _start;
    Vec3 _feet{};
};

// --- What it sees ---------------------------------------------------------------------------

struct KindCase {
    EObstacleTypes type;
    HazardKind kind;
};

class AutopilotSearchKinds : public AutopilotSearch, public ::testing::WithParamInterface<KindCase> {};

TEST_P(AutopilotSearchKinds, AnObstacleIsReadFromItsShape) {
    Place(GetParam().type, 1, 10);
    Look();
    const app::LaneView& lane = _view.Lane(1);
    ASSERT_EQ(lane.hazardCount, 1);
    EXPECT_EQ(lane.hazards[0].kind, GetParam().kind);
    EXPECT_NEAR(lane.hazards[0].nearZ, 10 + scenes::ObstacleColliders(GetParam().type)[0].Min.z, 1e-3f);
    EXPECT_EQ(_view.Lane(0).hazardCount, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryType, AutopilotSearchKinds,
                         ::testing::Values(KindCase{EObstacleTypes::Block1Tile, HazardKind::Block},
                                           KindCase{EObstacleTypes::Jump1x1, HazardKind::Jump},
                                           KindCase{EObstacleTypes::Jump2x1, HazardKind::Jump},
                                           KindCase{EObstacleTypes::SlideJump, HazardKind::Slide},
                                           KindCase{EObstacleTypes::SlideOnly, HazardKind::Slide}));

TEST_F(AutopilotSearch, AWideObstacleStandsInEveryLaneItReaches) {
    Place(EObstacleTypes::Jump1x2, 0, 10);  // its own lane and the one to its right
    Look();
    EXPECT_EQ(_view.Lane(0).hazardCount, 1);
    EXPECT_EQ(_view.Lane(1).hazardCount, 1);
    EXPECT_EQ(_view.Lane(2).hazardCount, 0);
}

TEST_F(AutopilotSearch, AVehicleIsTakenToComeAtTheRunnerAndATallCarToBeGoneRound) {
    Solid(1, 25, {1.8f, 1.5f, 4.2f}, /*vehicle=*/true);
    Solid(2, 25, {1.8f, 1.5f, 4.0f});
    Look();
    EXPECT_GE(_view.Lane(1).hazards[0].approach, TrackView::kVehicleSpeed);
    EXPECT_EQ(_view.Lane(2).hazards[0].approach, 0.0f);
    EXPECT_EQ(_view.Lane(2).hazards[0].kind, HazardKind::Block);
    // Where it meets the runner: within the plans' horizon, so the plan leaves its lane.
    app::SwipePlan plan;
    ASSERT_TRUE(Search().Find(_start, PilotAction::None, 3000, plan));
    EXPECT_TRUE(Has(plan, PilotAction::Left));
}

TEST_F(AutopilotSearch, AScooterThatWouldLiftTheRunnerIntoAnObstacleIsOneToAvoid) {
    Collectable(scenes::BuildPickup(game::EPowerUpType::Scooter, nullptr), 2, 10);
    Collectable(scenes::BuildPickup(game::EPowerUpType::Magnet, nullptr), 0, 10);
    Place(EObstacleTypes::Block1Tile, 1, 12);  // the scooter takes the runner to the middle lane
    Look();
    EXPECT_EQ(_view.Lane(2).collectableCount, 0) << "not something to collect";
    ASSERT_EQ(_view.Lane(2).hazardCount, 1);
    EXPECT_EQ(_view.Lane(2).hazards[0].kind, HazardKind::Block);
    ASSERT_EQ(_view.Lane(0).collectableCount, 1) << "any other pickup is";
    EXPECT_TRUE(_view.Lane(0).collectables[0].isPickup);
    EXPECT_EQ(_view.ScooterZ(2), TrackView::kNone);
    const bool avoidable = std::any_of(_view.Boxes(), _view.Boxes() + _view.BoxCount(),
                                       [](const app::ObstacleBox& b) { return b.avoidable; });
    EXPECT_TRUE(avoidable);
}

// --- How it plans ---------------------------------------------------------------------------

TEST_F(AutopilotSearch, AnOpenTrackNeedsNoSwipe) {
    Look();
    app::SwipePlan plan;
    ASSERT_TRUE(Search().Find(_start, PilotAction::None, 3000, plan));
    EXPECT_EQ(plan.count, 0);
    EXPECT_TRUE(Search().Verify(_start, plan));
}

struct PlanCase {
    const char* name;
    void (*lay)();
    int lane;
    PilotAction needed;  // a swipe every plan through holds
    PilotAction never;   // a swipe no plan through needs
};

class AutopilotSearchPlans : public AutopilotSearch, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(AutopilotSearchPlans, FindAWayThroughAndOnlyThat) {
    GetParam().lay();
    Look(GetParam().lane);
    app::SwipePlan plan;
    ASSERT_TRUE(Search().Find(_start, PilotAction::None, 5000, plan));
    EXPECT_TRUE(Has(plan, GetParam().needed));
    if (GetParam().never != PilotAction::None) {
        EXPECT_FALSE(Has(plan, GetParam().never));
    }
    EXPECT_TRUE(Search().Verify(_start, plan));
    EXPECT_FALSE(Search().Verify(_start, app::SwipePlan{})) << "doing nothing runs into it";
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, AutopilotSearchPlans,
    ::testing::Values(
        PlanCase{"BlockAhead", [] { Place(EObstacleTypes::Block1Tile, 1, 8); }, 1, PilotAction::Left, PilotAction::None},
        PlanCase{"LowRow", [] { Row(EObstacleTypes::Jump1x1, 8); }, 1, PilotAction::Jump, PilotAction::Left},
        PlanCase{"LongLowRow", [] { Row(EObstacleTypes::Jump2x1, 8); }, 1, PilotAction::Jump, PilotAction::Left},
        PlanCase{"BarRow", [] { Row(EObstacleTypes::SlideOnly, 8); }, 1, PilotAction::Slide, PilotAction::Jump},
        // Two lanes closed, then the other two: in the middle lane, then over to the left.
        PlanCase{"ZigZag",
                 [] {
                     Place(EObstacleTypes::Block1Tile, 0, 2);
                     Place(EObstacleTypes::Block1Tile, 1, 2);
                     Place(EObstacleTypes::Block1Tile, 0, 6.2f);
                     Place(EObstacleTypes::Block1Tile, 2, 6.2f);
                     Place(EObstacleTypes::Block1Tile, 1, 10.4f);
                     Place(EObstacleTypes::Block1Tile, 2, 10.4f);
                 },
                 2, PilotAction::Left, PilotAction::Right}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST_F(AutopilotSearch, AWallLeavesNoWayWhateverTheFirstSwipe) {
    Row(EObstacleTypes::Block1Tile, 6);
    Look();
    for (PilotAction first : {PilotAction::None, PilotAction::Jump, PilotAction::Slide, PilotAction::Left,
                              PilotAction::Right}) {
        app::SwipePlan plan;
        int reached = 0;
        EXPECT_FALSE(Search().Find(_start, first, 5000, plan, &reached)) << static_cast<int>(first);
        EXPECT_LT(reached, Search().Steps());
    }
}

TEST_F(AutopilotSearch, SwipesWaitForTheSwipeInputsPause) {
    // Two lanes closed ahead: over two lanes, with two swipes.
    Place(EObstacleTypes::Block1Tile, 0, 6);
    Place(EObstacleTypes::Block1Tile, 1, 6);
    Look(0);
    app::SwipePlan plan;
    ASSERT_TRUE(Search().Find(_start, PilotAction::None, 5000, plan));
    ASSERT_EQ(plan.count, 2);
    EXPECT_EQ(plan.swipes[0].action, PilotAction::Right);
    EXPECT_EQ(plan.swipes[1].action, PilotAction::Right);
    EXPECT_GE(plan.swipes[1].frame - plan.swipes[0].frame, 8u) << "a swipe is read 0.1 s after the last at the soonest";
}

// --- The lane strategy ----------------------------------------------------------------------

TEST_F(AutopilotSearch, TheStrategyGoesWhereTheCoinsAreAndStaysWhereTheyAre) {
    for (int i = 0; i < 6; ++i) Collectable(scenes::BuildCoin(nullptr), 0, 6 + 1.2f * static_cast<float>(i));
    Look(1);
    app::RunnerState runner;
    runner.speed = kSpeed;
    runner.lane = 1;
    app::LaneStrategy strategy;
    ASSERT_EQ(_view.Lane(0).collectableCount, 6);
    EXPECT_EQ(strategy.Decide(_view, runner), PilotAction::Left);
    runner.lane = 0;
    Look(0);
    EXPECT_EQ(strategy.Decide(_view, runner), PilotAction::None);
}

TEST_F(AutopilotSearch, TheStrategyJumpsSoThatTheFeetClearTheObstacleEndToEnd) {
    Row(EObstacleTypes::Jump1x1, 20);  // 1.2 deep, 0.7 tall: its near face at 19.4
    app::RunnerState runner;
    runner.speed = kSpeed;
    runner.jumpLength = kSpeed * 2 * _rules.JumpSpeed / -_rules.Gravity;
    app::LaneStrategy strategy;
    StepFrames(1);
    // Walking the runner towards the row: where the jump it first asks for takes off.
    float takeoff = -1;
    for (float z = 0; z < 20 && takeoff < 0; z += kSpeed / 60.0f) {
        _view.Look({0, 0, z}, 60, 0);
        if (strategy.Decide(_view, runner) == PilotAction::Jump) {
            takeoff = 19.4f - z - kSpeed * app::LaneStrategy::kReactionSeconds;  // before the near face
        }
    }
    ASSERT_GT(takeoff, 0);
    // The feet (rising as 4 x 2 x s(1 - s) over the jump) stay above the row's top and margin,
    // 0.8, from the probe's reach before it to the probe's reach past it.
    const float J = runner.jumpLength;
    const float low = (1 - std::sqrt(1 - 0.8f / 2.0f)) * 0.5f * J;  // the part of a jump below 0.8
    EXPECT_GE(takeoff - 0.6f, low);
    EXPECT_LE(takeoff + 1.2f + 0.6f, J - low);
}

}  // namespace
