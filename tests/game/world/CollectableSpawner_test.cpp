// Coins and pickups: the draw list, ground batches (lines, arcs, pickups), sky batches, the
// clean-up that keeps the list of laid coins bounded, double coins, the coin's flight and the
// collectors.

#include "engine/time/Time.h"
#include "engine/util/Random.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/world/CoinCollector.h"
#include "game/world/CollectableSpawner.h"
#include "game/world/PowerUpCollector.h"
#include "tests/game/world/WorldFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace world_tests {
namespace {

using game::CollectableSpawner;
using game::EPowerUpType;
using game::PlatformSegment;

// Prepares what a spawner draws on: templates registered by name and a spawn point 25 units ahead.
// A test lays ground and obstacles first, makes the spawner, and steps a frame before asking for
// ground batches, whose placing depends on the colliders. Sky batches need no ground.
class CollectablesTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        _coinName = RegisterCoin();
        // The registered names must match the "Test/Pickup/" names that MakeSpawner writes into
        // the details.
        for (EPowerUpType type : game::kAllPowerUpTypes) RegisterPickup(type);
        RegisterObstacle("Hurdle", EObstacleTypes::Jump1x1, {1.8f, 0.7f, 1.2f});
        _point = &SceneObject::Create("CoinSpawnPoint");
        _point->Node().SetPosition({0, 0, 25});
    }

    // A segment of `type` whose running surface is at `groundY`, from z to z + 30.
    PlatformSegment& Ground(EPlatformTypes type, float z, float groundY = 0) {
        SceneObject& root = BuildSegment(type, EPlatformSections::Loop, {}, kLength, false, nullptr);
        root.Node().SetPosition({0, groundY, z});
        auto& s = *root.GetComponent<PlatformSegment>();
        s.Initialize(scenes::kGroundMask);
        s.Enable(true);
        return s;
    }

    // The given position is the middle of the base, not of the box, because the collider is raised
    // by half its height. Along z the box is centred: one 1.2 deep at z 30 has its near face at
    // 29.4.
    SceneObject& Obstacle(Vec3 at, Vec3 size) {
        SceneObject& o = SceneObject::Create("Obstacle");
        o.SetLayer(scenes::kObstacleLayer);
        o.Node().SetPosition(at);
        o.AddComponent<engine::BoxCollider>(size, Vec3{0, size.y * 0.5f, 0});
        return o;
    }

    // An arc of `points` points `step` apart, authored like the game's: a parabola of height 2.
    SceneObject& Arc(int points, float step) {
        SceneObject& arc = SceneObject::Create("Arc");
        for (int j = 0; j < points; ++j) {
            // Runs from 0 at the first point to 1 at the last; a single point would otherwise
            // divide by zero. The height 8u(1 - u) is 0 at both ends and 8 x 0.5 x 0.5 = 2 in the
            // middle.
            const float u = points > 1 ? static_cast<float>(j) / static_cast<float>(points - 1) : 0;
            // The 0.1 taken off per point is what the spawner adds back from its tile size, so the
            // finished points are exactly `step` apart.
            SceneObject::Create("Point", &arc).Node().SetLocalPosition(
                {0, 8.0f * u * (1 - u), -0.5f + step * static_cast<float>(j) - 0.1f * static_cast<float>(j)});
        }
        return arc;
    }

    // By default there are no pickups and the probability is 0, so coin tests get coins whatever
    // the random draw. The arc defaults to nine points 1.2 apart.
    CollectableSpawner& MakeSpawner(std::vector<game::PowerUpDetails> details = {}, float probability = 0,
                                    int arcPoints = 9, float arcStep = 1.2f) {
        SceneObject& host = SceneObject::Create("CollectableSpawner");
        auto& s = host.AddComponent<CollectableSpawner>();
        s._groundLayer = scenes::kGroundMask;
        s._obstacleLayer = scenes::kObstacleMask;
        s._hitBoxSize = scenes::kCoinHitBoxSize;
        s._spawnTileSize = scenes::kCoinSpawnTileSize;
        s._coinSpawnPoint = _point;
        s._coinTemplate = _coinName;
        s._curveTemplate = &Arc(arcPoints, arcStep);
        s._powerUpSpawnProbability = probability;
        // Templates are filled in from the type here, so the tests can leave that field empty.
        for (game::PowerUpDetails& d : details) d.Template = "Test/Pickup/" + std::string(game::ToString(d.PowerUpType));
        s._powerUpDetails = std::move(details);
        // Called by hand once the fields are set, since the pool, the draw list and the curve
        // points are built from them.
        s.Initialize();
        return s;
    }

    // Keeps the order of the active list, which the tests read as the order of laying.
    std::vector<Vec3> Laid(const CollectableSpawner& s) const {
        std::vector<Vec3> at;
        for (const auto& ref : s.ActiveCoins()) at.push_back(ref->Node().Position());
        return at;
    }

    game::PowerUpManager& PowerUps() {
        game::PowerUpManager& m = game::PowerUpManager::Instance();
        // Filled only while empty, so repeated calls within a test leave the manager's tables and
        // running power-ups alone.
        if (m._powerUpDetails.empty()) {
            for (EPowerUpType type : game::kAllPowerUpTypes) m._powerUpDetails.push_back({type, {{10.0f, 0}}});
        }
        return m;
    }

    std::string _coinName;
    SceneObject* _point = nullptr;
};

TEST_F(CollectablesTest, InitializationMakesTenCoinsOnePickupPerTypeAndTheWeightedDrawList) {
    CollectableSpawner& s = MakeSpawner(
        {{EPowerUpType::Magnet, 0.3f, {}}, {EPowerUpType::CoinDouble, 0.3f, {}}, {EPowerUpType::Shield, 0.2f, {}},
         {EPowerUpType::Scooter, 0.2f, {}}});
    ASSERT_EQ(s.CoinPool().size(), 10u);
    EXPECT_EQ(s.CoinPool().front()->Owner().Name(), "Coin 1");
    EXPECT_EQ(s.CoinPool().back()->Owner().Name(), "Coin 10");
    EXPECT_EQ(s.CoinPool().front()->Owner().Parent(), s.CollectablesContainer());
    EXPECT_EQ(s.CollectablesContainer()->Name(), "Collectables Container");
    EXPECT_EQ(s.PowerUpList().size(), 4u);
    // Sorted by weight, ascending; tenths count.
    const std::vector<EPowerUpType> expected = {EPowerUpType::Shield,  EPowerUpType::Shield,     EPowerUpType::Scooter,
                                                EPowerUpType::Scooter, EPowerUpType::Magnet,     EPowerUpType::Magnet,
                                                EPowerUpType::Magnet,  EPowerUpType::CoinDouble, EPowerUpType::CoinDouble,
                                                EPowerUpType::CoinDouble};
    // The weights 0.3, 0.3, 0.2 and 0.2 become 3, 3, 2 and 2 entries, ten in all. Types of equal
    // weight stay in the order given: Shield before Scooter, Magnet before CoinDouble.
    EXPECT_EQ(s.PowerUpProbablityList(), expected);
    // The arc's points get the tile's z x j x 0.1 added.
    EXPECT_NEAR(s.CurvePoints()[3].z, -0.5f + 1.2f * 3, 1e-5f);

    // A weight of 0.05 is less than one tenth and gets no entry, so Magnet can never be drawn from
    // this list, while 0.1 gets exactly one.
    CollectableSpawner& rare = MakeSpawner({{EPowerUpType::Magnet, 0.05f, {}}, {EPowerUpType::Shield, 0.1f, {}}});
    EXPECT_EQ(rare.PowerUpProbablityList(), (std::vector<EPowerUpType>{EPowerUpType::Shield}));
}

TEST_F(CollectablesTest, AStraightLineHasFourOrSixCoinsOneUnitApartAndOneAboveTheGround) {
    // The ground lies at -2, so coins belong at -1. Two segments are needed because a line of six
    // starts at 25 and ends at 30, where the first one stops.
    Ground(EPlatformTypes::Road, 0, -2);
    Ground(EPlatformTypes::Road, 30, -2);
    // Collects the lengths met over the twelve seeds; both must turn up for the last check to
    // pass.
    std::set<size_t> sizes;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::Seed(seed);
        CollectableSpawner& s = MakeSpawner();
        StepFrames(1);
        ASSERT_TRUE(s.IsGenerate());
        s.GenerateCollectablesBatch();
        const std::vector<Vec3> coins = Laid(s);
        ASSERT_TRUE(coins.size() == 4 || coins.size() == 6) << coins.size();
        sizes.insert(coins.size());
        for (size_t i = 0; i < coins.size(); ++i) {
            EXPECT_EQ(coins[i], (Vec3{-2.2f, -1.0f, 25.0f + static_cast<float>(i)}));
        }
        // The due point lies one unit past the last coin: 29 after four coins, 31 after six. Both
        // are beyond the spawn point at 25, which is why nothing is due afterwards.
        EXPECT_FLOAT_EQ(s.LastCoinSpawnPosZ(), coins.back().z + 1);
        EXPECT_EQ(s.CurrentLane(), 1);
        EXPECT_FALSE(s.IsGenerate());
        // The container holding the coins is removed along with the spawner, so the next seed
        // starts without leftovers.
        engine::DestroyImmediate(&s.Owner());
        engine::DestroyImmediate(s.CollectablesContainer());
    }
    EXPECT_EQ(sizes.size(), 2u);
}

TEST_F(CollectablesTest, ALineThatMeetsAnObstacleSideStepsWithAHalfWayCoin) {
    Ground(EPlatformTypes::Road, 0);
    // Stands in the left lane with its near face at 30 - 0.95 = 29.05, so only that lane is
    // blocked.
    Obstacle({-2.2f, 0, 30}, {1.9f, 3.2f, 1.9f});
    engine::Random::Seed(2);
    CollectableSpawner& s = MakeSpawner();
    StepFrames(1);
    std::vector<Vec3> line;
    // The length is drawn at random, and a line of four ends at 28 before it needs to turn, so the
    // draw is repeated until a longer one comes up.
    for (int attempt = 0; attempt < 20; ++attempt) {
        s.GetStraightPositions(s.GetGroundRelativePosition(-2.2f, 0, 25), line);
        if (line.size() >= 5) break;  // a six-step line reaches the obstacle
    }
    ASSERT_GE(line.size(), 5u);
    EXPECT_EQ(line[0], (Vec3{-2.2f, 1, 25}));
    EXPECT_EQ(line[1], (Vec3{-2.2f, 1, 26}));
    EXPECT_EQ(line[2], (Vec3{-1.1f, 1, 27}));  // half-way to the middle lane
    EXPECT_EQ(line[3], (Vec3{0, 1, 28}));
    EXPECT_EQ(line[4], (Vec3{0, 1, 29}));
    // A line that would start in front of an obstacle is no line at all.
    s.GetStraightPositions(s.GetGroundRelativePosition(-2.2f, 0, 28), line);
    EXPECT_TRUE(line.empty());
}

TEST_F(CollectablesTest, AnArcRisesOverALowObstacleAndComesDownBeyondIt) {
    Ground(EPlatformTypes::Road, 0);
    // The three lanes are blocked alike, so the result does not hinge on which lane the path looks
    // at. At 0.7 high the obstacles are low enough to pass over.
    for (int lane = 0; lane < 3; ++lane) Obstacle({2.2f * static_cast<float>(lane - 1), 0, 30}, {1.8f, 0.7f, 1.2f});
    engine::Random::Seed(3);
    CollectableSpawner& s = MakeSpawner();
    StepFrames(1);
    std::vector<Vec3> path;
    s.GetSpawnPath({0, 0, 25}, path);
    ASSERT_EQ(path.size(), 9u);
    // It starts clear of the obstacle (face at 29.4, kept 0.5 away, first point 0.5 before that).
    EXPECT_NEAR(path.front().z, 29.4f - 0.5f - 0.5f, 1e-4f);
    EXPECT_NEAR(path.front().y, 1.0f, 1e-5f);
    // The fifth of nine points is at the middle of the parabola: 2 above the starting height of 1.
    EXPECT_NEAR(path[4].y, 3.0f, 1e-5f);
    EXPECT_NEAR(path.back().y, 1.0f, 1e-5f);
    // The arc ends at 28.4 + 8 x 1.2 = 38, well past the far face at 30.6.
    EXPECT_GT(path.back().z, 30.6f + 0.45f);
    // A padding of 0.5 spreads point j by j x 0.5 more.
    s.IncreaseSpacing(0.5f);
    s.GetSpawnPath({0, 0, 25}, path);
    ASSERT_EQ(path.size(), 9u);
    // That makes 9.6 + 4 = 13.6 from the first point to the last.
    EXPECT_NEAR(path[8].z - path[0].z, 8 * 1.2f + 8 * 0.5f, 1e-3f);
}

TEST_F(CollectablesTest, AThreePointPathLaysNothingYetMovesTheDuePoint) {
    Ground(EPlatformTypes::Road, 0);
    for (int lane = 0; lane < 3; ++lane) Obstacle({2.2f * static_cast<float>(lane - 1), 0, 30}, {1.8f, 0.7f, 1.2f});
    engine::Random::Seed(5);
    // Three points 2.4 apart still span 4.8, from 28.4 to 33.2, so the arc clears the obstacle and
    // is a valid path. It is too short to lay, yet the due point moves on to 34.2; otherwise the
    // same spot would be tried again.
    CollectableSpawner& s = MakeSpawner({}, 0, 3, 2.4f);
    StepFrames(1);
    s.GenerateCollectablesBatch();
    EXPECT_TRUE(s.ActiveCoins().empty());
    // The arc starts 0.5 before the obstacle's face (29.4) and its last point is 2 x 2.4 on.
    EXPECT_NEAR(s.LastCoinSpawnPosZ(), 29.4f - 0.5f - 0.5f + 2 * 2.4f + 1, 1e-3f);
}

TEST_F(CollectablesTest, AnEmptyPathLeavesTheDuePointAndSwitchesLane) {
    Ground(EPlatformTypes::Road, 0);
    // Blocks just ahead in every lane: no arc over them, and no line in front of them.
    for (int lane = 0; lane < 3; ++lane) Obstacle({2.2f * static_cast<float>(lane - 1), 0, 26.5f}, {1.9f, 3.2f, 1.9f});
    // The near faces are at 26.5 - 0.95 = 25.55, barely half a unit beyond the spawn point.
    CollectableSpawner& s = MakeSpawner();
    StepFrames(1);
    // Set explicitly, so that a different lane at the end proves a switch and not just a different
    // start.
    s.SetCurrentLane(1);
    s.GenerateCollectablesBatch();
    EXPECT_TRUE(s.ActiveCoins().empty());
    EXPECT_FLOAT_EQ(s.LastCoinSpawnPosZ(), 25.0f);
    EXPECT_NE(s.CurrentLane(), 1);
}

TEST_F(CollectablesTest, APowerUpOfferReplacesTheCoins) {
    Ground(EPlatformTypes::Road, 0, -2);
    Ground(EPlatformTypes::Road, 30, -2);
    PowerUps();
    // With probability 1 and Magnet as the sole entry, the offer is certain and no seed is needed.
    CollectableSpawner& s = MakeSpawner({{EPowerUpType::Magnet, 1.0f, {}}}, 1.0f);
    StepFrames(1);
    s.GenerateCollectablesBatch();
    EXPECT_TRUE(s.ActiveCoins().empty());
    const game::PowerUpType& magnet = *s.PowerUpList().front().Get();
    ASSERT_TRUE(magnet.Owner().ActiveSelf());
    // The pickup takes the place of the first coin: left lane, one unit above the ground at -2.
    EXPECT_FLOAT_EQ(magnet.Node().Position().x, -2.2f);
    EXPECT_FLOAT_EQ(magnet.Node().Position().y, -1.0f);
    // With its only pickup on the track the next offer falls back to coins.
    _point->Node().SetPosition({0, 0, s.LastCoinSpawnPosZ()});
    s.GenerateCollectablesBatch();
    EXPECT_FALSE(s.ActiveCoins().empty());
    // So does an offer of a power-up that is running.
    s.DeleteCollectablesCheck(1000);
    EXPECT_FALSE(magnet.Owner().ActiveSelf());
    PowerUps().ActivatePowerUp(EPowerUpType::Magnet);
    _point->Node().SetPosition({0, 0, s.LastCoinSpawnPosZ()});
    s.GenerateCollectablesBatch();
    EXPECT_FALSE(magnet.Owner().ActiveSelf());
    EXPECT_FALSE(s.ActiveCoins().empty());
}

TEST_F(CollectablesTest, TheScooterIsOfferedOnlyWhereItMayFly) {
    struct Case {
        EPlatformTypes type;
        float groundY;
        bool active;     // the scooter is already running
        bool headStart;  // the run's consumable is a head start
        bool offered;
        bool coins;
    };
    // A refused scooter normally gives way to coins. The row with ground at 0 yields neither: the
    // pickup would sit at 0 + 1 = 1, above the -0.6 limit, while ground at -2 puts it at -1, below
    // it.
    const Case cases[] = {
        {EPlatformTypes::Road, -2, false, false, true, false},
        {EPlatformTypes::StationRoofless, -2, false, false, true, false},
        {EPlatformTypes::Station, -2, false, false, false, true},
        {EPlatformTypes::Highway, -2, false, false, false, true},
        {EPlatformTypes::Road, 0, false, false, false, false},  // the point is above -0.6: nothing
        {EPlatformTypes::Road, -2, true, false, false, true},
        {EPlatformTypes::Road, -2, false, true, false, true},
    };
    for (const Case& c : cases) {
        PlatformSegment& ground = Ground(c.type, 0, c.groundY);
        PlatformSegment& beyond = Ground(c.type, 30, c.groundY);
        game::PowerUpManager& powerUps = PowerUps();
        // The run's state is set before the batch is asked for, because that is when the offer is
        // decided.
        if (c.active) powerUps.ActivatePowerUp(EPowerUpType::Scooter);
        if (c.headStart) powerUps.ActivateConsumable(game::EConsumables::HeadStart);
        CollectableSpawner& s = MakeSpawner({{EPowerUpType::Scooter, 1.0f, {}}}, 1.0f);
        StepFrames(1);
        s.GenerateCollectablesBatch();
        const std::string label = std::string(game::ToString(c.type)) + " y " + std::to_string(c.groundY) +
                                  (c.active ? " active" : "") + (c.headStart ? " head start" : "");
        EXPECT_EQ(s.PowerUpList().front()->Owner().ActiveSelf(), c.offered) << label;
        EXPECT_EQ(!s.ActiveCoins().empty(), c.coins) << label;
        // The manager goes too, so a scooter or head start activated in one case does not carry
        // over to the next.
        for (SceneObject* o :
             {&ground.Owner(), &beyond.Owner(), &s.Owner(), s.CollectablesContainer(), &powerUps.Owner()}) {
            engine::DestroyImmediate(o);
        }
        StepFrames(1);
    }
}

TEST_F(CollectablesTest, TheFirstSkyBatchRunsTwelveStepsFromTheMiddleLane) {
    engine::Random::Seed(8);
    CollectableSpawner& s = MakeSpawner();
    // The batch starts at 100 with a lead of 20 x 1.05 = 21, which puts the first coin at 121. No
    // ground is laid, as the sky height of 50.5 does not depend on it.
    s.GenerateStartSkyCoinBatch(100, 20 * 1.05f);
    const std::vector<Vec3> coins = Laid(s);
    ASSERT_GE(coins.size(), 14u);  // 12 steps; each lane change adds a coin
    EXPECT_EQ(coins[0], (Vec3{0, 50.5f, 100 + 21.0f}));
    EXPECT_EQ(coins[1], (Vec3{0, 50.5f, 122.0f}));
    // The first change is at step 2: two coins half a lane and half a spacing apart.
    EXPECT_FLOAT_EQ(coins[2].x, 0.0f);
    // Coin 2 lies at 123 in the old lane, coin 3 at 123.5 half-way over, and coin 4 at 124 in the
    // new lane. Absolute values leave open which side was picked.
    EXPECT_FLOAT_EQ(std::fabs(coins[3].x), 1.1f);
    EXPECT_FLOAT_EQ(coins[3].z, 123.5f);
    EXPECT_FLOAT_EQ(std::fabs(coins[4].x), 2.2f);
    EXPECT_FLOAT_EQ(coins[4].z, 124.0f);
    for (const Vec3& c : coins) EXPECT_FLOAT_EQ(c.y, 50.5f);
    EXPECT_EQ(s.LastSkyCoin(), &s.ActiveCoins().back()->Owner());
    EXPECT_FLOAT_EQ(s.LastCoinSpawnPosZ(), coins.back().z + 1);
}

TEST_F(CollectablesTest, TheCleanUpFreesCollectedCoinsTooSoTheListStaysBounded) {
    Ground(EPlatformTypes::Road, 0, -2);
    Ground(EPlatformTypes::Road, 30, -2);
    CollectableSpawner& s = MakeSpawner();
    SceneObject& runner = SceneObject::Create("Zarvo");
    StepFrames(1);
    size_t poolAfterWarmUp = 0;
    for (int batch = 0; batch < 200; ++batch) {
        // Positions cycle from 25 to 44, so that even the longest line stays on the 60 units of
        // ground.
        const float z = 25.0f + static_cast<float>(batch % 20) * 1.0f;
        _point->Node().SetPosition({0, 0, z});
        // Moves the due point back to the spawn point; after the previous batch it would lie
        // further on.
        s.SetLastCoinPosition({0, 0, z});
        s.GenerateCollectablesBatch();
        // Every coin is collected and reaches the runner standing ahead of it.
        for (const auto& ref : s.ActiveCoins()) ref->MoveToHero(runner);
        runner.Node().SetPosition({0, 0, 1000});
        StepFrames(1);
        // Collected coins stay in the active list until this call. It comes once in 20 batches of
        // at most 6 coins, which gives the bound of 120 checked below.
        if (batch % 20 == 19) s.DeleteCollectablesCheck(1e6f);
        // By now two rounds of clean-up have passed, after batches 19 and 39. A pool still growing
        // later would mean that collected coins are not being reused.
        if (batch == 40) poolAfterWarmUp = s.CoinPool().size();
        EXPECT_LE(s.ActiveCoins().size(), 20u * 6u);
    }
    EXPECT_EQ(s.CoinPool().size(), poolAfterWarmUp);
    s.DeleteCollectablesCheck(1e6f);
    EXPECT_TRUE(s.ActiveCoins().empty());
    // Looks through the whole pool, since a coin missing from the active list could still be
    // marked as laid.
    for (const auto& ref : s.CoinPool()) EXPECT_FALSE(ref->IsLaid());
}

TEST_F(CollectablesTest, DoubleCoinsTurnTheLaidCoinsDoubleAndBack) {
    Ground(EPlatformTypes::Road, 0, -2);
    Ground(EPlatformTypes::Road, 30, -2);
    CollectableSpawner& s = MakeSpawner();
    StepFrames(1);
    s.GenerateCollectablesBatch();
    ASSERT_FALSE(s.ActiveCoins().empty());
    game::Coin& first = *s.ActiveCoins().front().Get();
    EXPECT_FALSE(first.IsDoubleCoin());
    EXPECT_EQ(first.CurrentClip(), game::Coin::kClipSingle);
    // Raises the event directly, so the test covers the spawner's reaction without a manager or a
    // running timer.
    game::SafeInvoke(game::PowerUpManager::OnActivatePowerUp, EPowerUpType::CoinDouble, 10.0f);
    EXPECT_TRUE(first.IsDoubleCoin());
    // A coin already on the track plays the change from single to double, while one laid later,
    // below, starts out double with no change to show.
    EXPECT_EQ(first.CurrentClip(), game::Coin::kClipDoubleSplit);
    _point->Node().SetPosition({0, 0, s.LastCoinSpawnPosZ()});
    s.GenerateCollectablesBatch();
    EXPECT_TRUE(s.ActiveCoins().back()->IsDoubleCoin());
    EXPECT_EQ(s.ActiveCoins().back()->CurrentClip(), game::Coin::kClipDouble);
    // Another power-up starting must leave the double coins as they are.
    game::SafeInvoke(game::PowerUpManager::OnActivatePowerUp, EPowerUpType::Magnet, 10.0f);
    EXPECT_TRUE(first.IsDoubleCoin());
    game::SafeInvoke(game::PowerUpManager::OnDeactivatePowerUp, EPowerUpType::CoinDouble);
    EXPECT_FALSE(first.IsDoubleCoin());
    EXPECT_EQ(first.CurrentClip(), game::Coin::kClipSingleCombine);
    // Time for the combining clip to run out, after which the double model is put away and the
    // single one is back.
    StepSeconds(0.5);
    EXPECT_TRUE(first._singleCoin->ActiveSelf());
    EXPECT_FALSE(first._doubleCoinContainer->ActiveSelf());
}

TEST_F(CollectablesTest, ACoinSpinsAfterItsDelayAndFliesToTheRunner) {
    CollectableSpawner& s = MakeSpawner();
    game::Coin& coin = *s.CoinPool().front().Get();
    coin.Activate(0.4f, {0, 1, 10}, false);
    // At 0.3 s the delay of 0.4 s is still running; at 0.5 s, after the next step, it is over.
    StepSeconds(0.3);
    EXPECT_FALSE(coin.IsSpinning());
    EXPECT_EQ(coin.Node().LocalRotation(), engine::Quat::Identity());
    StepSeconds(0.2);
    EXPECT_TRUE(coin.IsSpinning());
    StepSeconds(0.5);
    EXPECT_NE(coin.Node().LocalRotation(), engine::Quat::Identity());
    SceneObject& runner = SceneObject::Create("Zarvo");
    runner.Node().SetPosition({0, 1, 8});
    EXPECT_TRUE(coin.MoveToHero(runner));
    EXPECT_FALSE(coin.MoveToHero(runner));  // on its way already
    StepSeconds(0.05);
    EXPECT_TRUE(coin.Owner().ActiveSelf());
    // The coin flies at 20 units a second, so after 0.05 s it has covered 1 of the 2 units to the
    // runner. The tolerance allows for about one frame of travel. At 0.15 s it has arrived and is
    // hidden.
    EXPECT_NEAR(coin.Node().Position().z, 10 - 20 * 0.05f, 0.4f);
    StepSeconds(0.1);
    EXPECT_FALSE(coin.Owner().ActiveSelf());
}

TEST_F(CollectablesTest, TheCoinCollectorCountsEachCoinAndPowerUpsSetItsRadius) {
    game::GameManager::Instance();
    ChannelLog<int> counted(game::GameManager::OnCoinCollected);
    CollectableSpawner& s = MakeSpawner();
    Ground(EPlatformTypes::Road, -10);
    engine::CharacterCapsule& body = MakeRunnerBody({0, 0, 0});
    auto& runner = body.Owner().AddComponent<game::MainCharacterController>();
    SceneObject& host = SceneObject::Create("CoinCollector", &body.Owner());
    host.SetLayer(scenes::kCollectableLayer);
    host.Node().SetLocalPosition({0, 1, 0});
    auto& sphere = host.AddComponent<engine::SphereCollider>(game::CoinCollector::kDefaultRadius);
    sphere.SetTrigger(true);
    // The sphere rides on the runner as a child, so it is a trigger with a kinematic body: it
    // reports overlaps without being pushed about.
    sphere.SetKinematicBody(true);
    auto& collector = host.AddComponent<game::CoinCollector>();
    collector._collider = &sphere;
    collector._character = &runner;
    StepFrames(1);

    // Both coins lie within the default radius of 0.65 around the collector, at 0.3 and 0.5.
    s.CoinPool()[0]->Activate(0, {0, 1, 0.3f}, false);
    s.CoinPool()[1]->Activate(0, {0, 1, 0.5f}, true);
    StepFrames(2);
    ASSERT_EQ(counted.Count(), 2u);
    // The channel carries the running total. The single coin makes it 1 and the double one adds 2
    // to make 3, so the two calls add up to 4 while the final count is 3.
    EXPECT_EQ(std::get<0>(counted.calls[0]) + std::get<0>(counted.calls[1]), 1 + 3);
    EXPECT_EQ(game::GameManager::Instance().CoinsCollected(), 3);
    StepSeconds(0.5);
    EXPECT_FALSE(s.CoinPool()[0]->Owner().ActiveSelf());
    EXPECT_FALSE(s.CoinPool()[1]->Owner().ActiveSelf());
    // The coins flew to the runner in the meantime, and arriving must not count them a second
    // time.
    EXPECT_EQ(counted.Count(), 2u);

    EXPECT_FLOAT_EQ(collector.Radius(), 0.65f);
    collector.ActivateMagnetPowerUp(true);
    EXPECT_FLOAT_EQ(collector.Radius(), 5.0f);
    collector.ActivateMagnetPowerUp(false);
    // Switching a power-up off returns to the default radius, not to some remembered value.
    EXPECT_FLOAT_EQ(collector.Radius(), 0.65f);
    collector.ActivateScooterPowerUp(true);
    EXPECT_FLOAT_EQ(collector.Radius(), 1.0f);
    collector.ActivateScooterPowerUp(false);
    EXPECT_FLOAT_EQ(collector.Radius(), 0.65f);
    // A coin 4 units to the side is out of reach, and within the magnet's.
    s.CoinPool()[2]->Activate(0, {4, 1, 0}, false);
    StepFrames(2);
    EXPECT_EQ(counted.Count(), 2u);
    // The coin already lies there when the sphere grows, so growing alone must be enough to catch
    // it.
    collector.ActivateMagnetPowerUp(true);
    StepFrames(2);
    EXPECT_EQ(counted.Count(), 3u);
}

TEST_F(CollectablesTest, ThePickupCollectorActivatesThePowerUpAndHidesThePickup) {
    ChannelLog<EPowerUpType, float> activated(game::PowerUpManager::OnActivatePowerUp);
    // Activation needs a table for the type, so the manager is filled before the pickup is
    // touched.
    PowerUps();
    // The probability stays 0, so the spawner serves only as the source of a pooled pickup, which
    // the test places by hand.
    CollectableSpawner& s = MakeSpawner({{EPowerUpType::Shield, 1.0f, {}}});
    engine::CharacterCapsule& body = MakeRunnerBody({0, 0, 0});
    SceneObject& host = SceneObject::Create("PowerUpCollector", &body.Owner());
    host.SetLayer(scenes::kCollectableLayer);
    host.Node().SetLocalPosition({0, 1, 0});
    auto& trigger = host.AddComponent<engine::SphereCollider>(0.7f);
    trigger.SetTrigger(true);
    trigger.SetKinematicBody(true);
    host.AddComponent<game::PowerUpCollector>();
    StepFrames(1);
    game::PowerUpType& shield = *s.PowerUpList().front().Get();
    // Half a unit ahead of the collector and inside its radius of 0.7. It is moved before it is
    // shown, so it appears where it should be touched.
    shield.Node().SetPosition({0, 1, 0.5f});
    shield.Owner().SetActive(true);
    StepFrames(2);
    // Two frames of overlap still give a single activation.
    ASSERT_EQ(activated.Count(), 1u);
    EXPECT_EQ(std::get<0>(activated.calls[0]), EPowerUpType::Shield);
    EXPECT_FALSE(shield.Owner().ActiveSelf());
    EXPECT_TRUE(game::PowerUpManager::Instance().IsPowerUpActive(EPowerUpType::Shield));
}

}  // namespace
}  // namespace world_tests
