// The autopilot playing the game as the executable runs it (GameSession, headless, the real
// scenes, a fresh data folder): from the welcome screen into a run it plays well, through the
// revive offer after a death (an extra life, or the countdown), and from the game-over screen's
// replay into the next run; the same seed plays the same session; and the session's
// figures make the summary; on its first menu it looks at the games service's screens.

#include "app/GameApp.h"
#include "app/GameSession.h"
#include "app/RunStats.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/render/Renderer.h"
#include "game/foundation/LocalDataManager.h"
#include "game/progression/PlayerData.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/CharacterInput.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "engine/ui/Button.h"
#include "game/ui/screens/ConsumablePopUpUI.h"
#include "scenes/GameScenes.h"
#include "scenes/RunnerTemplate.h"
#include "tests/support/GameSessionFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using game::EConsumables;
using game::GameManager;
using game::MainCharacterController;

class AutopilotPlay : public testing_support::GameSessionFixture {
protected:
    static MainCharacterController* Runner() {
        engine::SceneObject* runner = engine::World::Current().Find(scenes::kRunnerName);
        return runner ? runner->GetComponent<MainCharacterController>() : nullptr;
    }
    static bool Running() {
        const engine::Scene* scene = engine::SceneManager::Current().ActiveScene();
        if (!scene || scene->BuildIndex() != scenes::kGameSceneIndex || !GameManager::HasInstance()) return false;
        const MainCharacterController* runner = Runner();
        return GameManager::Instance().IsGameStarted && runner && !runner->IsDead() && runner->CurrentMoveSpeed() > 0;
    }
    static game::PlayerData Record() { return GameManager::Instance().GetPlayerData(); }
};

TEST_F(AutopilotPlay, FromAFreshStartItClaimsTheWelcomeAndRunsThroughTheSwipeInput) {
    int laneChanges = 0;
    const auto laneId = MainCharacterController::CharacterEvent.OnLaneSwitch.Subscribe([&laneChanges](int) { ++laneChanges; });
    app::GameSession& session = Start();
    PlayUntil(60);
    MainCharacterController::CharacterEvent.OnLaneSwitch.Unsubscribe(laneId);

    const app::Autopilot& pilot = *session.Pilot();
    EXPECT_GE(pilot.Taps(), 1u) << "it pressed the welcome screen's claim";
    EXPECT_TRUE(Record().IsWelcomeScreenShown);
    EXPECT_GE(Record().Coins, 500) << "the welcome reward";
    const app::RunStats& stats = session.Stats();
    EXPECT_EQ(stats.Runs(), 1);
    EXPECT_EQ(stats.Deaths(), 0);
    EXPECT_GT(stats.BestDistance(), 250);
    EXPECT_GT(stats.TotalCoins(), 100);
    // Everything the runner did came through its swipe input, from the autopilot's finger.
    ASSERT_NE(Runner(), nullptr);
    EXPECT_TRUE(Runner()->Owner().GetComponent<game::CharacterInput>()->Enabled());
    EXPECT_GT(pilot.Swipes(), 10u);
    EXPECT_GT(laneChanges, 0);
    EXPECT_LE(static_cast<uint64_t>(laneChanges), pilot.Swipes());
}

// The offer's button, pressed by the autopilot's finger, starts the run: once, not again when
// the offer's wait would have run out, and the run's coins are booked once at its end.
TEST_F(AutopilotPlay, ARunStartedThroughTheOfferStartsOnceAndBooksItsCoinsOnce) {
    int starts = 0, clicks = 0, gameOvers = 0, bookedCoins = 0;
    struct Listening {
        engine::SubscriptionId start, over;
        ~Listening() {
            GameManager::OnGameStart.Unsubscribe(start);
            GameManager::OnGameOver.Unsubscribe(over);
        }
    } listening{GameManager::OnGameStart.Subscribe([&starts] { ++starts; }),
                GameManager::OnGameOver.Subscribe([&](int, int coins, int) {
                    ++gameOvers;
                    bookedCoins = coins;
                })};
    app::GameSession& session = Start();
    // A returning player on the main menu: the first run after the welcome reward starts without
    // the offer, so the welcome is behind them.
    ASSERT_TRUE(PlayUntil([] { return engine::World::Current().FindObjectOfType<game::ConsumablePopUpUI>() != nullptr; }, 10));
    GameManager::Instance().GetPlayerData().IsWelcomeScreenShown = true;
    GameManager::Instance().SavePlayerData();
    engine::SceneManager::Current().LoadScene(scenes::kGameSceneIndex);
    ASSERT_TRUE(PlayUntil([] { return !engine::SceneManager::Current().IsLoading(); }, 5));
    starts = 0;
    ASSERT_TRUE(PlayUntil([] { return engine::World::Current().FindObjectOfType<game::ConsumablePopUpUI>() != nullptr; }, 10));
    auto* offer = engine::World::Current().FindObjectOfType<game::ConsumablePopUpUI>();
    for (const game::Consumable& entry : offer->_consumableComponentList) {
        if (entry.EConsumableType == EConsumables::HeadStart) entry.Button->OnClick().Subscribe([&clicks] { ++clicks; });
    }
    ASSERT_TRUE(PlayUntil(Running, 30));
    PlayUntil(session.GameSeconds() + 16);  // well past the offer's 3 s and the head start
    EXPECT_EQ(clicks, 1) << "the head start was pressed on the strip";
    EXPECT_EQ(starts, 1);

    // Two deaths: the first is revived with the extra life in stock, the second ends the run.
    const int64_t coinsBefore = Record().Coins;
    Runner()->Die(0);
    ASSERT_TRUE(PlayUntil([] { return Running(); }, 20));
    PlayUntil(session.GameSeconds() + 3);
    Runner()->Die(0);
    ASSERT_TRUE(PlayUntil([] { return GameManager::Instance().IsGameOver; }, 30));
    PlayUntil(session.GameSeconds() + 0.5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_GT(bookedCoins, 0);
    EXPECT_EQ(Record().Coins, coinsBefore + bookedCoins);
}

TEST_F(AutopilotPlay, ItRevivesFromTheOfferThenReplaysFromTheGameOverScreen) {
    app::GameSession& session = Start();
    ASSERT_TRUE(PlayUntil(Running, 30));
    PlayUntil(session.GameSeconds() + 15);

    // A first death: the revive offer, answered by pressing its extra-life button (the stock
    // holds one).
    int revives = 0;
    const auto reviveId = MainCharacterController::CharacterEvent.OnRevive.Subscribe([&revives] { ++revives; });
    Runner()->Die(0);
    ASSERT_TRUE(PlayUntil([] { return Running(); }, 20)) << "revived and running again";
    MainCharacterController::CharacterEvent.OnRevive.Unsubscribe(reviveId);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(Record().ConsumablesCount.Get(EConsumables::ExtraLife), 0);
    EXPECT_TRUE(GameManager::Instance().IsGameStarted);

    // A second death: the offer comes once a run, so the run ends; the game-over screen shows and
    // its replay button is pressed.
    PlayUntil(session.GameSeconds() + 3);
    int gameOvers = 0;
    const auto overId = GameManager::OnGameOver.Subscribe([&gameOvers](int, int, int) { ++gameOvers; });
    Runner()->Die(0);
    ASSERT_TRUE(PlayUntil([] { return GameManager::Instance().IsGameOver; }, 20));
    bool reloading = false;
    ASSERT_TRUE(PlayUntil(
        [&reloading] {
            const engine::Scene* scene = engine::SceneManager::Current().ActiveScene();
            reloading = reloading || GameManager::Instance().IsReloadGame;
            return scene && scene->BuildIndex() == scenes::kSplashSceneIndex;
        },
        5));
    GameManager::OnGameOver.Unsubscribe(overId);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(reloading) << "replay was pressed, not home";

    // The next run starts on its own: the menu is skipped on a replay.
    ASSERT_TRUE(PlayUntil(Running, 30));
    const app::RunStats& stats = session.Stats();
    EXPECT_EQ(stats.Runs(), 2);
    EXPECT_EQ(stats.Deaths(), 2);
    ASSERT_EQ(stats.Distances().size(), 2u);
    EXPECT_GT(stats.Distances()[0], 50);
    EXPECT_GE(Record().Coins, 550) << "the first run's coins were booked on top of the welcome";
}

TEST_F(AutopilotPlay, WithoutAnExtraLifeTheCountdownEndsTheRunOnceAndReplayFollows) {
    // No advert to watch either: the ad network has none to give.
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 1;
    options.ads = "fill=0";
    app::GameSession& session = Start(options);
    ASSERT_TRUE(PlayUntil(Running, 30));
    GameManager::Instance().GetPlayerData().ConsumablesCount.Set(EConsumables::ExtraLife, 0);
    PlayUntil(session.GameSeconds() + 5);
    int gameOvers = 0;
    const auto overId = GameManager::OnGameOver.Subscribe([&gameOvers](int, int, int) { ++gameOvers; });
    Runner()->Die(0);
    const double died = session.GameSeconds();
    ASSERT_TRUE(PlayUntil([] { return GameManager::Instance().IsGameOver; }, 20));
    // The chaser's catch, the offer's slide (0.95 s) and its five seconds.
    EXPECT_GT(session.GameSeconds() - died, 5.9);
    ASSERT_TRUE(PlayUntil(Running, 30)) << "replayed into a new run";
    GameManager::OnGameOver.Unsubscribe(overId);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(session.Stats().Runs(), 2);
}

// On its first menu (after the store) the autopilot looks at the games service's leaderboard and
// then its achievements, closing each through the screen's own button, and plays.
TEST_F(AutopilotPlay, OnItsFirstMenuItLooksAtTheLeaderboardAndTheAchievementsThenPlays) {
    Start();
    // A returning player: the welcome, whose reward starts the first run at once, is behind them.
    const auto inGameScene = [] {
        const engine::Scene* scene = engine::SceneManager::Current().ActiveScene();
        return scene && scene->BuildIndex() == scenes::kGameSceneIndex && !engine::SceneManager::Current().IsLoading() &&
               GameManager::HasInstance();
    };
    ASSERT_TRUE(PlayUntil(inGameScene, 10));
    GameManager::Instance().GetPlayerData().IsWelcomeScreenShown = true;
    GameManager::Instance().SavePlayerData();
    engine::SceneManager::Current().LoadScene(scenes::kGameSceneIndex);
    ASSERT_TRUE(PlayUntil(inGameScene, 10));

    using Screen = engine::LocalGamesService::Screen;
    std::vector<Screen> opened;
    const auto service = [] { return dynamic_cast<engine::LocalGamesService*>(engine::GamesService::Current()); };
    const bool started = PlayUntil(
        [&] {
            const Screen open = service() ? service()->OpenScreen() : Screen::None;
            if (open != Screen::None && (opened.empty() || opened.back() != open)) opened.push_back(open);
            return GameManager::Instance().IsGameStarted;
        },
        30);
    ASSERT_TRUE(started);
    EXPECT_EQ(opened, (std::vector<Screen>{Screen::Leaderboards, Screen::Achievements}));
    ASSERT_NE(service(), nullptr);
    EXPECT_EQ(service()->OpenScreen(), Screen::None) << "closed before the run";
}

TEST_F(AutopilotPlay, TheSameSeedPlaysTheSameSession) {
    struct Played {
        std::vector<int> distances;
        int64_t coins;
        int stumbles;
        int powerUps;
        uint64_t swipes;
        bool operator==(const Played&) const = default;
    };
    auto play = [this] {
        std::filesystem::remove_all(DataDir() / "Save");
        std::filesystem::remove(DataDir() / "prefs.json");
        app::GameSession& session = Start(7);
        PlayUntil(45);
        const app::RunStats& s = session.Stats();
        Played p{s.Distances(), s.TotalCoins(), s.Stumbles(), s.PowerUps(), session.Pilot()->Swipes()};
        End();
        return p;
    };
    const Played first = play();
    const Played second = play();
    EXPECT_EQ(first, second);
    EXPECT_GT(first.swipes, 10u);
}

// A run in a window on the fixed clock is the headless run of its seed, frame for frame: the
// window, the renderer and the sound change nothing the game does. It needs a window to open (a
// display, or SDL's offscreen surface), and skips in sanitizer runs, whose leak checker reads the
// GL driver's lifelong blocks as leaks.
TEST_F(AutopilotPlay, AWindowedRunOnTheFixedClockPlaysTheHeadlessRunOfItsSeed) {
    if (std::getenv("ZR_SANITIZED")) GTEST_SKIP() << "the display stack's allocations read as leaks";
    struct Frame {
        engine::Vec3 runner;
        int coins;
        bool operator==(const Frame&) const = default;
    };
    struct Played {
        std::vector<Frame> frames;
        std::vector<int> distances;
        int stumbles;
        int powerUps;
        uint64_t swipes;
        bool operator==(const Played&) const = default;
    };
    bool windowed = false;
    auto play = [&](bool headless) {
        std::filesystem::remove_all(DataDir() / "Save");
        std::filesystem::remove(DataDir() / "prefs.json");
        app::Options options;
        options.headless = headless;
        options.fixedClock = true;
        options.autoplay = true;
        options.seed = 3;
        options.windowWidth = 270;
        options.windowHeight = 480;
        app::GameSession& session = Start(options);
        if (!headless) windowed = !session.GetEngine().GetSubsystem<engine::Renderer>()->IsHeadless();
        Played p{};
        while (session.GameSeconds() < 15) {
            session.RunFrame();
            const MainCharacterController* runner = Runner();
            const int coins = GameManager::HasInstance() ? GameManager::Instance().CoinsCollected() : 0;
            p.frames.push_back({runner ? runner->Owner().Node().Position() : engine::Vec3{}, coins});
        }
        const app::RunStats& s = session.Stats();
        p.distances = s.Distances();
        p.stumbles = s.Stumbles();
        p.powerUps = s.PowerUps();
        p.swipes = session.Pilot()->Swipes();
        End();
        return p;
    };
    const Played inWindow = play(false);
    if (!windowed) GTEST_SKIP() << "no window could be opened";
    const Played headless = play(true);
    ASSERT_EQ(headless.frames.size(), inWindow.frames.size());
    for (size_t i = 0; i < headless.frames.size(); ++i) {
        ASSERT_EQ(headless.frames[i], inWindow.frames[i]) << "frame " << i;
    }
    EXPECT_EQ(headless, inWindow);
    EXPECT_GT(headless.swipes, 3u) << "the autopilot played";
}

TEST_F(AutopilotPlay, TheSessionsFiguresMakeTheSummary) {
    app::GameSession& session = Start();
    PlayUntil(20);
    session.Shutdown();
    app::RunFigures figures;
    figures.frames = session.GetEngine().GetClock().frameCount;
    figures.gameSeconds = session.GameSeconds();
    app::GameApp::AddPlayFigures(session, figures);
    figures.peakRssMb = app::RunStats::PeakRssMb();
    const nlohmann::json j = nlohmann::json::parse(app::GameApp::SummaryJson(figures));
    for (const char* key : {"startup_ms", "runs", "best_distance", "median_distance", "run_distances", "total_coins", "deaths",
                            "stumbles", "powerups", "peak_rss_mb", "frame_us", "pools"}) {
        EXPECT_TRUE(j.contains(key)) << key;
    }
    EXPECT_EQ(j["runs"], 1);
    EXPECT_GT(j["peak_rss_mb"].get<double>(), 1.0);
    EXPECT_GT(j["frame_us"]["p50"].get<double>(), 0.0);
    EXPECT_LE(j["frame_us"]["p50"].get<double>(), j["frame_us"]["p99"].get<double>());
    for (const char* pool : {"platforms", "obstacles", "coins", "pickups", "objects", "routines", "tweens"}) {
        EXPECT_TRUE(j["pools"].contains(pool)) << pool;
    }
    EXPECT_GT(j["pools"]["platforms"].get<int>(), 0);
    EXPECT_GT(j["pools"]["obstacles"].get<int>(), 0);
    EXPECT_EQ(j["pools"]["pickups"], 4) << "one of each power-up";
}

// The readable summary rounds what the JSON keeps exact (no 119.99999999999447 for a person).
TEST(ReadableSummary, RoundsTheFiguresAndCountsInWords) {
    app::RunFigures f;
    f.seed = 7;
    f.gameSeconds = 119.99999999999447;
    f.wallSeconds = 0.5;
    EXPECT_EQ(app::GameApp::ReadableSummary(f),
              "Played 120 s of game time in 0.5 s (240x real time), seed 7\n  No run was started.\n");
    f.runs = 1;
    f.bestDistance = 812;
    f.medianDistance = 812;
    f.totalCoins = 140;
    f.deaths = 1;
    f.stumbles = 2;
    f.powerUps = 3;
    EXPECT_EQ(app::GameApp::ReadableSummary(f),
              "Played 120 s of game time in 0.5 s (240x real time), seed 7\n  1 run: best 812 m, median 812 m\n"
              "  140 coins, 1 death, 2 stumbles, 3 power-ups\n");
}

}  // namespace
