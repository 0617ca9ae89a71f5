// The runner's rules in the physics world: lane switches, the take-off window, stumbles and the
// probe suspension, the lane-commit distance, frontal deaths, jumps over low obstacles at every
// speed, difficulty steps, slides, the distance report and the dead runner's motion.

#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/progression/PowerUpManager.h"
#include "scenes/RunnerTuning.h"
#include "tests/game/run/RunFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace run_tests {
namespace {

using engine::Time;

// The length of one physics step in seconds, used to work out where the runner will be when its
// probes next run.
constexpr float kStep = 0.02f;

class RunnerTest : public RunFixture {
protected:
    // The runner running at the starting speed; `configure` sets its editor values before its
    // first frame.
    template <typename Configure>
    MainCharacterController& Running(Configure configure) {
        Floor();
        auto& runner = MakeRunner(configure);
        // Past the first second of game time, so no hit can fall in the take-off window of a jump
        // that never happened.
        StepSeconds(1.0);
        runner.StartMoving();
        StepPhysics(2);
        return runner;
    }
    // Running(5.0f) picks this overload, because a plain function wins over a template that
    // matches equally well. An int or double argument would go to the template and fail to
    // compile, so pass a float.
    MainCharacterController& Running(float laneSwitchSpeed = 20.0f) {
        return Running([&](MainCharacterController& c) { c._laneSwitchSpeed = laneSwitchSpeed; });
    }
    Vec3 Feet(const MainCharacterController& runner) const { return runner.Node().Position(); }
    // Where the runner's feet will be after the next step (no gravity change, no lane change).
    Vec3 NextFeet(const MainCharacterController& runner) const { return Feet(runner) + runner.Velocity() * kStep; }
    // A probe target in the runner's path for exactly one step.
    void HitOnce(MainCharacterController& runner, int side, Vec3 nextFeet) {
        // A side of 0 is straight ahead, +1 the right and -1 the left.
        engine::SceneObject& target = ProbeTarget(nextFeet, side);
        StepPhysics(1);
        // Left active, the target could be hit again in a later step, turning one stumble into a
        // death.
        target.SetActive(false);
        (void)runner;
    }
    bool Settled(const MainCharacterController& runner) const { return !runner.IsSwitchingLane(); }
};

// --- Lane switches -------------------------------------------------------------------------

struct Swipe {
    int direction;
    bool accepted;
    bool settleFirst;  // wait for the running switch to end before this swipe
};

struct LaneCase {
    const char* name;
    std::vector<Swipe> swipes;
    int finalLane;
    std::vector<int> laneSwitches;  // OnLaneSwitch directions, in order
};

class LaneSwitchTest : public RunnerTest, public ::testing::WithParamInterface<LaneCase> {};

// The runner starts in lane 1 of lanes 0 to 2. Refused swipes must leave no trace: they return
// false, raise no OnLaneSwitch and cause no stumble.
TEST_P(LaneSwitchTest, RefusalsAndReversals) {
    const LaneCase& c = GetParam();
    auto& runner = Running();
    ChannelLog<int> switches(MainCharacterController::CharacterEvent.OnLaneSwitch);
    for (const Swipe& swipe : c.swipes) {
        if (swipe.settleFirst) {
            ASSERT_TRUE(StepUntil([&] { return Settled(runner); }));
        }
        // Starts as the wrong answer, so the check fails if the call below never runs.
        bool result = !swipe.accepted;
        Act([&](MainCharacterController& r) { result = r.SwitchLane(swipe.direction); });
        EXPECT_EQ(result, swipe.accepted) << "swipe " << swipe.direction;
    }
    ASSERT_TRUE(StepUntil([&] { return Settled(runner); }));
    EXPECT_EQ(runner.CurrentLane(), c.finalLane);
    EXPECT_FLOAT_EQ(Feet(runner).x, runner.LanePositionX(c.finalLane));
    std::vector<int> raised;
    for (const auto& [direction] : switches.calls) raised.push_back(direction);
    EXPECT_EQ(raised, c.laneSwitches);
    EXPECT_FALSE(runner.IsStumbling());
}

// In OppositeTwiceHeadsOutAgain the runner settles in lane 0, heads for lane 1, and is turned back
// to 0 by the third swipe, so three switches are reported and the final lane is 0. The case from
// lane zero shows that a repeated swipe is not queued, although lane 2 is free beyond the target.
INSTANTIATE_TEST_SUITE_P(
    Runner, LaneSwitchTest,
    ::testing::Values(
        LaneCase{"LeftInLaneZeroIsRefused", {{-1, true, true}, {-1, false, true}}, 0, {-1}},
        LaneCase{"RightInLaneTwoIsRefused", {{1, true, true}, {1, false, true}}, 2, {1}},
        LaneCase{"SameDirectionDuringASwitchIsRefused", {{1, true, true}, {1, false, false}}, 2, {1}},
        LaneCase{"SameDirectionDuringASwitchFromLaneZeroIsRefused", {{-1, true, true}, {1, true, true}, {1, false, false}},
                 1, {-1, 1}},
        LaneCase{"OppositeDuringASwitchTurnsBack", {{1, true, true}, {-1, true, false}}, 1, {1, -1}},
        LaneCase{"OppositeTwiceHeadsOutAgain", {{-1, true, true}, {1, true, false}, {-1, true, false}}, 0, {-1, 1, -1}},
        LaneCase{"TwoSwitchesAcross", {{1, true, true}, {-1, true, true}, {-1, true, true}}, 0, {1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, ASwitchIntoAnOccupiedLaneStumblesTowardsItAndKeepsTheLane) {
    auto& runner = Running();
    // The arguments are centre and size, so the wall covers x from 1.7 to 2.7, all of it around
    // lane 2 at 2.2.
    Box("Wall", {2.2f, 1.5f, 100}, {1.0f, 3.0f, 200});
    ChannelLog<int> switches(MainCharacterController::CharacterEvent.OnLaneSwitch);
    ChannelLog<bool, int> stumbles(MainCharacterController::CharacterEvent.OnStumble);
    bool result = false;
    Act([&](MainCharacterController& r) { result = r.SwitchLane(1); });
    // The swipe counts as accepted even though the lane is kept: the stumble is its result, and
    // OnLaneSwitch stays silent.
    EXPECT_TRUE(result);
    ASSERT_EQ(stumbles.Count(), 1u);
    EXPECT_EQ(stumbles.calls[0], std::make_tuple(true, 1));
    EXPECT_EQ(switches.Count(), 0u);
    ASSERT_TRUE(StepUntil([&] { return Settled(runner); }));
    EXPECT_EQ(runner.CurrentLane(), 1);
    EXPECT_FLOAT_EQ(Feet(runner).x, 0.0f);
    EXPECT_FALSE(runner.IsDead());
    EXPECT_EQ(runner.StumbleCount(), 1);
}

// --- Probe hits ----------------------------------------------------------------------------

struct TakeOffCase {
    const char* name;
    double secondsAfterJump;
    bool survives;
};

class TakeOffTest : public RunnerTest, public ::testing::WithParamInterface<TakeOffCase> {};

// The limit of the take-off window lies between the two tested times: at 0.3 s the hit is forgiven
// as a stumble, at 0.6 s it kills.
TEST_P(TakeOffTest, ALowHitSoonAfterAJumpStumblesLaterItKills) {
    const TakeOffCase& c = GetParam();
    auto& runner = Running();
    ChannelLog<bool, int> stumbles(MainCharacterController::CharacterEvent.OnStumble);
    ChannelLog<int> deaths(MainCharacterController::CharacterEvent.OnDie);
    Act([](MainCharacterController& r) { r.Jump(); });
    const double jumpedAt = Time::GameTime();
    ASSERT_TRUE(StepUntil([&] { return Time::GameTime() - jumpedAt >= c.secondsAfterJump; }));
    // Had the runner landed already, the hit would be judged by the rules for running and the case
    // would prove nothing.
    ASSERT_TRUE(runner.IsJumping());
    HitOnce(runner, 0, NextFeet(runner));
    EXPECT_EQ(runner.IsDead(), !c.survives);
    if (c.survives) {
        ASSERT_EQ(stumbles.Count(), 1u);
        EXPECT_EQ(stumbles.calls[0], std::make_tuple(true, 0));
        // A second later the runner must still be alive, so the stumble does not turn into a
        // delayed death.
        StepSeconds(1.0);
        EXPECT_FALSE(runner.IsDead());
    } else {
        // A fatal hit raises OnDie alone, without a stumble before it.
        EXPECT_EQ(stumbles.Count(), 0u);
        ASSERT_EQ(deaths.Count(), 1u);
        EXPECT_EQ(std::get<0>(deaths.calls[0]), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Runner, TakeOffTest,
                         ::testing::Values(TakeOffCase{"ClippedOnTakeOff", 0.3, true},
                                           TakeOffCase{"HitLateInTheJump", 0.6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cases bracket two times. Probes rest after a stumble for something between 0.1 s and 0.3 s,
// and the stumble itself lasts between 1 s and 5.5 s.
struct SecondHitCase {
    const char* name;
    double secondsAfterStumble;
    bool sideHitFromTheLeft;  // else a low hit straight ahead
    bool survives;
    int deathDirection;
};

class SecondHitTest : public RunnerTest, public ::testing::WithParamInterface<SecondHitCase> {};

TEST_P(SecondHitTest, ProbesRestThenASecondHitWhileStumblingKills) {
    const SecondHitCase& c = GetParam();
    auto& runner = Running();
    // Walls along both outer lanes: every switch out of the middle lane is a side hit.
    Box("LeftWall", {-2.2f, 1.5f, 150}, {1.0f, 3.0f, 300});
    Box("RightWall", {2.2f, 1.5f, 150}, {1.0f, 3.0f, 300});
    ChannelLog<int> deaths(MainCharacterController::CharacterEvent.OnDie);
    // The first stumble comes from the blocked switch to the right. The second hit comes from the
    // left or from ahead, so its direction cannot be confused with the first one's.
    Act([](MainCharacterController& r) { r.SwitchLane(1); });
    ASSERT_TRUE(runner.IsStumbling());
    const double stumbledAt = Time::GameTime();
    ASSERT_TRUE(StepUntil([&] { return Time::GameTime() - stumbledAt >= c.secondsAfterStumble; }));
    if (c.sideHitFromTheLeft) {
        Act([](MainCharacterController& r) { r.SwitchLane(-1); });
    } else {
        HitOnce(runner, 0, NextFeet(runner));
    }
    EXPECT_EQ(runner.IsDead(), !c.survives);
    if (!c.survives) {
        ASSERT_EQ(deaths.Count(), 1u);
        EXPECT_EQ(std::get<0>(deaths.calls[0]), c.deathDirection);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runner, SecondHitTest,
    ::testing::Values(SecondHitCase{"AHitWithinTheRecoveryIsIgnored", 0.1, false, true, 0},
                      SecondHitCase{"AHitAfterTheRecoveryCounts", 0.3, false, false, 0},
                      SecondHitCase{"ASecondHitWhileStumblingKillsWithItsDirection", 1.0, true, false, -1},
                      SecondHitCase{"AHitAfterTheStumbleEndedIsANewStumble", 5.5, true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct CommitCase {
    const char* name;
    float hitWhenRemainingBelow;  // distance still to go to the target lane's centre at the hit
    int side;                     // +1: on the side it is moving to, -1: on the side it leaves
    bool survives;
    int finalLane;
};

class LaneCommitTest : public RunnerTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(LaneCommitTest, AHitDuringASwitchKillsOnlyCloseToTheTargetLane) {
    const CommitCase& c = GetParam();
    // A slow switch (a tenth of the distance per step) makes the hit distances fine-grained:
    // ... 1.05, 0.95, 0.85, 0.77 ... on either side of 0.4 x 2.2 = 0.88.
    constexpr float kGain = 5.0f;
    auto& runner = Running(kGain);
    ChannelLog<bool, int> stumbles(MainCharacterController::CharacterEvent.OnStumble);
    Act([](MainCharacterController& r) { r.SwitchLane(1); });
    const float targetX = runner.LanePositionX(2);
    // Each step covers 5 x 0.02 = 0.1 of the distance still to go, so 0.9 of it is left after the
    // next step. From 2.2 that gives 1.98, 1.78 and so on.
    const auto nextRemaining = [&] { return (targetX - Feet(runner).x) * (1 - kGain * kStep); };
    // The first value below 1.0 is about 0.95, still outside 0.88, and the first below 0.9 is
    // about 0.85, inside it. The two thresholds thus place the hit on either side of the limit.
    ASSERT_TRUE(StepUntil([&] { return nextRemaining() < c.hitWhenRemainingBelow; }));
    const float remaining = nextRemaining();
    Vec3 next = NextFeet(runner);
    // NextFeet leaves the lane change out, so the sideways position is replaced by the predicted
    // one.
    next.x = targetX - remaining;
    HitOnce(runner, c.side, next);
    EXPECT_EQ(runner.IsDead(), !c.survives) << "hit " << remaining << " from the target lane";
    if (c.survives) {
        ASSERT_EQ(stumbles.Count(), 1u);
        // Both surviving cases report 1, even the one hit on the left: the direction is that of
        // the switch, not the side of the hit.
        EXPECT_EQ(stumbles.calls[0], std::make_tuple(true, 1));
        ASSERT_TRUE(StepUntil([&] { return Settled(runner); }));
        // A hit on the side it moves to sends the runner back to lane 1, while one on the side it
        // leaves lets it carry on to lane 2.
        EXPECT_EQ(runner.CurrentLane(), c.finalLane);
        EXPECT_FLOAT_EQ(Feet(runner).x, runner.LanePositionX(c.finalLane));
    }
}

INSTANTIATE_TEST_SUITE_P(Runner, LaneCommitTest,
                         ::testing::Values(CommitCase{"FarFromTheTargetBouncesBack", 1.0f, 1, true, 1},
                                           CommitCase{"CloseToTheTargetKills", 0.9f, 1, false, 1},
                                           CommitCase{"ClippedOnTheSideItLeavesGoesOn", 1.0f, -1, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, ASwipeOutwardDuringABounceBackStillEndsOnTheLaneCentre) {
    constexpr float kGain = 5.0f;
    auto& runner = Running(kGain);
    Act([](MainCharacterController& r) { r.SwitchLane(1); });
    ASSERT_TRUE(StepUntil([&] { return Settled(runner); }));
    Act([](MainCharacterController& r) { r.SwitchLane(-1); });
    // Hit early on the side it moves to: it bounces back towards lane 2.
    Vec3 next = NextFeet(runner);
    // One step takes a tenth of the way from 2.2 to 0, so the hit comes at 1.98, far enough from
    // the target lane to bounce and not to kill.
    next.x = Feet(runner).x + (runner.LanePositionX(1) - Feet(runner).x) * kGain * kStep;
    HitOnce(runner, -1, next);
    ASSERT_FALSE(runner.IsDead());
    ASSERT_TRUE(runner.IsStumbling());
    // The bounce must still be under way, or the next swipe would merely be the refusal of a
    // runner resting in lane 2.
    ASSERT_TRUE(runner.IsSwitchingLane());
    bool result = true;
    Act([&](MainCharacterController& r) { result = r.SwitchLane(1); });
    // The runner is already heading for lane 2, the outermost lane, so the swipe is refused; it
    // must not disturb the bounce either.
    EXPECT_FALSE(result);
    ASSERT_TRUE(StepUntil([&] { return Settled(runner); }));
    EXPECT_EQ(runner.CurrentLane(), 2);
    EXPECT_FLOAT_EQ(Feet(runner).x, runner.LanePositionX(2));
}

struct FrontalCase {
    const char* name;
    const char* obstacle;
    const char* tag;
    float height;
    int direction;
    const char* log;
};

class FrontalDeathTest : public RunnerTest, public ::testing::WithParamInterface<FrontalCase> {};

// The tag chooses the death: MovingObstacle gives direction 3 and its own log text, while untagged
// obstacles give 0 whether tall or low.
TEST_P(FrontalDeathTest, RunningIntoAnObstacleKills) {
    const FrontalCase& c = GetParam();
    auto& runner = Running();
    const float nearFace = Feet(runner).z + 5;
    // The centre is half the length behind the near face, so the face is exactly 5 units ahead,
    // about half a second at a speed of 10.
    Box(c.obstacle, {0, c.height * 0.5f, nearFace + 0.5f}, {1.5f, c.height, 1.0f}, scenes::kObstacleLayer, false,
        c.tag);
    ChannelLog<int> deaths(MainCharacterController::CharacterEvent.OnDie);
    ASSERT_TRUE(StepUntil([&] { return runner.IsDead(); }, 120));
    ASSERT_EQ(deaths.Count(), 1u);
    EXPECT_EQ(std::get<0>(deaths.calls[0]), c.direction);
    EXPECT_EQ(Logs().Count(c.log), 1);
    // The probes reach ahead of the feet, so the runner dies before it gets to the face.
    EXPECT_LT(Feet(runner).z, nearFace);
    EXPECT_EQ(runner.CurrentMoveSpeed(), 0.0f);
    // Death also turns off collisions between these two layers, the same pair that EnableCollision
    // switches in the next test.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(0, 11));
}

INSTANTIATE_TEST_SUITE_P(
    Runner, FrontalDeathTest,
    ::testing::Values(
        FrontalCase{"FullHeightBlock", "Block", "Untagged", 3.0f, 0, "Death by:Stationary Obstacle. Name:Block"},
        FrontalCase{"MovingObstacle", "Bus", "MovingObstacle", 3.0f, 3, "Death by:Moving Obstacle. Name:Bus"},
        FrontalCase{"LowObstacleNotJumped", "Low", "Untagged", 1.0f, 0, "Death by:Stationary Obstacle. Name:Low"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, IgnoringCollisionsLetsTheRunnerPassThroughObstacles) {
    auto& runner = Running();
    const float nearFace = Feet(runner).z + 3;
    Box("Block", {0, 1.5f, nearFace + 0.5f}, {1.5f, 3.0f, 1.0f});
    runner.EnableCollision(false);
    // The block is one unit long, so its far face is 2 units behind the runner by now, and turning
    // collisions back on cannot register a hit with it.
    ASSERT_TRUE(StepUntil([&] { return Feet(runner).z > nearFace + 3; }, 120));
    EXPECT_FALSE(runner.IsDead());
    runner.EnableCollision(true);
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(0, 11));
    EXPECT_FALSE(runner.IsIgnoringCollision());
}

// --- Jumps ---------------------------------------------------------------------------------

struct JumpCase {
    const char* name;
    float speed;
};

class JumpClearanceTest : public RunnerTest, public ::testing::WithParamInterface<JumpCase> {};

// The tallest and longest low obstacle the world lays, jumped with the apex over its middle.
TEST_P(JumpClearanceTest, AJumpClearsTheLargestLowObstacle) {
    const JumpCase& c = GetParam();
    constexpr float kHeight = 1.0f;
    constexpr float kLength = 4.0f;
    Floor();
    const bool headStart = c.speed > 25.0f;
    auto& runner = MakeRunner([&](MainCharacterController& r) {
        // The head start's speed with its gravity (it is raised from the start of a run), and
        // collisions left on so that the probes judge the jump.
        if (headStart) r._moveSpeed = r._maxMoveSpeed = c.speed;
    });
    StepSeconds(1.0);
    runner.StartMoving();
    if (!headStart) {
        // Each step adds 0.5, so 12.5 takes five steps. Gravity rises along with the speed, which
        // makes faster runs jump for a shorter time.
        for (float s = 10.0f; s < c.speed; s += 0.5f) game::GameManager::Instance().IncreaseDifficulty();
    }
    ASSERT_FLOAT_EQ(runner.CurrentMoveSpeed(), c.speed);
    StepPhysics(3);
    ASSERT_TRUE(runner.IsGrounded());

    const float g = -runner.CurrentGravity();
    // The take-off speed for a height h is the square root of 2gh; divided by g it gives the time
    // to the top of the jump.
    const float apexTime = std::sqrt(2 * scenes::RunnerTuning::kJumpHeight * g) / g;
    // The runner covers speed times apexTime by the top of the jump. Half the obstacle's length is
    // taken off, so its middle, not its near face, lies there.
    const float nearFace = Feet(runner).z + c.speed * apexTime - kLength * 0.5f;
    Box("Low", {0, kHeight * 0.5f, nearFace + kLength * 0.5f}, {1.5f, kHeight, kLength});
    ChannelLog<> lands(MainCharacterController::CharacterEvent.OnLand);
    // A failing ASSERT inside the lambda leaves only the lambda, so the test itself carries on;
    // the check of IsJumping below would then fail as well.
    Act([](MainCharacterController& r) { ASSERT_TRUE(r.Jump()); });
    // The ground probe has left the floor: the next step does not read the jump as a landing.
    StepPhysics(1);
    EXPECT_TRUE(runner.IsJumping());
    EXPECT_FALSE(runner.IsGrounded());

    // Waits until the runner is 5 units past the far face and down again, so a hit on the way down
    // would be noticed too.
    ASSERT_TRUE(StepUntil([&] { return Feet(runner).z > nearFace + kLength + 5 && !runner.IsJumping(); }, 600));
    EXPECT_FALSE(runner.IsDead());
    // Checked besides the death because a clip soon after take-off costs a stumble and not the
    // run.
    EXPECT_EQ(runner.StumbleCount(), 0);
    EXPECT_EQ(lands.Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Runner, JumpClearanceTest,
                         ::testing::Values(JumpCase{"Speed10", 10}, JumpCase{"Speed12_5", 12.5f},
                                           JumpCase{"Speed15", 15}, JumpCase{"Speed17_5", 17.5f},
                                           JumpCase{"Speed20", 20}, JumpCase{"Speed22_5", 22.5f},
                                           JumpCase{"Speed25", 25}, JumpCase{"HeadStart75", 75}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Difficulty ----------------------------------------------------------------------------

struct DifficultyCase {
    int steps;
    float speed;
    float gravity;
    bool atMaximum;
};

class DifficultyTest : public RunnerTest, public ::testing::WithParamInterface<DifficultyCase> {};

// A step adds 0.5 to the speed and takes 2 from gravity: after 15 steps that is 17.5 and -50. The
// maximum is reached at 30 steps, and the 31st changes neither value.
TEST_P(DifficultyTest, SpeedStepsAndGravityFollows) {
    const DifficultyCase& c = GetParam();
    auto& runner = Running();
    for (int i = 0; i < c.steps; ++i) game::GameManager::Instance().IncreaseDifficulty();
    EXPECT_FLOAT_EQ(runner.CurrentMoveSpeed(), c.speed);
    EXPECT_FLOAT_EQ(runner.CurrentGravity(), c.gravity);
    EXPECT_EQ(runner.IsReachedMaxSpeed(), c.atMaximum);
}

INSTANTIATE_TEST_SUITE_P(Runner, DifficultyTest,
                         ::testing::Values(DifficultyCase{0, 10.0f, -20.0f, false},
                                           DifficultyCase{1, 10.5f, -22.0f, false},
                                           DifficultyCase{15, 17.5f, -50.0f, false},
                                           DifficultyCase{30, 25.0f, -80.0f, true},
                                           DifficultyCase{31, 25.0f, -80.0f, true}));

// Halfway from 10 to 25 is 17.5, hence -50, halfway from -20 to -80. A speed of 30 is 20/15 of the
// range and goes on to -100, so the limit on gravity comes from the capped speed and not from this
// function.
TEST(RunnerLine, LinearInterpolationIsTheUnclampedLine) {
    EXPECT_FLOAT_EQ(MainCharacterController::GetLinearInterpolationValue(10, 25, -20, -80, 17.5f), -50.0f);
    EXPECT_FLOAT_EQ(MainCharacterController::GetLinearInterpolationValue(10, 25, -20, -80, 30.0f), -100.0f);
}

// --- Slides --------------------------------------------------------------------------------

TEST_F(RunnerTest, ASlideAskedForInTheAirDropsFastAndStartsOnLanding) {
    auto& runner = Running();
    ChannelLog<bool> slides(MainCharacterController::CharacterEvent.OnSlide);
    Act([](MainCharacterController& r) { r.Jump(); });
    StepPhysics(5);
    Act([](MainCharacterController& r) { EXPECT_TRUE(r.Slide()); });
    EXPECT_TRUE(runner.IsSliding());
    // At the starting speed this is -20 x 0.75 = -15 units a second, which replaces whatever
    // upward speed the jump had left.
    EXPECT_FLOAT_EQ(runner.Velocity().y, runner.CurrentGravity() * 0.75f);
    EXPECT_EQ(slides.Count(), 0u);
    EXPECT_EQ(runner.TriggerInteraction(), engine::TriggerMode::Collide);

    ASSERT_TRUE(StepUntil([&] { return !runner.IsJumping(); }, 120));
    ASSERT_EQ(slides.Count(), 1u);
    EXPECT_TRUE(std::get<0>(slides.calls[0]));
    EXPECT_EQ(runner.TriggerInteraction(), engine::TriggerMode::Ignore);
    // A slide begun in the air is not counted, whereas one begun on the ground is, as the next
    // test shows.
    EXPECT_EQ(runner.SlideCount(), 0);

    // The slide has run out by 2.1 s, and its end restores the trigger handling along with the
    // event.
    StepSeconds(2.1);
    ASSERT_EQ(slides.Count(), 2u);
    EXPECT_FALSE(std::get<0>(slides.calls[1]));
    EXPECT_FALSE(runner.IsSliding());
    EXPECT_EQ(runner.TriggerInteraction(), engine::TriggerMode::Collide);
}

TEST_F(RunnerTest, AJumpEndsASlide) {
    auto& runner = Running();
    ChannelLog<bool> slides(MainCharacterController::CharacterEvent.OnSlide);
    Act([](MainCharacterController& r) { r.Slide(); });
    EXPECT_EQ(runner.SlideCount(), 1);
    StepSeconds(0.5);
    Act([](MainCharacterController& r) { r.Jump(); });
    // The first event is the slide's start and the second is its end, raised by the jump itself
    // with no frame stepped in between.
    ASSERT_EQ(slides.Count(), 2u);
    EXPECT_FALSE(std::get<0>(slides.calls[1]));
    EXPECT_FALSE(runner.IsSliding());
    // The stopped timer raises nothing more.
    StepSeconds(2.0);
    EXPECT_EQ(slides.Count(), 2u);
}

struct SlideUnderCase {
    const char* name;
    bool sliding;
    bool survives;
};

class SlideUnderTest : public RunnerTest, public ::testing::WithParamInterface<SlideUnderCase> {};

// A slide-under obstacle as the world builds it: a trigger volume across the lane from 0.8 up.
TEST_P(SlideUnderTest, ASlidePassesUnderTriggerVolumes) {
    const SlideUnderCase& c = GetParam();
    auto& runner = Running();
    const float nearFace = Feet(runner).z + 6;
    // Centred at 1.65 and 1.7 high, the volume spans 0.8 to 2.5. The last argument makes it a
    // trigger, which the probes skip while the runner slides.
    Box("Barrier", {0, 1.65f, nearFace + 0.5f}, {2.0f, 1.7f, 1.0f}, scenes::kObstacleLayer, true);
    if (c.sliding) Act([](MainCharacterController& r) { r.Slide(); });
    // Either outcome ends the wait, so the case that dies does not have to run out the 120 frames.
    // Passing takes 9 units, about 0.9 s, less than a slide lasts.
    ASSERT_TRUE(StepUntil([&] { return runner.IsDead() || Feet(runner).z > nearFace + 3; }, 120));
    EXPECT_EQ(runner.IsDead(), !c.survives);
}

INSTANTIATE_TEST_SUITE_P(Runner, SlideUnderTest,
                         ::testing::Values(SlideUnderCase{"Sliding", true, true},
                                           SlideUnderCase{"Running", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, DyingWhileSlidingEndsTheSlideWithoutAnEvent) {
    auto& runner = Running();
    ChannelLog<bool> slides(MainCharacterController::CharacterEvent.OnSlide);
    Act([](MainCharacterController& r) { r.Slide(); });
    runner.Die(0);
    EXPECT_FALSE(runner.IsSliding());
    EXPECT_EQ(runner.TriggerInteraction(), engine::TriggerMode::Collide);
    // Longer than a slide lasts, so a timer left over from it would show up as a second event.
    StepSeconds(2.5);
    EXPECT_EQ(slides.Count(), 1u);
    // A dead runner refuses all three moves; callers learn it from the return value.
    EXPECT_FALSE(runner.Slide());
    EXPECT_FALSE(runner.Jump());
    EXPECT_FALSE(runner.SwitchLane(1));
}

// --- The scooter's flight and landing ------------------------------------------------------

TEST_F(RunnerTest, TheScooterClimbsToItsHeightAndLandsUnderHeavyGravityOnceItPassedTheLastCoin) {
    // A height of 10 climbed at 20 units a second takes half a second, which keeps the test short.
    auto& runner = Running([](MainCharacterController& c) {
        c._scooterDetails.SkyHeight = 10;
        c._scooterDetails.MoveSpeedY = 20;
    });
    ChannelLog<> skyReached(MainCharacterController::CharacterEvent.OnReachedSkyLimit);
    ChannelLog<> freeFallLands(MainCharacterController::CharacterEvent.OnFreeFallLand);
    // The channel is raised directly, so no manager times the flight; the test itself asks for the
    // landing below.
    game::PowerUpManager::OnActivatePowerUp.Raise(game::EPowerUpType::Scooter, 30.0f);
    ASSERT_TRUE(runner.IsScooterActive());
    // Subscribed after the activation, so the log holds only the event that ends the scooter.
    ChannelLog<bool, game::EPowerUpType> powerUps(MainCharacterController::CharacterEvent.OnActivatePowerUp);
    ASSERT_TRUE(StepUntil([&] { return skyReached.Count() > 0; }, 120));
    EXPECT_FLOAT_EQ(Feet(runner).y, 10.0f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Feet(runner).y, 10.0f);
    // Staying at the height for another half second must not raise the event again.
    EXPECT_EQ(skyReached.Count(), 1u);

    engine::SceneObject& lastCoin = engine::SceneObject::Create("LastSkyCoin");
    lastCoin.Node().SetPosition({0, 10, Feet(runner).z + 5});
    runner.StopScooterPowerUpProcess(&lastCoin);
    // The coin is 5 units ahead and 0.3 s at a speed of 10 covers 3, so the flight must still be
    // going on.
    StepSeconds(0.3);
    EXPECT_TRUE(runner.IsScooterActive());  // not past the coin yet
    ASSERT_TRUE(StepUntil([&] { return !runner.IsScooterActive(); }, 60));
    EXPECT_GE(Feet(runner).z, lastCoin.Node().Position().z);
    // The heavy gravity starts together with the end of the scooter and gives way to the normal
    // one on landing.
    EXPECT_FLOAT_EQ(runner.CurrentGravity(), -280.0f);
    ASSERT_EQ(powerUps.Count(), 1u);
    EXPECT_EQ(powerUps.calls[0], std::make_tuple(false, game::EPowerUpType::Scooter));
    ASSERT_TRUE(StepUntil([&] { return freeFallLands.Count() > 0; }, 120));
    EXPECT_TRUE(runner.IsGrounded());
    EXPECT_FLOAT_EQ(runner.CurrentGravity(), -20.0f);
    EXPECT_FALSE(runner.IsDead());
}

// --- Distance, death and freeze ------------------------------------------------------------

TEST_F(RunnerTest, TheRunDistanceIsHalfTheTrackCovered) {
    auto& runner = Running();
    ChannelLog<int> distances(game::GameManager::OnUpdateRunDistance);
    ASSERT_TRUE(StepUntil([&] { return Feet(runner).z >= 100.0f; }, 1000));
    EXPECT_EQ(runner.RunDistance(), 50);
    ASSERT_GT(distances.Count(), 0u);
    EXPECT_EQ(std::get<0>(distances.calls.back()), 50);
    EXPECT_EQ(game::GameManager::Instance().RunDistance(), 50);
}

// The runner dies just after starting a jump and a switch. Both motions finish, so the body does
// not hang in the air or between lanes, while running and distance reports stop at once.
TEST_F(RunnerTest, ADeadRunnerFallsAndFinishesItsSwitchButNeitherRunsNorReports) {
    auto& runner = Running();
    ChannelLog<int> distances(game::GameManager::OnUpdateRunDistance);
    Act([](MainCharacterController& r) { r.Jump(); });
    Act([](MainCharacterController& r) { r.SwitchLane(1); });
    runner.Die(0);
    const float deathZ = Feet(runner).z;
    // Taken after the death, so any later report would raise the count.
    const size_t reports = distances.Count();
    EXPECT_EQ(Logs().Count("Death by:Stationary Obstacle. Name:"), 1);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(Feet(runner).z, deathZ);
    EXPECT_FLOAT_EQ(Feet(runner).x, runner.LanePositionX(2));
    EXPECT_EQ(runner.CurrentLane(), 2);
    EXPECT_LT(Feet(runner).y, 0.1f);
    EXPECT_TRUE(runner.IsGrounded());
    EXPECT_EQ(distances.Count(), reports);
    // A second death changes nothing.
    ChannelLog<int> deaths(MainCharacterController::CharacterEvent.OnDie);
    runner.Die(1);
    EXPECT_EQ(deaths.Count(), 0u);
}

TEST_F(RunnerTest, AFrozenRunnerNeitherMovesNorProbes) {
    auto& runner = Running();
    ChannelLog<bool> freezes(MainCharacterController::CharacterEvent.OnFreeze);
    runner.Freeze(true);
    const Vec3 at = Feet(runner);
    // Unlike the target of HitOnce, this one stays active. It is in reach all through the freeze
    // and has to kill in the first step after it.
    ProbeTarget(NextFeet(runner), 0);
    StepSeconds(1.0);
    EXPECT_EQ(Feet(runner), at);
    EXPECT_FALSE(runner.IsDead());
    runner.Freeze(false);
    StepPhysics(1);
    EXPECT_TRUE(runner.IsDead());
    // Freezing and unfreezing both raise the event, with true and false in turn.
    ASSERT_EQ(freezes.Count(), 2u);
    EXPECT_TRUE(std::get<0>(freezes.calls[0]));
    EXPECT_FALSE(std::get<0>(freezes.calls[1]));
}

TEST_F(RunnerTest, TheRunnerStandsStillUntilItStartsMoving) {
    Floor();
    auto& runner = MakeRunner();
    ChannelLog<> runs(MainCharacterController::CharacterEvent.OnRun);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Feet(runner).z, 0.0f);
    EXPECT_EQ(runner.CurrentLane(), 1);
    EXPECT_EQ(runner.CurrentMoveSpeed(), 0.0f);
    runner.StartMoving();
    // OnRun is raised by StartMoving itself, before any frame is stepped.
    EXPECT_EQ(runs.Count(), 1u);
    StepSeconds(0.5);
    // Half a second at the starting speed of 10 is about 5 units; 4 leaves room for the first
    // steps.
    EXPECT_GT(Feet(runner).z, 4.0f);
}

}  // namespace
}  // namespace run_tests
