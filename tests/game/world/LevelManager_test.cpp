// The level driver: the first segments of a run, the per-frame streaming with its difficulty
// steps, sky-coin mode while the scooter flies, and the death and revive of the runner.

#include "engine/util/Random.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/world/CollectableSpawner.h"
#include "game/world/InGameBrandingGenerator.h"
#include "game/world/LevelManager.h"
#include "game/world/ObstacleGenerator.h"
#include "tests/game/world/WorldFixture.h"

#include <gtest/gtest.h>

namespace world_tests {
namespace {

using game::GameManager;
using game::LevelManager;
using game::MainCharacterController;
using game::PlatformSegment;

class LevelManagerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameManager::Instance();
        engine::Random::Seed(21);
        std::vector<std::string> segments = RegisterAllSegments();
        // The road's Loop has a vehicle and a parked car of its own, and takes no pattern.
        std::erase(segments, SegmentName(EPlatformTypes::Road, EPlatformSections::Loop));
        RegisterSegment(EPlatformTypes::Road, EPlatformSections::Loop,
                        {{0, 12, {1.8f, 1.5f, 4.0f}}, {1, 24, {1.8f, 1.5f, 4.2f}, true, 4.0f}}, "Traffic", kLength, true);
        segments.push_back(SegmentName(EPlatformTypes::Road, EPlatformSections::Loop, "Traffic"));
        RegisterSegment(EPlatformTypes::Station, EPlatformSections::Loop, {}, "Tutorial", 2 * kLength, true);
        const std::string block = RegisterObstacle("Block", EObstacleTypes::Block1Tile, {1.9f, 3.2f, 1.9f});
        const std::string hurdle = RegisterObstacle("Hurdle", EObstacleTypes::Jump1x1, {1.8f, 0.7f, 1.2f});
        const std::string coin = RegisterCoin();

        runner_ = &SceneObject::Create("Zarvo");
        runner_->SetLayer(scenes::kRunnerLayer);
        character_ = &runner_->AddComponent<MainCharacterController>();
        auto point = [&](const char* name, float ahead) {
            SceneObject& p = SceneObject::Create(name, runner_);
            p.Node().SetLocalPosition({0, 0, ahead});
            return &p;
        };
        SceneObject& world = SceneObject::Create("World");
        platforms_ = &SceneObject::Create("PlatformGenerator", &world).AddComponent<game::PlatformGenerator>();
        platforms_->_groundLayerMask = scenes::kGroundMask;
        platforms_->_platformGeneratePoint = point("GeneratePoint", 0);
        platforms_->_platformDeletePoint = point("DeletePoint", 0);
        platforms_->_platformTemplates = segments;
        train_ = &MakeTrain();
        platforms_->_train = train_;
        SceneObject* tutorial = engine::Templates::Instantiate(
            SegmentName(EPlatformTypes::Station, EPlatformSections::Loop, "Tutorial"), &world);
        tutorial->Node().SetPosition({0, 0, -10});
        platforms_->_futePlatform = tutorial->GetComponent<PlatformSegment>();

        obstacles_ = &SceneObject::Create("ObstacleGenerator", &world).AddComponent<game::ObstacleGenerator>();
        obstacles_->_groundLayerMask = scenes::kGroundMask;
        obstacles_->_obstacleTemplateList = {block, hurdle};

        SceneObject& spawnerObject = SceneObject::Create("CollectableSpawner", &world);
        collectables_ = &spawnerObject.AddComponent<game::CollectableSpawner>();
        collectables_->_groundLayer = scenes::kGroundMask;
        collectables_->_obstacleLayer = scenes::kObstacleMask;
        collectables_->_hitBoxSize = scenes::kCoinHitBoxSize;
        collectables_->_spawnTileSize = scenes::kCoinSpawnTileSize;
        collectables_->_coinSpawnPoint = point("CoinSpawnPoint", 60);
        collectables_->_coinTemplate = coin;
        collectables_->_curveTemplate = &SceneObject::Create("Arc", &spawnerObject);

        branding_ = &SceneObject::Create("Branding", &world).AddComponent<game::InGameBrandingGenerator>();
        level_ = &SceneObject::Create("LevelManager", &world).AddComponent<LevelManager>();
        level_->_character = character_;
        level_->_platformGenerator = platforms_;
        level_->_obstacleGenerator = obstacles_;
        level_->_collectableGenerator = collectables_;
        level_->_brandingGenerator = branding_;
        for (EPlatformTypes type : game::kAllPlatformTypes) {
            level_->_levelGenerationData.PlatformGenerationDataList.push_back({type, {1, 3}});
        }
        // One pattern: a block in the middle lane of row 0.
        game::ObstacleData pattern;
        pattern.Name = "Middle";
        pattern.Data = game::CellGrid(1, 3);
        pattern.Data.At(0, 1).PatternID = "Block1Tile";
        levelData_.Levels.push_back(pattern);
    }

    void Load(bool tutorial) {
        game::SafeInvoke(GameManager::OnLevelDataLoaded, tutorial, levelData_);
        StepFrames(2);
    }

    void StartRun() {
        GameManager::Instance().IsGameStarted = true;
        character_->StartMoving();
    }

    // Runs `frames` frames with the runner moving `perFrame` along z each frame.
    void Run(int frames, float perFrame) {
        for (int i = 0; i < frames; ++i) {
            runner_->Node().Translate({0, 0, perFrame});
            StepFrames(1);
        }
    }

    int ObstaclesOn(const PlatformSegment& s) const {
        int n = 0;
        const float z0 = s.StartPoint->Node().Position().z;
        const float z1 = s.EndPoint->Node().Position().z;
        for (const auto& ref : obstacles_->ActiveObstacles()) {
            const float z = ref->Node().Position().z;
            n += z >= z0 && z < z1;
        }
        return n;
    }

    game::LevelData levelData_;
    SceneObject* runner_ = nullptr;
    MainCharacterController* character_ = nullptr;
    game::PlatformGenerator* platforms_ = nullptr;
    game::ObstacleGenerator* obstacles_ = nullptr;
    game::CollectableSpawner* collectables_ = nullptr;
    game::InGameBrandingGenerator* branding_ = nullptr;
    LevelManager* level_ = nullptr;
};

TEST_F(LevelManagerTest, ANormalRunStartsWithPatternsOnEveryStartingSegmentButTheFirst) {
    Load(false);
    const auto& laid = platforms_->PlatformsInScene();
    ASSERT_EQ(laid.size(), 4u);
    EXPECT_EQ(ObstaclesOn(*laid[0].Get()), 0);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(ObstaclesOn(*laid[i].Get()), 1) << i;
    EXPECT_EQ(branding_->ShownCount(), 4);
    // Nothing streams before the run starts.
    Run(30, 5);
    EXPECT_EQ(platforms_->PlatformCount(), 0);
}

TEST_F(LevelManagerTest, ATutorialRunStartsOnTheTutorialSegmentWithCoinsAfterIt) {
    Load(true);
    ASSERT_EQ(platforms_->PlatformsInScene().size(), 1u);
    const PlatformSegment& tutorial = *platforms_->PlatformsInScene()[0].Get();
    EXPECT_EQ(&tutorial, platforms_->_futePlatform.Get());
    EXPECT_TRUE(obstacles_->ActiveObstacles().empty());
    EXPECT_EQ(branding_->ShownCount(), 1);
    EXPECT_FLOAT_EQ(collectables_->LastCoinSpawnPosZ(), 50.0f);
    StartRun();
    Run(1, 0);
    // The first generated segment closes the stations and carries the pattern.
    ASSERT_EQ(platforms_->PlatformCount(), 1);
    const PlatformSegment& next = *platforms_->LastPlatform();
    EXPECT_EQ(next.EType, EPlatformTypes::Station);
    EXPECT_EQ(next.ESection, EPlatformSections::Exit);
    EXPECT_FLOAT_EQ(next.Node().Position().z, 50.0f);
    EXPECT_EQ(ObstaclesOn(next), 1);
}

TEST_F(LevelManagerTest, StreamingLaysOneSegmentAFrameAndStepsDifficultyEveryTenth) {
    ChannelLog<> steps(GameManager::OnIncreaseDifficulty);
    Load(false);
    StartRun();
    // The runner rushes ahead: still only one segment is laid (and one freed) per frame.
    for (int frame = 0; frame < 400; ++frame) {
        const int before = platforms_->PlatformCount();
        Run(1, 45);
        EXPECT_LE(platforms_->PlatformCount() - before, 1);
    }
    const int count = platforms_->PlatformCount();
    EXPECT_GT(count, 300);
    EXPECT_EQ(static_cast<int>(steps.Count()), count / 10);
    // Coin spacing grew with each step that left the runner below its top speed: 29 of the 30
    // that took it from 10 to 25.
    EXPECT_TRUE(character_->IsReachedMaxSpeed());
    EXPECT_NEAR(collectables_->Padding(), 29 * 0.02f, 1e-4f);
    EXPECT_LE(platforms_->PlatformsInScene().size(), 20u);
    // Patterns go on segments that take them, never on the road whose traffic is the course.
    for (const auto& ref : platforms_->PlatformsInScene()) {
        if (ref->DontSpawnObstacles) {
            EXPECT_EQ(ObstaclesOn(*ref.Get()), 0);
        }
    }
}

TEST_F(LevelManagerTest, WhileTheScooterFliesSegmentsAreRooflessWithSkyCoinsAndNoPatterns) {
    Load(false);
    StartRun();
    Run(60, 10);
    const float z = runner_->Node().Position().z;
    const float ahead = collectables_->SkyCoinSpacing() * character_->CurrentMoveSpeed() * 1.05f;
    game::SafeInvoke(game::PowerUpManager::OnActivatePowerUp, game::EPowerUpType::Scooter, 10.0f);
    EXPECT_TRUE(level_->IsSpawningSkyCoins());
    ASSERT_FALSE(collectables_->ActiveCoins().empty());
    // The first sky batch begins 1.05 x speed ahead of the runner, high above the track.
    bool foundStart = false;
    for (const auto& ref : collectables_->ActiveCoins()) {
        const Vec3 p = ref->Node().Position();
        if (p.y == 50.5f && std::fabs(p.z - (z + ahead)) < 1e-3f) foundStart = true;
    }
    EXPECT_TRUE(foundStart);
    const int shownBefore = branding_->ShownCount();
    const size_t obstaclesBefore = obstacles_->ActiveObstacles().size();
    const int countBefore = platforms_->PlatformCount();
    Run(200, 10);
    const int laid = platforms_->PlatformCount() - countBefore;
    ASSERT_GT(laid, 10);
    EXPECT_EQ(branding_->ShownCount() - shownBefore, laid);
    EXPECT_LE(obstacles_->ActiveObstacles().size(), obstaclesBefore);
    EXPECT_EQ(platforms_->LastPlatform()->EType, EPlatformTypes::StationRoofless);
    for (const auto& ref : collectables_->ActiveCoins()) {
        if (ref->Node().Position().z > z + 100) {
            EXPECT_FLOAT_EQ(ref->Node().Position().y, 50.5f);
        }
    }
    game::SafeInvoke(game::PowerUpManager::OnScooterPreDeactivate);
    EXPECT_FALSE(level_->IsSpawningSkyCoins());
    Run(1, 30);
    EXPECT_EQ(platforms_->LastPlatform()->EType, EPlatformTypes::StationRoofless);
    EXPECT_EQ(platforms_->LastPlatform()->ESection, EPlatformSections::Exit);
    Run(1, 30);
    EXPECT_EQ(platforms_->LastPlatform()->ESection, EPlatformSections::Start);
    EXPECT_EQ(ObstaclesOn(*platforms_->LastPlatform()), 1);
}

TEST_F(LevelManagerTest, ADeathFreezesTheVehiclesAndARevivesRewindsClearsAndResumes) {
    Load(false);
    StartRun();
    // Stream until a traffic segment is being driven through.
    PlatformSegment* traffic = nullptr;
    for (int i = 0; i < 3000 && !traffic; ++i) {
        Run(1, 0.5f);
        for (const auto& ref : platforms_->PlatformsInScene()) {
            const float start = ref->StartPoint->Node().Position().z;
            const float at = runner_->Node().Position().z;
            if (ref->DontSpawnObstacles && at >= start + 2 && at < start + 4) traffic = ref.Get();
        }
    }
    ASSERT_NE(traffic, nullptr);
    game::MovingObstacle& vehicle = *traffic->MovingObstacles().front().Get();
    traffic->OnViewEnter();
    Run(30, 0);
    ASSERT_TRUE(vehicle.WasMoving());
    game::SafeInvoke(MainCharacterController::CharacterEvent.OnDie, 3);
    const float frozen = vehicle.Node().Position().z;
    Run(30, 0);
    EXPECT_FLOAT_EQ(vehicle.Node().Position().z, frozen);

    // Obstacles of the next segments, brought near by laying one here.
    PlatformSegment* patterned = nullptr;
    for (const auto& ref : platforms_->PlatformsInScene()) {
        if (!ref->DontSpawnObstacles && ref->StartPoint->Node().Position().z > runner_->Node().Position().z) {
            patterned = ref.Get();
            break;
        }
    }
    ASSERT_NE(patterned, nullptr);
    const size_t placedBefore = obstacles_->ActiveObstacles().size();
    runner_->Node().SetPosition({0, 0, patterned->GetTilePosition(1, 0).z - 5});
    const float runnerZ = runner_->Node().Position().z;
    game::SafeInvoke(MainCharacterController::CharacterEvent.OnRevive);
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(vehicle.Node().Position().z, frozen);
    StepSeconds(0.1);  // rewound at 0.5 s, in real time
    EXPECT_GT(vehicle.Node().Position().z, frozen);
    StepSeconds(0.5);  // cleared at 1.0 s
    for (const auto& ref : obstacles_->ActiveObstacles()) {
        EXPECT_GE(std::fabs(ref->Node().Position().z - runnerZ), 10.0f);
    }
    EXPECT_LT(obstacles_->ActiveObstacles().size(), placedBefore);
    const float rewinding = vehicle.Node().Position().z;
    StepSeconds(1.1);  // resumed at 2.05 s, toward the same target
    EXPECT_LT(vehicle.Node().Position().z, rewinding + 20);
    StepSeconds(5);
    EXPECT_FLOAT_EQ(vehicle.Node().Position().z, vehicle.TargetPosZ());
}

TEST_F(LevelManagerTest, AReviveHidesTheObstaclesOfTheSegmentUnderTheRunner) {
    Load(false);
    StartRun();
    PlatformSegment* traffic = nullptr;
    for (int i = 0; i < 3000 && !traffic; ++i) {
        Run(1, 1);
        for (const auto& ref : platforms_->PlatformsInScene()) {
            const float start = ref->StartPoint->Node().Position().z;
            if (ref->DontSpawnObstacles && runner_->Node().Position().z >= start + 1 &&
                runner_->Node().Position().z < start + 3) {
                traffic = ref.Get();
            }
        }
    }
    ASSERT_NE(traffic, nullptr);
    game::SafeInvoke(MainCharacterController::CharacterEvent.OnRevive);
    StepSeconds(1.1);
    for (const auto& o : traffic->_attachedObstacles) EXPECT_FALSE(o->ActiveSelf());
}

}  // namespace
}  // namespace world_tests
