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

// Builds a whole level by hand: segment, obstacle and coin templates first, then the runner, the
// generators that use those templates, and last the LevelManager that is handed all of them. A
// test then calls Load to lay the start, StartRun to let segments stream, and Run to move ahead
// frame by frame.
class LevelManagerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameManager::Instance();
        // Segment choice is random, so a fixed seed keeps the laid course the same from run to
        // run.
        engine::Random::Seed(21);
        std::vector<std::string> segments = RegisterAllSegments();
        // The road's Loop has a vehicle and a parked car of its own, and takes no pattern.
        std::erase(segments, SegmentName(EPlatformTypes::Road, EPlatformSections::Loop));
        RegisterSegment(EPlatformTypes::Road, EPlatformSections::Loop,
                        {{0, 12, {1.8f, 1.5f, 4.0f}}, {1, 24, {1.8f, 1.5f, 4.2f}, true, 4.0f}}, "Traffic", kLength, true);
        // The traffic variant has a name of its own, so it must be listed in place of the plain
        // Loop erased above; otherwise the road would have no Loop to lay.
        segments.push_back(SegmentName(EPlatformTypes::Road, EPlatformSections::Loop, "Traffic"));
        // Left out of the segment list on purpose of the setup below: the generator does not get
        // it among its templates, and one instance is placed by hand as _futePlatform.
        RegisterSegment(EPlatformTypes::Station, EPlatformSections::Loop, {}, "Tutorial", 2 * kLength, true);
        const std::string block = RegisterObstacle("Block", EObstacleTypes::Block1Tile, {1.9f, 3.2f, 1.9f});
        const std::string hurdle = RegisterObstacle("Hurdle", EObstacleTypes::Jump1x1, {1.8f, 0.7f, 1.2f});
        const std::string coin = RegisterCoin();

        _runner = &SceneObject::Create("Zarvo");
        _runner->SetLayer(scenes::kRunnerLayer);
        _controllerMade = &_runner->AddComponent<MainCharacterController>();
        // Makes a child of the runner, so the point travels with it and stays the given distance
        // ahead: the coin spawn point is always 60 in front, the generate and delete points are at
        // the runner itself.
        auto point = [&](const char* name, float ahead) {
            SceneObject& p = SceneObject::Create(name, _runner);
            p.Node().SetLocalPosition({0, 0, ahead});
            return &p;
        };
        SceneObject& world = SceneObject::Create("World");
        _platforms = &SceneObject::Create("PlatformGenerator", &world).AddComponent<game::PlatformGenerator>();
        _platforms->_groundLayerMask = scenes::kGroundMask;
        _platforms->_platformGeneratePoint = point("GeneratePoint", 0);
        _platforms->_platformDeletePoint = point("DeletePoint", 0);
        _platforms->_platformTemplates = segments;
        _madeTrain = &MakeTrain();
        _platforms->_train = _madeTrain;
        SceneObject* tutorial = engine::Templates::Instantiate(
            SegmentName(EPlatformTypes::Station, EPlatformSections::Loop, "Tutorial"), &world);
        // The tutorial starts 10 behind the origin. Its successor is expected at z 50, so it
        // covers 60 units, and the tutorial test's coin position follows from the same sum.
        tutorial->Node().SetPosition({0, 0, -10});
        _platforms->_futePlatform = tutorial->GetComponent<PlatformSegment>();

        _obstacles = &SceneObject::Create("ObstacleGenerator", &world).AddComponent<game::ObstacleGenerator>();
        _obstacles->_groundLayerMask = scenes::kGroundMask;
        _obstacles->_obstacleTemplateList = {block, hurdle};

        SceneObject& spawnerObject = SceneObject::Create("CollectableSpawner", &world);
        _collectables = &spawnerObject.AddComponent<game::CollectableSpawner>();
        _collectables->_groundLayer = scenes::kGroundMask;
        _collectables->_obstacleLayer = scenes::kObstacleMask;
        _collectables->_hitBoxSize = scenes::kCoinHitBoxSize;
        _collectables->_spawnTileSize = scenes::kCoinSpawnTileSize;
        _collectables->_coinSpawnPoint = point("CoinSpawnPoint", 60);
        _collectables->_coinTemplate = coin;
        _collectables->_curveTemplate = &SceneObject::Create("Arc", &spawnerObject);

        _branding = &SceneObject::Create("Branding", &world).AddComponent<game::InGameBrandingGenerator>();
        _level = &SceneObject::Create("LevelManager", &world).AddComponent<LevelManager>();
        _level->_character = _controllerMade;
        _level->_platformGenerator = _platforms;
        _level->_obstacleGenerator = _obstacles;
        _level->_collectableGenerator = _collectables;
        _level->_brandingGenerator = _branding;
        // Each type needs a range, because streaming may move on to any of them. {1, 3} is the
        // same range the game falls back to.
        for (EPlatformTypes type : game::kAllPlatformTypes) {
            _level->_levelGenerationData.PlatformGenerationDataList.push_back({type, {1, 3}});
        }
        // One pattern: a block in the middle lane of row 0.
        game::ObstacleData pattern;
        pattern.Name = "Middle";
        // One row of three cells with a single block, so a segment that carries the pattern holds
        // exactly one obstacle. The checks for 1 in the tests depend on that.
        pattern.Data = game::CellGrid(1, 3);
        pattern.Data.At(0, 1).PatternID = "Block1Tile";
        _levelData.Levels.push_back(pattern);
    }

    // Starts the level through the event the LevelManager listens to, so its subscription is
    // exercised too. The data is the fixture's own pattern, not a file. Two frames pass before a
    // test looks at the result.
    void Load(bool tutorial) {
        game::SafeInvoke(GameManager::OnLevelDataLoaded, tutorial, _levelData);
        StepFrames(2);
    }

    // Call it after Load. Until the game counts as started no segment is streamed, however far the
    // runner is moved.
    void StartRun() {
        GameManager::Instance().IsGameStarted = true;
        _controllerMade->StartMoving();
    }

    // Runs `frames` frames with the runner moving `perFrame` along z each frame.
    void Run(int frames, float perFrame) {
        for (int i = 0; i < frames; ++i) {
            // The runner is moved before the frame is stepped, so that frame already sees the new
            // position. With perFrame at 0 only time passes.
            _runner->Node().Translate({0, 0, perFrame});
            StepFrames(1);
        }
    }

    // Counts by world z between the segment's start and end points. The start belongs to the
    // segment and the end does not, so an obstacle exactly on a seam is counted for one neighbour
    // only.
    int ObstaclesOn(const PlatformSegment& s) const {
        int n = 0;
        const float z0 = s.StartPoint->Node().Position().z;
        const float z1 = s.EndPoint->Node().Position().z;
        for (const auto& ref : _obstacles->ActiveObstacles()) {
            const float z = ref->Node().Position().z;
            n += z >= z0 && z < z1;
        }
        return n;
    }

    game::LevelData _levelData;
    // Plain pointers into the scene: the objects are made by SceneObject::Create and nothing in
    // this fixture deletes them.
    SceneObject* _runner = nullptr;
    MainCharacterController* _controllerMade = nullptr;
    game::PlatformGenerator* _platforms = nullptr;
    game::ObstacleGenerator* _obstacles = nullptr;
    game::CollectableSpawner* _collectables = nullptr;
    game::InGameBrandingGenerator* _branding = nullptr;
    LevelManager* _level = nullptr;
};

// The first segment stays free of obstacles, while branding goes on all four.
TEST_F(LevelManagerTest, ANormalRunStartsWithPatternsOnEveryStartingSegmentButTheFirst) {
    Load(false);
    const auto& laid = _platforms->PlatformsInScene();
    ASSERT_EQ(laid.size(), 4u);
    EXPECT_EQ(ObstaclesOn(*laid[0].Get()), 0);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(ObstaclesOn(*laid[i].Get()), 1) << i;
    EXPECT_EQ(_branding->ShownCount(), 4);
    // Nothing streams before the run starts.
    Run(30, 5);
    // The four starting segments are not part of PlatformCount, which is still 0 after the runner
    // has been moved 150 units without a started run.
    EXPECT_EQ(_platforms->PlatformCount(), 0);
}

TEST_F(LevelManagerTest, ATutorialRunStartsOnTheTutorialSegmentWithCoinsAfterIt) {
    Load(true);
    ASSERT_EQ(_platforms->PlatformsInScene().size(), 1u);
    const PlatformSegment& tutorial = *_platforms->PlatformsInScene()[0].Get();
    // Compared by address: the segment placed in SetUp is used itself, not a copy laid by the
    // generator.
    EXPECT_EQ(&tutorial, _platforms->_futePlatform.Get());
    EXPECT_TRUE(_obstacles->ActiveObstacles().empty());
    EXPECT_EQ(_branding->ShownCount(), 1);
    // The coins begin where the tutorial segment ends: -10 plus its length of 60 gives 50.
    EXPECT_FLOAT_EQ(_collectables->LastCoinSpawnPosZ(), 50.0f);
    StartRun();
    // One frame without movement is enough, since the tutorial segment alone does not reach far
    // enough ahead.
    Run(1, 0);
    // The first generated segment closes the stations and carries the pattern.
    ASSERT_EQ(_platforms->PlatformCount(), 1);
    const PlatformSegment& next = *_platforms->LastPlatform();
    EXPECT_EQ(next.EType, EPlatformTypes::Station);
    EXPECT_EQ(next.ESection, EPlatformSections::Exit);
    EXPECT_FLOAT_EQ(next.Node().Position().z, 50.0f);
    EXPECT_EQ(ObstaclesOn(next), 1);
}

TEST_F(LevelManagerTest, StreamingLaysOneSegmentAFrameAndStepsDifficultyEveryTenth) {
    // Listening starts before Load, so no difficulty step can be missed in the count.
    ChannelLog<> steps(GameManager::OnIncreaseDifficulty);
    Load(false);
    StartRun();
    // The runner rushes ahead: still only one segment is laid (and one freed) per frame.
    for (int frame = 0; frame < 400; ++frame) {
        const int before = _platforms->PlatformCount();
        // 45 units a frame for 400 frames is 18000 units, enough for more than 300 segments and so
        // for the 30 steps that bring the runner to top speed.
        Run(1, 45);
        EXPECT_LE(_platforms->PlatformCount() - before, 1);
    }
    const int count = _platforms->PlatformCount();
    EXPECT_GT(count, 300);
    // Whole division: 309 laid segments make 30 steps, and the next one comes with the 310th.
    EXPECT_EQ(static_cast<int>(steps.Count()), count / 10);
    // Coin spacing grew with each step that left the runner below its top speed: 29 of the 30
    // that took it from 10 to 25.
    EXPECT_TRUE(_controllerMade->IsReachedMaxSpeed());
    // 29 steps of 0.02 make 0.58. The step that reaches top speed adds no spacing, and neither do
    // those after it.
    EXPECT_NEAR(_collectables->Padding(), 29 * 0.02f, 1e-4f);
    // Segments behind the runner are freed, so the list stays short although hundreds were laid.
    EXPECT_LE(_platforms->PlatformsInScene().size(), 20u);
    // Patterns go on segments that take them, never on the road whose traffic is the course.
    for (const auto& ref : _platforms->PlatformsInScene()) {
        if (ref->DontSpawnObstacles) {
            EXPECT_EQ(ObstaclesOn(*ref.Get()), 0);
        }
    }
}

TEST_F(LevelManagerTest, WhileTheScooterFliesSegmentsAreRooflessWithSkyCoinsAndNoPatterns) {
    Load(false);
    StartRun();
    Run(60, 10);
    // Position and distance are taken before the event, because the first sky coins are laid
    // during it and are checked with no frame in between.
    const float z = _runner->Node().Position().z;
    const float ahead = _collectables->SkyCoinSpacing() * _controllerMade->CurrentMoveSpeed() * 1.05f;
    game::SafeInvoke(game::PowerUpManager::OnActivatePowerUp, game::EPowerUpType::Scooter, 10.0f);
    EXPECT_TRUE(_level->IsSpawningSkyCoins());
    ASSERT_FALSE(_collectables->ActiveCoins().empty());
    // The first sky batch begins 1.05 x speed ahead of the runner, high above the track.
    bool foundStart = false;
    for (const auto& ref : _collectables->ActiveCoins()) {
        const Vec3 p = ref->Node().Position();
        // 50.5 has an exact float value, so the height can be compared directly; z is the result
        // of a sum and gets a tolerance.
        if (p.y == 50.5f && std::fabs(p.z - (z + ahead)) < 1e-3f) foundStart = true;
    }
    EXPECT_TRUE(foundStart);
    const int shownBefore = _branding->ShownCount();
    const size_t obstaclesBefore = _obstacles->ActiveObstacles().size();
    const int countBefore = _platforms->PlatformCount();
    Run(200, 10);
    const int laid = _platforms->PlatformCount() - countBefore;
    ASSERT_GT(laid, 10);
    EXPECT_EQ(_branding->ShownCount() - shownBefore, laid);
    // No pattern is added during the flight, while old obstacles may be freed with their segments,
    // so the number can only stay or fall.
    EXPECT_LE(_obstacles->ActiveObstacles().size(), obstaclesBefore);
    EXPECT_EQ(_platforms->LastPlatform()->EType, EPlatformTypes::StationRoofless);
    for (const auto& ref : _collectables->ActiveCoins()) {
        // Coins laid on the ground before the flight can still lie near the takeoff, with their
        // spawn point only 60 ahead, so just those beyond 100 are checked for height.
        if (ref->Node().Position().z > z + 100) {
            EXPECT_FLOAT_EQ(ref->Node().Position().y, 50.5f);
        }
    }
    // Sky mode ends with this early signal, without a frame passing. The first segment after it
    // closes the roofless run with an Exit, and the one after that starts a new run and carries a
    // pattern again.
    game::SafeInvoke(game::PowerUpManager::OnScooterPreDeactivate);
    EXPECT_FALSE(_level->IsSpawningSkyCoins());
    Run(1, 30);
    EXPECT_EQ(_platforms->LastPlatform()->EType, EPlatformTypes::StationRoofless);
    EXPECT_EQ(_platforms->LastPlatform()->ESection, EPlatformSections::Exit);
    Run(1, 30);
    EXPECT_EQ(_platforms->LastPlatform()->ESection, EPlatformSections::Start);
    EXPECT_EQ(ObstaclesOn(*_platforms->LastPlatform()), 1);
}

TEST_F(LevelManagerTest, ADeathFreezesTheVehiclesAndARevivesRewindsClearsAndResumes) {
    Load(false);
    StartRun();
    // Stream until a traffic segment is being driven through.
    PlatformSegment* traffic = nullptr;
    // The bound ends the search if no traffic segment turns up. Moving 0.5 a frame against a
    // window 2 wide keeps the runner from jumping over it.
    for (int i = 0; i < 3000 && !traffic; ++i) {
        Run(1, 0.5f);
        for (const auto& ref : _platforms->PlatformsInScene()) {
            const float start = ref->StartPoint->Node().Position().z;
            const float at = _runner->Node().Position().z;
            if (ref->DontSpawnObstacles && at >= start + 2 && at < start + 4) traffic = ref.Get();
        }
    }
    ASSERT_NE(traffic, nullptr);
    game::MovingObstacle& vehicle = *traffic->MovingObstacles().front().Get();
    // The vehicle is set going by hand, as entering the view would do, and gets 30 frames to be
    // under way, so that the freeze below has a motion to stop.
    traffic->OnViewEnter();
    Run(30, 0);
    ASSERT_TRUE(vehicle.WasMoving());
    game::SafeInvoke(MainCharacterController::CharacterEvent.OnDie, 3);
    // Read straight after the death event, before another frame, so any later movement shows as a
    // difference.
    const float frozen = vehicle.Node().Position().z;
    Run(30, 0);
    EXPECT_FLOAT_EQ(vehicle.Node().Position().z, frozen);

    // Obstacles of the next segments, brought near by laying one here.
    PlatformSegment* patterned = nullptr;
    for (const auto& ref : _platforms->PlatformsInScene()) {
        if (!ref->DontSpawnObstacles && ref->StartPoint->Node().Position().z > _runner->Node().Position().z) {
            patterned = ref.Get();
            break;
        }
    }
    ASSERT_NE(patterned, nullptr);
    const size_t placedBefore = _obstacles->ActiveObstacles().size();
    // Sets the runner 5 short of a tile in the patterned segment, within the 10 units a revive
    // clears, so that the smaller obstacle count checked below has something to lose.
    _runner->Node().SetPosition({0, 0, patterned->GetTilePosition(1, 0).z - 5});
    const float runnerZ = _runner->Node().Position().z;
    game::SafeInvoke(MainCharacterController::CharacterEvent.OnRevive);
    // The revive works by time from its event. The steps here add up to 0.45, 0.55, 1.05 and 2.15
    // seconds, each landing just before or just after one of its stages at 0.5, 1.0 and 2.05.
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(vehicle.Node().Position().z, frozen);
    StepSeconds(0.1);  // rewound at 0.5 s, in real time
    // Rewinding sends the vehicle back up the track, away from its target, so z grows past the
    // frozen value.
    EXPECT_GT(vehicle.Node().Position().z, frozen);
    StepSeconds(0.5);  // cleared at 1.0 s
    for (const auto& ref : _obstacles->ActiveObstacles()) {
        EXPECT_GE(std::fabs(ref->Node().Position().z - runnerZ), 10.0f);
    }
    EXPECT_LT(_obstacles->ActiveObstacles().size(), placedBefore);
    const float rewinding = vehicle.Node().Position().z;
    StepSeconds(1.1);  // resumed at 2.05 s, toward the same target
    EXPECT_LT(vehicle.Node().Position().z, rewinding + 20);
    StepSeconds(5);
    // The resumed drive ends exactly on the target it had before the death, so neither the freeze
    // nor the rewind may change TargetPosZ.
    EXPECT_FLOAT_EQ(vehicle.Node().Position().z, vehicle.TargetPosZ());
}

TEST_F(LevelManagerTest, AReviveHidesTheObstaclesOfTheSegmentUnderTheRunner) {
    Load(false);
    StartRun();
    PlatformSegment* traffic = nullptr;
    for (int i = 0; i < 3000 && !traffic; ++i) {
        // One unit a frame against a window 2 wide, so the start of a traffic segment is not
        // skipped.
        Run(1, 1);
        for (const auto& ref : _platforms->PlatformsInScene()) {
            const float start = ref->StartPoint->Node().Position().z;
            if (ref->DontSpawnObstacles && _runner->Node().Position().z >= start + 1 &&
                _runner->Node().Position().z < start + 3) {
                traffic = ref.Get();
            }
        }
    }
    ASSERT_NE(traffic, nullptr);
    game::SafeInvoke(MainCharacterController::CharacterEvent.OnRevive);
    // Just past the clearing at 1.0 second. No death comes before it, so the revive event alone
    // has to bring this about.
    StepSeconds(1.1);
    // The segment's own obstacles are switched off but stay in its list, unlike pattern obstacles,
    // which leave the generator's active list when cleared.
    for (const auto& o : traffic->_attachedObstacles) EXPECT_FALSE(o->ActiveSelf());
}

}  // namespace
}  // namespace world_tests
