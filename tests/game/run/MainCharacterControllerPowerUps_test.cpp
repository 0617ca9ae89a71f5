// The runner's side of the power-ups and consumables, timed by the real power-up manager in the
// physics world: the coin pick-up's modes, the scooter's flight and heavy-gravity landing, the
// shield and the head start that never end inside an obstacle (nor end each other's
// protection), and the two kinds of revive.

#include "engine/physics/Physics.h"
#include "game/run/GameManager.h"
#include "tests/game/run/PowerUpFixture.h"

#include <gtest/gtest.h>

namespace powerup_tests {
namespace {

using engine::Time;
using game::GameManager;

// The tests read the pick-up's current mode off the collector's radius, so they depend on these
// three values being different.
constexpr float kDefaultPickUp = game::CoinCollector::kDefaultRadius;
constexpr float kMagnetPickUp = game::CoinCollector::kMagnetRadius;
constexpr float kScooterPickUp = game::CoinCollector::kScooterRadius;

class RunnerPowerUpTest : public PowerUpFixture {
protected:
    // Steps frames until `what` has been recorded `count` times; false after `maxSeconds`.
    bool StepUntilRecorded(const Timeline& timeline, const std::string& what, double maxSeconds = 30, size_t count = 1) {
        // `what` is the full recorded text with its arguments, such as
        // "Runner.OnActivatePowerUp(false,Magnet)". The limit is converted at 60 frames a second:
        // the default 30 s is 1800 frames. Comparing with >= still succeeds if several matching
        // events arrive within one frame.
        return StepUntil([&] { return timeline.Count(what) >= count; }, static_cast<int>(maxSeconds * 60));
    }
    static bool ObstaclesCollide() {
        // This reads the physics world's own layer setting, so the tests can check it separately
        // from the runner's IsIgnoringCollision flag.
        return !engine::Physics::GetIgnoreLayerCollision(MainCharacterController::kRunnerLayer,
                                                         MainCharacterController::kObstacleLayer);
    }
};

// --- The coin pick-up --------------------------------------------------------------------------

TEST_F(RunnerPowerUpTest, TheMagnetWidensThePickUpUntilItEnds) {
    // The three numbers are the seconds that the magnet, the shield and the scooter last, in that
    // order.
    PowerUpManager& manager = MakeManager(5, 5, 10);
    auto& runner = RunningRunner();
    Timeline t;
    t.Watch(MainCharacterController::CharacterEvent.OnActivatePowerUp, "Runner.OnActivatePowerUp");
    const double start = Time::GameTime();
    manager.ActivatePowerUp(EPowerUpType::Magnet);
    EXPECT_FLOAT_EQ(Collector().Radius(), kMagnetPickUp);
    ASSERT_TRUE(StepUntilRecorded(t, "Runner.OnActivatePowerUp(false,Magnet)"));
    // The tolerance of 0.02 s is slightly more than one frame of 1/60 s, since an ending can be
    // noticed only on a frame.
    EXPECT_NEAR(t.TimeOf("Runner.OnActivatePowerUp(false,Magnet)") - start, 5.0, 0.02);
    EXPECT_FLOAT_EQ(Collector().Radius(), kDefaultPickUp);
    EXPECT_EQ(t.Names(), (std::vector<std::string>{"Runner.OnActivatePowerUp(true,Magnet)",
                                                   "Runner.OnActivatePowerUp(false,Magnet)"}));
    EXPECT_FALSE(runner.IsDead());
}

// The magnet runs out at 3 s, while the scooter's landing is not asked for until 6.5 s, which is
// 3.5 s before its 10 s are up. The pick-up must then fall back to the scooter's radius and not to
// the default.
TEST_F(RunnerPowerUpTest, AMagnetEndingDuringAFlightLeavesThePickUpInItsScooterMode) {
    PowerUpManager& manager = MakeManager(3, 5, 10);
    auto& runner = RunningRunner();
    // The level's part: the landing starts when the scooter is about to end.
    const auto landing = PowerUpManager::OnScooterPreDeactivate.Subscribe([&runner] { runner.StopScooterPowerUpProcess(nullptr); });
    Timeline t;
    t.Watch(MainCharacterController::CharacterEvent.OnActivatePowerUp, "Runner.OnActivatePowerUp");
    manager.ActivatePowerUp(EPowerUpType::Magnet);
    manager.ActivatePowerUp(EPowerUpType::Scooter);
    // The magnet's wider pick-up is kept while both run.
    EXPECT_FLOAT_EQ(Collector().Radius(), kMagnetPickUp);
    ASSERT_TRUE(StepUntilRecorded(t, "Runner.OnActivatePowerUp(false,Magnet)"));
    EXPECT_TRUE(runner.IsScooterActive());
    EXPECT_FLOAT_EQ(Collector().Radius(), kScooterPickUp);
    ASSERT_TRUE(StepUntilRecorded(t, "Runner.OnActivatePowerUp(false,Scooter)"));
    EXPECT_FLOAT_EQ(Collector().Radius(), kDefaultPickUp);
    EXPECT_EQ(t.Names(), (std::vector<std::string>{"Runner.OnActivatePowerUp(true,Magnet)",
                                                   "Runner.OnActivatePowerUp(true,Scooter)",
                                                   "Runner.OnActivatePowerUp(false,Magnet)",
                                                   "Runner.OnActivatePowerUp(false,Scooter)"}));
    // The handler refers to this test's runner, so it must not stay on the channel after the test.
    PowerUpManager::OnScooterPreDeactivate.Unsubscribe(landing);
}

// Here the scooter's 6 s end well inside the magnet's 12 s. The radius is checked when the flight
// ends, again on touchdown and once more when the magnet ends, because either of the first two
// could wrongly reset it.
TEST_F(RunnerPowerUpTest, AMagnetOutlastingAFlightKeepsItsPickUpThroughTheLanding) {
    PowerUpManager& manager = MakeManager(12, 5, 6);
    auto& runner = RunningRunner();
    const auto landing = PowerUpManager::OnScooterPreDeactivate.Subscribe([&runner] { runner.StopScooterPowerUpProcess(nullptr); });
    Timeline t;
    t.Watch(MainCharacterController::CharacterEvent.OnActivatePowerUp, "Runner.OnActivatePowerUp");
    t.Watch(MainCharacterController::CharacterEvent.OnFreeFallLand, "OnFreeFallLand");
    manager.ActivatePowerUp(EPowerUpType::Magnet);
    manager.ActivatePowerUp(EPowerUpType::Scooter);
    EXPECT_FLOAT_EQ(Collector().Radius(), kMagnetPickUp);
    ASSERT_TRUE(StepUntilRecorded(t, "Runner.OnActivatePowerUp(false,Scooter)"));
    EXPECT_FLOAT_EQ(Collector().Radius(), kMagnetPickUp);
    ASSERT_TRUE(StepUntilRecorded(t, "OnFreeFallLand"));
    EXPECT_FLOAT_EQ(Collector().Radius(), kMagnetPickUp);
    ASSERT_TRUE(StepUntilRecorded(t, "Runner.OnActivatePowerUp(false,Magnet)"));
    EXPECT_FLOAT_EQ(Collector().Radius(), kDefaultPickUp);
    EXPECT_FALSE(runner.IsDead());
    PowerUpManager::OnScooterPreDeactivate.Unsubscribe(landing);
}

// --- The scooter -----------------------------------------------------------------------------

TEST_F(RunnerPowerUpTest, TheScooterFliesInTheMiddleLaneAndLandsUnderHeavyGravityUntilTheFirstGroundedStep) {
    PowerUpManager& manager = MakeManager(5, 5, 8);
    auto& runner = RunningRunner();
    // Starting from lane 0 makes the flight itself bring the runner to the middle, which the
    // checks at the sky limit then prove.
    Act([](MainCharacterController& r) { r.SwitchLane(-1); });
    ASSERT_TRUE(StepUntil([&] { return !runner.IsSwitchingLane(); }));
    // Four steps of 0.5 raise the speed from 10 to 12, and gravity goes from -20 to -28.
    for (int i = 0; i < 4; ++i) GameManager::Instance().IncreaseDifficulty();
    const float gravity = runner.CurrentGravity();  // of speed 12
    // If gravity were still -20 here, the check after the landing could not tell the gravity of
    // the current speed from the starting one.
    ASSERT_LT(gravity, -20.0f);

    // The level's part: the last sky coin lies 10 units ahead of where the landing is asked for.
    engine::SceneObject& lastCoin = engine::SceneObject::Create("LastSkyCoin");
    // The coin is placed inside the handler because the runner's position at that moment is not
    // known earlier. The handler holds references to locals, so it is unsubscribed at the end of
    // the test.
    const auto landing = PowerUpManager::OnScooterPreDeactivate.Subscribe([&] {
        lastCoin.Node().SetPosition({0, scenes::RunnerTuning::kScooterSkyHeight + 1, Feet(runner).z + 10});
        runner.StopScooterPowerUpProcess(&lastCoin);
    });
    Timeline t;
    // Watched although it is missing from the expected list below: the move to the middle lane
    // must not be announced as a lane switch.
    t.Watch(MainCharacterController::CharacterEvent.OnLaneSwitch, "OnLaneSwitch");
    t.Watch(MainCharacterController::CharacterEvent.OnReachedSkyLimit, "OnReachedSkyLimit");
    t.Watch(MainCharacterController::CharacterEvent.OnActivatePowerUp, "OnActivatePowerUp");
    t.Watch(MainCharacterController::CharacterEvent.OnFreeFallLand, "OnFreeFallLand");
    t.Watch(PowerUpManager::OnScooterPreDeactivate, "OnScooterPreDeactivate");
    const double start = Time::GameTime();
    manager.ActivatePowerUp(EPowerUpType::Scooter);
    EXPECT_TRUE(runner.IsScooterActive());
    EXPECT_FLOAT_EQ(Collector().Radius(), kScooterPickUp);

    ASSERT_TRUE(StepUntilRecorded(t, "OnReachedSkyLimit"));
    // The height is exact, so the climb stops on the limit and does not overshoot it by part of a
    // step.
    EXPECT_FLOAT_EQ(Feet(runner).y, scenes::RunnerTuning::kScooterSkyHeight);
    EXPECT_FLOAT_EQ(Feet(runner).x, runner.LanePositionX(1));
    EXPECT_EQ(runner.CurrentLane(), 1);
    // Climbing at 50 units a second.
    EXPECT_NEAR(t.TimeOf("OnReachedSkyLimit") - start, scenes::RunnerTuning::kScooterSkyHeight / 50.0, 0.05);

    ASSERT_TRUE(StepUntilRecorded(t, "OnActivatePowerUp(false,Scooter)"));
    // The scooter lasts 8 s here and announces its end 3.5 s ahead, so the landing is asked for at
    // 4.5 s.
    EXPECT_NEAR(t.TimeOf("OnScooterPreDeactivate") - start, 8.0 - 3.5, 0.02);
    EXPECT_GE(Feet(runner).z, lastCoin.Node().Position().z);
    // At a speed of 12 a frame covers 0.2 units, so half a unit leaves room for little more than
    // two frames past the coin.
    EXPECT_LT(Feet(runner).z, lastCoin.Node().Position().z + 0.5f);
    // The heavy gravity holds at every airborne step and ends with the first grounded one.
    int airborneSteps = 0;
    while (!runner.IsGrounded()) {
        EXPECT_FLOAT_EQ(runner.CurrentGravity(), -280.0f) << "airborne step " << airborneSteps;
        // The bound makes a runner that never lands fail the test instead of looping forever.
        ASSERT_LT(++airborneSteps, 200);
        // Single physics steps let the loop see the very step in which the runner becomes
        // grounded; stepping further at a time could miss the change of gravity.
        StepPhysics(1);
    }
    EXPECT_FLOAT_EQ(runner.CurrentGravity(), gravity);
    // Without this the loop could pass by hardly running, and its gravity check would prove
    // nothing.
    EXPECT_GT(airborneSteps, 10);
    EXPECT_EQ(t.Names(), (std::vector<std::string>{"OnActivatePowerUp(true,Scooter)", "OnReachedSkyLimit",
                                                   "OnScooterPreDeactivate", "OnActivatePowerUp(false,Scooter)",
                                                   "OnFreeFallLand"}));
    EXPECT_FALSE(runner.IsDead());
    EXPECT_NEAR(Feet(runner).y, 0.0f, 0.05f);
    PowerUpManager::OnScooterPreDeactivate.Unsubscribe(landing);
}

TEST_F(RunnerPowerUpTest, ADeathDuringTheScootersFallGivesBackTheGravityOfBefore) {
    PowerUpManager& manager = MakeManager(5, 5, 8);
    auto& runner = RunningRunner();
    manager.ActivatePowerUp(EPowerUpType::Scooter);
    // The runner has to be high enough that one frame of falling cannot bring it to the ground, or
    // the landing would restore gravity before the death does.
    ASSERT_TRUE(StepUntil([&] { return Feet(runner).y > 20.0f; }));
    runner.StopScooterPowerUpProcess(nullptr);
    StepFrames(1);
    // Confirms that the heavy gravity is in force, so the last check really shows the death
    // undoing it.
    ASSERT_FLOAT_EQ(runner.CurrentGravity(), -280.0f);
    runner.Die(0);
    // Otherwise every jump after a revive would be a quarter of a second long.
    EXPECT_FLOAT_EQ(runner.CurrentGravity(), -20.0f);
}

// --- Shield and head start -----------------------------------------------------------------

struct ShieldCase {
    const char* name;
    bool block;  // a block the runner is inside when the shield's time is up
};

class ShieldTest : public RunnerPowerUpTest, public ::testing::WithParamInterface<ShieldCase> {};

// The shield lasts 1 s. At a speed of 10 the runner is then 10 units on, inside the block that
// spans 5 to 25 units ahead. Protection has to last until the runner is 26 units on, about 2.6 s
// after the start.
TEST_P(ShieldTest, TheShieldEndsOnlyOnceNoObstacleIsWithinOneUnit) {
    PowerUpManager& manager = MakeManager(5, 1, 8);
    auto& runner = RunningRunner();
    const float z = Feet(runner).z;
    // Full height: without the shield it would kill.
    const float blockEnd = z + 25;
    if (GetParam().block) Block(z + 5, blockEnd);
    Timeline t;
    t.Watch(MainCharacterController::CharacterEvent.OnActivatePowerUp, "OnActivatePowerUp");
    const double start = Time::GameTime();
    manager.ActivatePowerUp(EPowerUpType::Shield);
    EXPECT_TRUE(runner.IsIgnoringCollision());
    EXPECT_FALSE(ObstaclesCollide());

    // 300 frames are 5 s, nearly twice what the block case needs.
    ASSERT_TRUE(StepUntil([&] { return !runner.IsIgnoringCollision(); }, 300));
    ASSERT_EQ(t.Count("OnActivatePowerUp(false,Shield)"), 1u);
    // The flag, the event and the layer setting must agree by the end of the same frame.
    EXPECT_TRUE(ObstaclesCollide());
    EXPECT_FALSE(runner.IsDead());
    if (GetParam().block) {
        // Off through the block and until its far face lies a unit behind the feet: one frame's
        // running (1/6 of a unit) at most beyond that.
        EXPECT_GE(Feet(runner).z - blockEnd, 1.0f);
        EXPECT_LT(Feet(runner).z - blockEnd, 1.2f);
    } else {
        EXPECT_NEAR(t.TimeOf("OnActivatePowerUp(false,Shield)") - start, 1.0, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(RunnerPowerUps, ShieldTest,
                         ::testing::Values(ShieldCase{"InTheClear", false}, ShieldCase{"InsideAnObstacle", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerPowerUpTest, ANewShieldIsNotEndedByTheWaitOfTheLastOne) {
    PowerUpManager& manager = MakeManager(5, 1, 8);
    // The shield lasts 1 s at level 0 and 5 s at level 1; the player starts at level 0.
    manager._powerUpDetails[2].PowerupUprades.push_back({5, 0});
    game::PlayerData& record = GameManager::Instance().GetPlayerData();
    // Raised again so that the listeners take up this record before the first shield starts.
    GameManager::OnPlayerDataLoaded.Raise(record);
    auto& runner = RunningRunner();
    const float z = Feet(runner).z;
    Block(z + 5, z + 20, "Long");       // inside from 0.5 s to 2 s
    Block(z + 30, z + 31, "Further");   // reached at 3 s
    manager.ActivatePowerUp(EPowerUpType::Shield);
    // The runner is now about 15 units on, inside the block from 5 to 20.
    StepSeconds(1.5);  // the first shield's time is up; it waits inside the long block
    ASSERT_TRUE(runner.IsIgnoringCollision());
    // The record is held by reference, so the change goes into the game manager's own data and the
    // next activation lasts 5 s.
    record.PowerUpLevels[EPowerUpType::Shield] = 1;  // upgraded meanwhile
    manager.ActivatePowerUp(EPowerUpType::Shield);  // lasts until 6.5 s
    // This reaches 4.5 s. The first shield's wait would have ended at about 2.1 s, a unit behind
    // the long block; had that switched protection off, the block reached at 3 s would have killed
    // the runner.
    StepSeconds(3.0);
    EXPECT_GT(Feet(runner).z, z + 32);
    EXPECT_FALSE(runner.IsDead());
    EXPECT_TRUE(runner.IsIgnoringCollision());
    // This reaches 6.7 s, just past the second shield's end at 6.5 s.
    StepSeconds(2.2);
    EXPECT_FALSE(runner.IsIgnoringCollision());
}

// The shield starts 1 s into the head start and lasts 2 s, so it ends at about 3 s, long before
// the head start does. Its end must still be announced, but collisions stay off because the head
// start needs them off.
TEST_F(RunnerPowerUpTest, AShieldEndingDuringAHeadStartLeavesCollisionsOffUntilTheHeadStartEnds) {
    PowerUpManager& manager = MakeManager(5, 2, 8);
    auto& runner = RunningRunner();
    Timeline t;
    t.Watch(MainCharacterController::CharacterEvent.OnActivatePowerUp, "OnActivatePowerUp");
    t.Watch(MainCharacterController::CharacterEvent.OnActivateHeadStart, "OnActivateHeadStart");
    manager.ActivateConsumable(EConsumables::HeadStart);
    // Two calls are needed: the first chooses the consumable and the second starts it, so the time
    // is measured from after both.
    manager.UseConsumable();
    const double start = Time::GameTime();
    StepSeconds(1.0);
    manager.ActivatePowerUp(EPowerUpType::Shield);
    ASSERT_TRUE(StepUntilRecorded(t, "OnActivatePowerUp(false,Shield)"));
    EXPECT_TRUE(runner.IsIgnoringCollision());
    EXPECT_FALSE(ObstaclesCollide());
    // Something at 75 units a second on the way.
    Block(Feet(runner).z + 20, Feet(runner).z + 21);
    ASSERT_TRUE(StepUntilRecorded(t, "OnActivateHeadStart(false)"));
    EXPECT_FALSE(runner.IsDead());
    EXPECT_FALSE(runner.IsIgnoringCollision());
    // Ten seconds at high speed plus one more second of protection at normal speed.
    EXPECT_NEAR(t.TimeOf("OnActivateHeadStart(false)") - start, 11.0, 0.05);
}

struct HeadStartCase {
    const char* name;
    int speedStepsBefore;
    bool blockAtTheEnd;  // the runner is inside a block when the head start's second is up
};

class HeadStartTest : public RunnerPowerUpTest, public ::testing::WithParamInterface<HeadStartCase> {};

TEST_P(HeadStartTest, TheHeadStartRunsAtThreeTimesTheTopSpeedAndEndsAtTheStartingSpeed) {
    const HeadStartCase& c = GetParam();
    PowerUpManager& manager = MakeManager(5, 5, 8);
    auto& runner = RunningRunner();
    for (int i = 0; i < c.speedStepsBefore; ++i) GameManager::Instance().IncreaseDifficulty();
    // With six speed steps this is -32, without any it is -20; the head start must leave either
    // one alone.
    const float gravity = runner.CurrentGravity();
    float blockEnd = 0;
    // The block is laid when the high speed ends, reaching from 5 to 20 units ahead. One second
    // later, at a speed of 10, the runner is 10 units on and inside it, so protection has to last
    // until about 21 units on.
    const auto placeBlock = PowerUpManager::OnEndHeadStartEffect.Subscribe([&] {
        if (!c.blockAtTheEnd) return;
        const float z = Feet(runner).z;
        blockEnd = z + 20;
        Block(z + 5, blockEnd);
    });
    Timeline t;
    t.Watch(MainCharacterController::CharacterEvent.OnActivateHeadStart, "OnActivateHeadStart");
    t.Watch(PowerUpManager::OnEndHeadStartEffect, "OnEndHeadStartEffect");
    manager.ActivateConsumable(EConsumables::HeadStart);
    manager.UseConsumable();
    const double start = Time::GameTime();
    EXPECT_FLOAT_EQ(runner.CurrentMoveSpeed(), 75.0f);
    EXPECT_TRUE(runner.IsIgnoringCollision());
    // Speed steps change nothing above the top speed.
    GameManager::Instance().IncreaseDifficulty();
    EXPECT_FLOAT_EQ(runner.CurrentMoveSpeed(), 75.0f);
    EXPECT_FLOAT_EQ(runner.CurrentGravity(), gravity);

    ASSERT_TRUE(StepUntilRecorded(t, "OnEndHeadStartEffect"));
    EXPECT_NEAR(t.TimeOf("OnEndHeadStartEffect") - start, 10.0, 0.02);
    // Back to 10 even when six steps had raised the speed to 13 before the head start.
    EXPECT_FLOAT_EQ(runner.CurrentMoveSpeed(), 10.0f);
    // The end of the effect ends only the speed; protection goes on for at least another second.
    EXPECT_TRUE(runner.IsIgnoringCollision());
    ASSERT_TRUE(StepUntilRecorded(t, "OnActivateHeadStart(false)"));
    EXPECT_FALSE(runner.IsIgnoringCollision());
    EXPECT_TRUE(ObstaclesCollide());
    EXPECT_FALSE(runner.IsDead());
    if (c.blockAtTheEnd) {
        EXPECT_GE(Feet(runner).z - blockEnd, 1.0f);
    } else {
        EXPECT_NEAR(t.TimeOf("OnActivateHeadStart(false)") - t.TimeOf("OnEndHeadStartEffect"), 1.0, 0.02);
    }
    EXPECT_EQ(t.Names(), (std::vector<std::string>{"OnActivateHeadStart(true)", "OnEndHeadStartEffect",
                                                   "OnActivateHeadStart(false)"}));
    // The slot is empty again once the head start has fully ended.
    EXPECT_EQ(manager.EActiveConsumable(), EConsumables::None);
    PowerUpManager::OnEndHeadStartEffect.Unsubscribe(placeBlock);
}

INSTANTIATE_TEST_SUITE_P(RunnerPowerUps, HeadStartTest,
                         ::testing::Values(HeadStartCase{"AtTheStartingSpeed", 0, false},
                                           HeadStartCase{"AfterSpeedSteps", 6, false},
                                           HeadStartCase{"EndingInsideAnObstacle", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Revives -------------------------------------------------------------------------------

struct ReviveCase {
    const char* name;
    bool extraLife;     // chosen before the run; else the revive offer grants the revive
    double reviveAfter;  // from the catch (CheckGameOver) or the grant to OnRevive
};

class ReviveTest : public RunnerPowerUpTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveTest, TheRunnerRunsAgainTwoSecondsAfterOnReviveAtTheSpeedOfItsDeath) {
    const ReviveCase& c = GetParam();
    PowerUpManager& manager = MakeManager(5, 5, 8);
    auto& runner = RunningRunner();
    if (c.extraLife) {
        // An extra life is only chosen here. Unlike the head start it gets no UseConsumable call;
        // the catch puts it to use.
        manager.ActivateConsumable(EConsumables::ExtraLife);
    } else {
        GameManager::Instance().StartGame();
    }
    // Leaving the middle lane lets the test tell reviving in the lane of the death from starting
    // over in lane 1.
    Act([](MainCharacterController& r) { r.SwitchLane(1); });
    ASSERT_TRUE(StepUntil([&] { return !runner.IsSwitchingLane(); }));
    for (int i = 0; i < 3; ++i) GameManager::Instance().IncreaseDifficulty();
    // Three steps give a speed of 11.5 and a gravity of -26, both expected unchanged after the
    // revive.
    const float gravity = runner.CurrentGravity();
    Timeline t;
    t.Watch(MainCharacterController::CharacterEvent.OnRevive, "OnRevive");
    t.Watch(MainCharacterController::CharacterEvent.OnRun, "OnRun");
    t.Watch(GameManager::OnShowTapToContinue, "OnShowTapToContinue");

    runner.Die(0);
    const float deathZ = Feet(runner).z;
    StepSeconds(0.5);
    // The chaser has caught the runner.
    GameManager::Instance().CheckGameOver();
    if (!c.extraLife) {
        ASSERT_EQ(t.Count("OnShowTapToContinue"), 1u);
        StepSeconds(1.0);  // the offer is on screen
        manager.Revive();
    }
    // No frame is stepped between the call to CheckGameOver or Revive and this line, so game time
    // is still that of the call. That is what makes the expected 0.0 of the offer case valid.
    const double from = Time::GameTime();
    ASSERT_TRUE(StepUntilRecorded(t, "OnRun"));
    EXPECT_NEAR(t.TimeOf("OnRevive") - from, c.reviveAfter, 0.02);
    EXPECT_NEAR(t.TimeOf("OnRun") - t.TimeOf("OnRevive"), 2.0, 0.02);
    EXPECT_FLOAT_EQ(Feet(runner).z, deathZ);  // dead until then

    EXPECT_FALSE(runner.IsDead());
    EXPECT_FALSE(runner.IsIgnoringCollision());
    EXPECT_TRUE(ObstaclesCollide());
    EXPECT_FLOAT_EQ(runner.CurrentMoveSpeed(), 11.5f);
    EXPECT_FLOAT_EQ(runner.CurrentGravity(), gravity);
    EXPECT_EQ(runner.CurrentLane(), 2);
    StepSeconds(0.5);
    // Half a second at 11.5 is 5.75 units, so 5 is passed only if the runner is back at full
    // speed.
    EXPECT_GT(Feet(runner).z, deathZ + 5);
    // The offer appears in the list for the second case alone; otherwise both kinds of revive
    // raise the same events in the same order.
    std::vector<std::string> expected;
    if (!c.extraLife) expected.push_back("OnShowTapToContinue");
    for (const char* e : {"OnRevive", "OnRun"}) expected.push_back(e);
    EXPECT_EQ(t.Names(), expected);
}

INSTANTIATE_TEST_SUITE_P(RunnerPowerUps, ReviveTest,
                         ::testing::Values(ReviveCase{"AnExtraLifeWaitsFirst", true, 1.25},
                                           ReviveCase{"TheReviveOfferRevivesAtOnce", false, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace powerup_tests
