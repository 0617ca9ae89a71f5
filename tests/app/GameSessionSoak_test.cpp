// The soak: the game as the executable plays it (GameSession, headless, the autopilot, a fresh
// data folder) for 20 minutes of game time, checking what a long session must keep true: the
// pools stay bounded (the world's pools no larger in the second half than in the first, nor the
// live objects, routines and tweens that play comes down to between passing effects), a frame of
// play allocates nothing once warmed up, and the player's record saved at quit is the record read
// back at the next start.
//
// The autopilot rarely dies, so the soak ends runs itself every two minutes (the runner is
// made to die): the 20 minutes then hold a revive from the offer, runs ending and the replays
// that reload the scenes, as a player's session would.
//
// Under the sanitizers (ZR_SANITIZED set, as `./dev test` does for its sanitized run) the soak
// plays 2 minutes, with a death every 30 seconds, and leaves out the allocation count and the
// comparison of the halves: the sanitized build exists to find memory errors, and its warm-up is
// the whole of a short soak.

#include "app/GameSession.h"
#include "app/RunStats.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/tween/TweenManager.h"
#include "game/foundation/JsonText.h"
#include "game/foundation/LocalDataManager.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/MissionManager.h"
#include "game/progression/PlayerData.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/ui/screens/MainMenuUI.h"
#include "scenes/GameScenes.h"
#include "scenes/RunnerTemplate.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameSessionFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using app::RunStats;
using game::GameManager;
using game::MainCharacterController;

bool Sanitized() { return std::getenv("ZR_SANITIZED") != nullptr; }

// At most one frame of play in this many allocates.
constexpr uint64_t kAllocatingFramesPer = 1000;
// How long into a run its live objects, routines and tweens begin to be counted: the screens'
// own passing work that the way into the run may have left (a count-up, a banner, a toast) has
// had its time.
constexpr double kSettle = 5.0;

// No timed effect runs: no power-up, no head start.
bool Calm() {
    const game::PowerUpManager& powerUps = game::PowerUpManager::Instance();
    if (powerUps.EActiveConsumable() == game::EConsumables::HeadStart) return false;
    for (game::EPowerUpType type : {game::EPowerUpType::Magnet, game::EPowerUpType::CoinDouble,
                                    game::EPowerUpType::Shield, game::EPowerUpType::Scooter}) {
        if (powerUps.IsPowerUpActive(type)) return false;
    }
    return true;
}

// A frame of play: the game scene, a run under way, the runner alive and running.
bool Playing() {
    const engine::Scene* scene = engine::SceneManager::Current().ActiveScene();
    if (!scene || scene->BuildIndex() != scenes::kGameSceneIndex || !GameManager::HasInstance()) return false;
    if (!GameManager::Instance().IsGameStarted) return false;
    const engine::SceneObject* runner = engine::World::Current().Find(scenes::kRunnerName);
    const auto* character = runner ? runner->GetComponent<MainCharacterController>() : nullptr;
    return character && !character->IsDead() && character->CurrentMoveSpeed() > 0;
}

class Soak : public testing_support::GameSessionFixture {};

TEST_F(Soak, TwentyMinutesOfPlayKeepPoolsBoundedFramesAllocationFreeAndTheSaveWhole) {
    const double minutes = Sanitized() ? 2 : 20;
    const double length = minutes * 60;
    const double deathEvery = Sanitized() ? length / 4 : length / 10;
    // A run's first frames and the frames around a revive set up what that run uses.
    const double warmUp = 10;

    // No advert can be had, so a death that the stock cannot pay for ends the run: the soak sees
    // many runs begin and end, which is what it compares.
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 1;
    options.ads = "fill=0";
    app::GameSession& session = Start(options);
    const RunStats& stats = session.Stats();
    // The fewest live objects, routines and tweens on the calm frames of play from kSettle into
    // each run on, in each half, from the second run on: passing work (a lane change's pause, a
    // coin's flourish, a mission's banner) comes and goes, what leaks stays and piles up from
    // replay to replay.
    struct Live {
        int objects, routines, tweens;
    };
    constexpr int kUnseen = std::numeric_limits<int>::max();
    std::array<Live, 2> lows{Live{kUnseen, kUnseen, kUnseen}, Live{kUnseen, kUnseen, kUnseen}};
    std::array<int, RunStats::kPoolCount> firstHalf{};
    bool halfTaken = false;
    double nextDeath = deathEvery;
    double playingSince = -1;
    uint64_t playFrames = 0;
    uint64_t allocatingFrames = 0;
    uint64_t allocations = 0;
    // Coins come from the runs, the welcome reward of the first start and claimed missions.
    int64_t booked = game::MainMenuUI::kWelcomeGoldReward;
    const auto overId = GameManager::OnGameOver.Subscribe([&booked](int, int coins, int) { booked += coins; });
    const auto claimId = game::MissionEvents::OnRewardClaimed.Subscribe([&booked](int id) {
        booked += game::MissionManager::Instance().Progress().CurrentActiveMissionList[static_cast<size_t>(id)].RewardGold;
    });

    while (session.GameSeconds() < length) {
        const double now = session.GameSeconds();
        const bool playing = Playing();
        if (!playing) {
            playingSince = -1;
        } else if (playingSince < 0) {
            playingSince = now;
        } else if (now - playingSince >= kSettle && stats.Runs() >= 2 && Calm()) {
            engine::Engine& e = session.GetEngine();
            Live& low = lows[now < length / 2 ? 0 : 1];
            low.objects = std::min(low.objects, e.GetWorld().ObjectCount());
            low.routines = std::min(low.routines, e.Routines().RunningCount());
            low.tweens = std::min(low.tweens, e.Tweens().ActiveCount());
        }
        if (playing && now >= nextDeath) {
            nextDeath += deathEvery;
            engine::World::Current().Find(scenes::kRunnerName)->GetComponent<MainCharacterController>()->Die(0);
        }
        const bool steady = playing && now - playingSince >= warmUp && now >= length / 2;
        const uint64_t before = AllocationCounter::Count();
        session.RunFrame();
        if (steady && Playing()) {
            const uint64_t n = AllocationCounter::Count() - before;
            ++playFrames;
            if (n > 0) ++allocatingFrames;
            allocations += n;
        }
        if (!halfTaken && session.GameSeconds() >= length / 2) {
            halfTaken = true;
            for (int p = 0; p < RunStats::kPoolCount; ++p) {
                firstHalf[static_cast<size_t>(p)] = session.Stats().PeakPoolSize(static_cast<RunStats::Pool>(p));
            }
        }
    }
    GameManager::OnGameOver.Unsubscribe(overId);
    game::MissionEvents::OnRewardClaimed.Unsubscribe(claimId);
    RecordProperty("runs", stats.Runs());
    RecordProperty("frames_of_play_measured", static_cast<int>(playFrames));
    RecordProperty("frames_that_allocated", static_cast<int>(allocatingFrames));
    RecordProperty("allocations", static_cast<int>(allocations));

    // Runs ended and began again; the soak was played, not waited through.
    EXPECT_GE(stats.Runs(), 3);
    EXPECT_GT(stats.BestDistance(), Sanitized() ? 100 : 1000);

    // Bounded: the world's pools hold as many in the second half as they had in the first, and
    // play comes down to as many live objects, routines and tweens in the second half as in the
    // first (the first run is left out: managers are made the first time one ends). Not one more:
    // a routine or tween left behind by each run would be several by the second half.
    for (RunStats::Pool pool : {RunStats::Platforms, RunStats::Obstacles, RunStats::Coins, RunStats::Pickups}) {
        const int first = firstHalf[static_cast<size_t>(pool)];
        EXPECT_GT(first, 0) << RunStats::PoolName(pool);
        EXPECT_EQ(stats.PeakPoolSize(pool), first) << RunStats::PoolName(pool);
    }
    if (!Sanitized()) {
        ASSERT_NE(lows[0].objects, kUnseen) << "calm play in the first half";
        ASSERT_NE(lows[1].objects, kUnseen) << "calm play in the second half";
        EXPECT_EQ(lows[1].objects, lows[0].objects);
        EXPECT_LE(lows[1].routines, lows[0].routines);
        EXPECT_LE(lows[1].tweens, lows[0].tweens);
    }

    // Allocation-free: shared pools may still reach a new most now and then (and allocate once
    // then), but a frame of play does not allocate.
    if (!Sanitized()) {
        EXPECT_GT(playFrames, 10000u);
        EXPECT_LE(allocatingFrames * kAllocatingFramesPer, playFrames)
            << allocatingFrames << " of " << playFrames << " frames allocated (" << allocations << " blocks)";
    }

    // The save: what the game held at quit is what the next start reads.
    const game::PlayerData held = GameManager::Instance().GetPlayerData();
    End();
    // What the autopilot spent in the store, as the analytics sink recorded each upgrade.
    int64_t spent = 0;
    for (const char* file : {engine::LocalAnalytics::kRotatedFileName, engine::LocalAnalytics::kFileName}) {
        for (const std::string& line : engine::LocalAnalytics::ReadLines(DataDir() / file)) {
            const nlohmann::json event = nlohmann::json::parse(line);
            if (event.at("name") == "Upgrade_Coins_Spent") spent += event.at("params").at("Coins").get<int64_t>();
        }
    }
    EXPECT_EQ(held.Coins, booked - spent) << "every ended run's coins and every reward were booked, once";
    Start(1, /*autoplay=*/false);
    const std::optional<game::PlayerData> read = game::LocalDataManager::Instance().GetData<game::PlayerData>("PlayerData");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, held);
}

}  // namespace
