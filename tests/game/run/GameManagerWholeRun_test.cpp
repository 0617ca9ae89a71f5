// A whole run, headless, from the menu to the game over: the player record loaded, the
// consumable offer answered with an extra life, the camera's start animation, swipes on the
// touch screen, a magnet and a shield collected from the track, coins gathered by the magnet, a
// jump, and three deaths caught by the chaser: the first revived by the extra life, the second
// by the revive offer, the third ending the run. The channels of the run manager, the power-up
// manager and the runner are checked in order and in time against the rules of each.
//
// The world is laid by hand instead of by the level driver, and two stand-ins take the parts of
// scene pieces that this layer does not build: the camera's start animation (its end calls the
// camera rig, 1.2 s after the run starts) and the level's revive clearing (obstacles near the
// runner are removed when it revives).

#include "engine/physics/Physics.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/LocalDataManager.h"
#include "game/progression/PowerUpUpgradeTables.h"
#include "game/progression/TutorialManager.h"
#include "game/run/CameraFollow.h"
#include "game/run/GameManager.h"
#include "game/run/TamrikController.h"
#include "game/world/Coin.h"
#include "game/world/PowerUpCollector.h"
#include "game/world/PowerUpType.h"
#include "tests/game/run/PowerUpFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace powerup_tests {
namespace {

using engine::SceneObject;
using engine::Time;
using engine::Vec2;
using game::GameManager;
using When = engine::ScriptedInput::When;

constexpr float kCameraStartSeconds = 1.2f;

// The camera's start animation: it ends 1.2 s after the run starts, with the rig's event.
class StartAnimationStandIn : public engine::Component {
public:
    engine::Ref<game::CameraFollow> rig;
    void OnEnable() override { GameManager::OnGameStart.Subscribe(this, &StartAnimationStandIn::Play); }
    void OnDisable() override { GameManager::OnGameStart.Unsubscribe(this, &StartAnimationStandIn::Play); }
    void Play() {
        game::InvokeAfter(*this, [this] {
            if (game::CameraFollow* r = rig.Get()) r->StartAnimationComplete();
        }, kCameraStartSeconds);
    }
};

// The level's part of a revive: what stands around the runner is cleared.
class ReviveClearingStandIn : public engine::Component {
public:
    engine::Ref<MainCharacterController> runner;
    std::vector<engine::Ref<SceneObject>> obstacles;
    void OnEnable() override { MainCharacterController::CharacterEvent.OnRevive.Subscribe(this, &ReviveClearingStandIn::Clear); }
    void OnDisable() override {
        MainCharacterController::CharacterEvent.OnRevive.Unsubscribe(this, &ReviveClearingStandIn::Clear);
    }
    void Clear() {
        const float z = runner->Node().Position().z;
        for (auto& o : obstacles) {
            if (SceneObject* obstacle = o.Get(); obstacle && std::fabs(obstacle->Node().Position().z - z) < 10) {
                obstacle->SetActive(false);
            }
        }
    }
};

// Where things lie on the track (z of the near face, or of the pickup), in the left lane unless
// said otherwise.
constexpr float kMagnetZ = 30;
constexpr float kCoinsFromZ = 50;  // eleven coins in the middle lane, 2 apart
constexpr int kCoins = 11;
constexpr float kLowObstacleZ = 100;
constexpr float kShieldZ = 200;
constexpr float kShieldedBlockZ = 230;
constexpr float kDeathZ[] = {320, 400, 480};

class WholeRunTest : public PowerUpFixture {
protected:
    void SetUp() override {
        PowerUpFixture::SetUp();
        Eng().Scenes().Register("Splash", [] {});
        Eng().Scenes().Register("Game", BuildGameScene);
    }

    // The game scene's pieces of a run, set up as the scene builders do.
    static void BuildGameScene() {
        SceneObject::Create("GameManager").AddComponent<GameManager>();
        SceneObject::Create("PowerUpManager").AddComponent<PowerUpManager>()._powerUpDetails =
            game::PowerUpUpgradeTables::Load();
        SceneObject::Create("TutorialManager").AddComponent<game::TutorialManager>();
        Floor();

        SceneObject& runner = BuildTunedRunner();
        auto& character = *runner.GetComponent<MainCharacterController>();
        character._scooterDetails.SkyHeight = scenes::RunnerTuning::kScooterSkyHeight;
        character._scooterDetails.MoveSpeedY = scenes::RunnerTuning::kScooterClimbSpeed;
        SceneObject& coins = Collider(runner, "CoinCollector", game::CoinCollector::kDefaultRadius);
        auto& coinCollector = coins.AddComponent<game::CoinCollector>();
        coinCollector._character = &character;
        coinCollector._collider = coins.GetComponent<engine::SphereCollider>();
        character._coinCollector = &coinCollector;
        Collider(runner, "PowerUpCollector", 0.7f).AddComponent<game::PowerUpCollector>();

        SceneObject& rig = SceneObject::Create("CameraRig");
        rig.Node().SetPosition({0, 3.2f, -6});
        auto& follow = rig.AddComponent<game::CameraFollow>();
        follow._target = &runner;
        follow._smoothSpeed = 20;
        SceneObject::Create("StartAnimation").AddComponent<StartAnimationStandIn>().rig = &follow;

        constexpr int kChaserLayer = game::TamrikController::kChaserLayer;
        engine::Physics::IgnoreLayerCollision(scenes::kRunnerLayer, kChaserLayer, true);
        SceneObject& chaser = SceneObject::Create("Tamrik");
        chaser.SetLayer(kChaserLayer);
        chaser.Node().SetPosition({0, 0, -2});
        SceneObject& chaserGround = SceneObject::Create("GroundCheck", &chaser);
        chaserGround.Node().SetLocalPosition({0, 0.2f, 0});
        chaser.AddComponent<engine::CharacterCapsule>(0.4f, 1.8f, Vec3{0, 0.9f, 0});
        auto& tamrik = chaser.AddComponent<game::TamrikController>();
        tamrik._groundLayer = scenes::RunnerTuning::kGroundProbeMask;
        tamrik._obstacleLayer = scenes::RunnerTuning::kObstacleProbeMask;
        tamrik._mainCharacter = &character;
        tamrik._cameraTransform = &rig;
        tamrik._groundCheck = &chaserGround;
        tamrik._startFollowDuration = 4;

        SceneObject::Create("Level").AddComponent<ReviveClearingStandIn>().runner = &character;
    }

    // A trigger sphere on a child of the runner, as the runner's collectors have.
    static SceneObject& Collider(SceneObject& runner, const char* name, float radius) {
        SceneObject& child = SceneObject::Create(name, &runner);
        child.SetLayer(scenes::kCollectableLayer);
        child.Node().SetLocalPosition({0, scenes::kCollectorHeight, 0});
        auto& sphere = child.AddComponent<engine::SphereCollider>(radius);
        sphere.SetTrigger(true);
        sphere.SetKinematicBody(true);
        return child;
    }

    void LayTheTrack() {
        const float left = -Runner().LaneSize();  // the runner starts in the middle lane, at x = 0
        Pickup(EPowerUpType::Magnet, {left, 1, kMagnetZ});
        Pickup(EPowerUpType::Shield, {left, 1, kShieldZ});
        for (int i = 0; i < kCoins; ++i) {
            SceneObject& coin = SceneObject::Create("Coin");
            coin.SetTag("Coin");
            coin.SetLayer(scenes::kCollectableLayer);
            coin.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
            coin.AddComponent<game::Coin>().Activate(0, {0, 1, kCoinsFromZ + 2.0f * static_cast<float>(i)}, false);
        }
        auto& clearing = *engine::World::Current().FindObjectOfType<ReviveClearingStandIn>();
        clearing.obstacles.push_back(&Box("Low", {left, 0.5f, kLowObstacleZ + 0.5f}, {1.6f, 1.0f, 1.0f}));
        clearing.obstacles.push_back(&Box("Shielded", {left, 1.6f, kShieldedBlockZ + 0.5f}, {1.6f, 3.2f, 1.0f}));
        for (float z : kDeathZ) clearing.obstacles.push_back(&Box("Block", {left, 1.6f, z + 0.5f}, {1.6f, 3.2f, 1.0f}));
    }

    static void Pickup(EPowerUpType type, Vec3 at) {
        SceneObject& pickup = SceneObject::Create("Pickup");
        pickup.SetTag("PowerUp");
        pickup.SetLayer(scenes::kCollectableLayer);
        pickup.Node().SetPosition(at);
        pickup.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
        pickup.AddComponent<game::PowerUpType>().Type = type;
    }

    MainCharacterController& Runner() {
        return *engine::World::Current().FindObjectOfType<MainCharacterController>();
    }
    // A finger flick on the game view.
    void Swipe(Vec2 delta) {
        const Vec2 from{540, 960};
        Script().Swipe(When::Now(), from, from + delta, 3);
    }
    bool RunUntilZ(float z, int maxFrames = 3000) {
        return StepUntil([&] { return Feet(Runner()).z >= z; }, maxFrames);
    }
};

TEST_F(WholeRunTest, StartDeathReviveAndGameOver) {
    // The shipped tables' durations and prices.
    const std::vector<game::PowerUpUpgradeDetails> tables = game::PowerUpUpgradeTables::Load();
    const auto level = [&tables](EPowerUpType type, int l) {
        for (const auto& table : tables) {
            if (table.EPowerUpType == type) return table.PowerupUprades.at(static_cast<size_t>(l));
        }
        return game::PowerUpUpgradeData{};
    };
    const std::string magnet = fmt::format("PU.OnActivatePowerUp(Magnet,{:g})", level(EPowerUpType::Magnet, 2).Value);
    const std::string shield = fmt::format("PU.OnActivatePowerUp(Shield,{:g})", level(EPowerUpType::Shield, 0).Value);
    // The track below fits them: at the starting speed of 10 the magnet ends before the shield is
    // picked up, and the shield lasts past the block it must carry the runner through but ends
    // before the first of the blocks that kill.
    ASSERT_LT(kMagnetZ + 10 * level(EPowerUpType::Magnet, 2).Value, kShieldZ - 10);
    ASSERT_GT(kShieldZ + 10 * level(EPowerUpType::Shield, 0).Value, kShieldedBlockZ + 10);
    ASSERT_LT(kShieldZ + 10 * level(EPowerUpType::Shield, 0).Value, kDeathZ[0] - 10);
    const auto details = [&level](EPowerUpType type, int l) {
        return fmt::format("PU.OnSetPowerUpDetails({},{},{})", game::ToString(type), l, level(type, l + 1).Cost);
    };

    game::PlayerData record;
    record.IsFTUEComplete = true;
    record.Coins = 40;
    record.PowerUpLevels.Set(EPowerUpType::Magnet, 2);
    record.ConsumablesCount.Set(EConsumables::HeadStart, 0);
    game::LocalDataManager::Instance().SetData("PlayerData", record);

    Timeline t;
    t.Watch(GameManager::OnGameStart, "GM.OnGameStart");
    t.Watch(GameManager::OnStartAnimationComplete, "GM.OnStartAnimationComplete");
    t.Watch(GameManager::OnShowTapToContinue, "GM.OnShowTapToContinue");
    t.Watch(GameManager::OnGameOver, "GM.OnGameOver");
    t.Watch(PowerUpManager::OnSetPowerUpDetails, "PU.OnSetPowerUpDetails");
    t.Watch(PowerUpManager::OnSetConsumableDetails, "PU.OnSetConsumableDetails");
    t.Watch(PowerUpManager::OnShowConsumableButtons, "PU.OnShowConsumableButtons");
    t.Watch(PowerUpManager::OnActivateConsumable, "PU.OnActivateConsumable");
    t.Watch(PowerUpManager::OnStartConsumableEffect, "PU.OnStartConsumableEffect");
    t.Watch(PowerUpManager::OnActivatePowerUp, "PU.OnActivatePowerUp");
    t.Watch(PowerUpManager::OnDeactivatePowerUp, "PU.OnDeactivatePowerUp");
    auto& events = MainCharacterController::CharacterEvent;
    t.Watch(events.OnRun, "Runner.OnRun");
    t.Watch(events.OnLaneSwitch, "Runner.OnLaneSwitch");
    t.Watch(events.OnJump, "Runner.OnJump");
    t.Watch(events.OnLand, "Runner.OnLand");
    t.Watch(events.OnActivatePowerUp, "Runner.OnActivatePowerUp");
    t.Watch(events.OnDie, "Runner.OnDie");
    t.Watch(events.OnRevive, "Runner.OnRevive");

    // The menu.
    Eng().Scenes().LoadScene(GameManager::kGameSceneIndex);
    StepFrames(1);
    LayTheTrack();
    StepSeconds(1.0);
    MainCharacterController& runner = Runner();
    auto& tamrik = *engine::World::Current().FindObjectOfType<game::TamrikController>();

    // Start: the offer of the owned consumables, answered with the extra life.
    GameManager::Instance().CheckStartGame();
    ASSERT_FALSE(GameManager::Instance().IsGameStarted);
    PowerUpManager::Instance().ActivateConsumable(EConsumables::ExtraLife);
    const double runStart = Time::GameTime();
    ASSERT_TRUE(StepUntil([&] { return t.Count("Runner.OnRun") == 1; }, 120));
    EXPECT_NEAR(t.TimeOf("GM.OnStartAnimationComplete") - runStart, kCameraStartSeconds, 0.05);

    // Left into the pickups' lane, the magnet, then a jump over the low obstacle.
    RunUntilZ(8);
    Swipe({-200, 0});
    ASSERT_TRUE(RunUntilZ(kCoinsFromZ + 2 * kCoins));
    EXPECT_EQ(runner.CurrentLane(), 0);
    EXPECT_EQ(GameManager::Instance().CoinsCollected(), kCoins) << t.Text();  // gathered from the next lane
    ASSERT_TRUE(RunUntilZ(kLowObstacleZ - 4));
    Swipe({0, 200});
    ASSERT_TRUE(RunUntilZ(kLowObstacleZ + 10));
    EXPECT_FALSE(runner.IsDead());

    // The shield carries it through a block; the next block kills it. The chaser catches it and
    // the extra life chosen at the start revives it.
    ASSERT_TRUE(StepUntil([&] { return t.Count("GM.OnShowTapToContinue") == 1; }, 60 * 60)) << t.Text();
    // The second death came with the revive offer; the player watches an advert.
    StepSeconds(1.0);
    PowerUpManager::Instance().Revive();
    ASSERT_TRUE(StepUntil([&] { return GameManager::Instance().IsGameOver; }, 60 * 30));
    EXPECT_TRUE(runner.IsDead());
    EXPECT_EQ(tamrik.RunState(), game::TamrikController::ERunState::End);
    const int distance = runner.RunDistance();
    EXPECT_NEAR(distance, kDeathZ[2] / 2, 1);

    const std::vector<std::string> expected = {
        // The scene load: the store's levels with their next prices, and the stock.
        details(EPowerUpType::Magnet, 2), details(EPowerUpType::CoinDouble, 0), details(EPowerUpType::Shield, 0),
        details(EPowerUpType::Scooter, 0),
        "PU.OnSetConsumableDetails(ScoreDouble,1)", "PU.OnSetConsumableDetails(ExtraLife,1)",
        "PU.OnSetConsumableDetails(HeadStart,0)",
        // The start.
        "PU.OnShowConsumableButtons([ScoreDouble,ExtraLife])", "PU.OnSetConsumableDetails(ExtraLife,0)",
        "PU.OnActivateConsumable(ExtraLife)", "GM.OnGameStart", "GM.OnStartAnimationComplete", "Runner.OnRun",
        // The track.
        "Runner.OnLaneSwitch(-1)", magnet, "Runner.OnActivatePowerUp(true,Magnet)",
        "Runner.OnJump", "Runner.OnLand", "PU.OnDeactivatePowerUp(Magnet)", "Runner.OnActivatePowerUp(false,Magnet)",
        shield, "Runner.OnActivatePowerUp(true,Shield)", "PU.OnDeactivatePowerUp(Shield)",
        "Runner.OnActivatePowerUp(false,Shield)",
        // First death: the extra life chosen at the start.
        "Runner.OnDie(0)", "PU.OnStartConsumableEffect(ExtraLife)", "Runner.OnRevive", "Runner.OnRun",
        // Second death: the revive offer, paid by an advert.
        "Runner.OnDie(0)", "GM.OnShowTapToContinue", "PU.OnStartConsumableEffect(ExtraLife)", "Runner.OnRevive",
        "Runner.OnRun",
        // Third death: the end, with the run's distance and coins and no score doubling.
        "Runner.OnDie(0)", fmt::format("GM.OnGameOver({},{},1)", distance, kCoins)};
    EXPECT_EQ(t.Names(), expected);

    // Timings: the magnet of level 2 and the shield of level 0 last their table's durations; the
    // chaser's catch comes after each death; an extra life waits 1.25 s before the revive, the
    // offer's revive does not; running resumes 2 s after each revive.
    EXPECT_NEAR(t.TimeOf("PU.OnDeactivatePowerUp(Magnet)") - t.TimeOf(magnet), level(EPowerUpType::Magnet, 2).Value, 0.02);
    EXPECT_NEAR(t.TimeOf("PU.OnDeactivatePowerUp(Shield)") - t.TimeOf(shield), level(EPowerUpType::Shield, 0).Value, 0.02);
    const double firstCatch = t.TimeOf("PU.OnStartConsumableEffect(ExtraLife)", 0);
    EXPECT_GT(firstCatch, t.TimeOf("Runner.OnDie(0)", 0));
    EXPECT_NEAR(t.TimeOf("Runner.OnRevive", 0) - firstCatch, 1.25, 0.02);
    EXPECT_NEAR(t.TimeOf("Runner.OnRun", 1) - t.TimeOf("Runner.OnRevive", 0), 2.0, 0.02);
    EXPECT_GT(t.TimeOf("GM.OnShowTapToContinue"), t.TimeOf("Runner.OnDie(0)", 1));
    EXPECT_EQ(t.TimeOf("Runner.OnRevive", 1), t.TimeOf("PU.OnStartConsumableEffect(ExtraLife)", 1));
    EXPECT_NEAR(t.TimeOf("Runner.OnRun", 2) - t.TimeOf("Runner.OnRevive", 1), 2.0, 0.02);
    EXPECT_GT(t.TimeOf(expected.back()), t.TimeOf("Runner.OnDie(0)", 2));

    // The record as stored at the end: the run's coins booked, the extra life spent.
    const game::PlayerData stored =
        game::LocalDataManager::Instance().GetData<game::PlayerData>("PlayerData").value_or(game::PlayerData{});
    EXPECT_EQ(stored.Coins, 40 + kCoins);
    EXPECT_EQ(stored.ConsumablesCount.Get(EConsumables::ExtraLife), 0);
    EXPECT_EQ(stored.ConsumablesCount.Get(EConsumables::ScoreDouble), 1);
    EXPECT_EQ(stored.PowerUpLevels.Get(EPowerUpType::Magnet), 2);
}

}  // namespace
}  // namespace powerup_tests
