// The soak: the game as the executable plays it (GameSession, headless, the autopilot, a fresh
// data folder) for 20 minutes of game time, checking what a long session must keep true: the
// pools stay bounded (the world's pools no larger in the second half than in the first; the live
// objects, routines and tweens the same at the start of every run after a replay), a frame of
// play allocates nothing once warmed up, and the player's record saved at quit is the record read
// back at the next start.
//
// The autopilot rarely dies, so the soak ends runs itself every five minutes (the runner is
// made to die): the 20 minutes then hold a revive from the offer, runs ending and the replays
// that reload the scenes, as a player's session would.
//
// Under the sanitizers (ZR_SANITIZED set, as `./dev test` does for its sanitized run) the soak
// plays 2 minutes, with a death a minute, and leaves the allocation count out: the sanitized
// build exists to find memory errors, and its warm-up is the whole of a short soak.

#include "app/GameSession.h"
#include "app/RunStats.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/foundation/JsonText.h"
#include "game/foundation/LocalDataManager.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/MissionManager.h"
#include "game/progression/PlayerData.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/ui/screens/MainMenuUI.h"
#include "scenes/GameScenes.h"
#include "scenes/RunnerTemplate.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameSessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

using app::RunStats;
using game::GameManager;
using game::MainCharacterController;

bool Sanitized() { return std::getenv("ZR_SANITIZED") != nullptr; }

// At most one frame of play in this many allocates.
constexpr uint64_t kAllocatingFramesPer = 1000;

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
    const double deathEvery = length / 4;
    // A run's first frames and the frames around a revive set up what that run uses.
    const double warmUp = 10;

    app::GameSession& session = Start();
    const RunStats& stats = session.Stats();
    // The live objects, routines and tweens as each run gets going.
    struct Live {
        int objects, routines, tweens;
    };
    std::vector<Live> runStarts;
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
            if (static_cast<size_t>(stats.Runs()) > runStarts.size()) {
                engine::Engine& e = session.GetEngine();
                runStarts.push_back({e.GetWorld().ObjectCount(), e.Routines().RunningCount(), e.Tweens().ActiveCount()});
            }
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
    // every run after a replay gets going with as many live objects, routines and tweens as the
    // run before it (the first run is left out: managers are made the first time one ends).
    for (RunStats::Pool pool : {RunStats::Platforms, RunStats::Obstacles, RunStats::Coins, RunStats::Pickups}) {
        const int first = firstHalf[static_cast<size_t>(pool)];
        EXPECT_GT(first, 0) << RunStats::PoolName(pool);
        EXPECT_EQ(stats.PeakPoolSize(pool), first) << RunStats::PoolName(pool);
    }
    ASSERT_GE(runStarts.size(), 3u);
    for (size_t i = 2; i < runStarts.size(); ++i) {
        EXPECT_EQ(runStarts[i].objects, runStarts[1].objects) << "run " << i + 1;
        EXPECT_EQ(runStarts[i].routines, runStarts[1].routines) << "run " << i + 1 << " of " << runStarts.size();
        EXPECT_EQ(runStarts[i].tweens, runStarts[1].tweens) << "run " << i + 1;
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
    EXPECT_EQ(held.Coins, booked) << "every ended run's coins and every reward were booked, once";
    End();
    Start(1, /*autoplay=*/false);
    const std::optional<game::PlayerData> read = game::LocalDataManager::Instance().GetData<game::PlayerData>("PlayerData");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, held);
}

}  // namespace
