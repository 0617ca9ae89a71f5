// The main menu over the game scene: its play button starts the run once (a tap on it, or Enter
// on its selection), owned consumables are left to the consumable offer when one listens, the
// welcome reward is paid once, unlocks its achievement and starts the first run, a replay skips
// the menu, the games service's screens open from it, and the run's figures show in the corner.

#include "engine/input/Key.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "game/foundation/DontDestroyOnLoad.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/services/GPlayLoginHelper.h"
#include "game/services/GPlayManager.h"
#include "game/ui/screens/MainMenuUI.h"
#include "scenes/GamesScreenOverlay.h"
#include "scenes/ServicesTuning.h"
#include "tests/scenes/LookFixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

namespace scenes_look_tests {
namespace {

using engine::Key;
using game::GameManager;
using game::MainMenuUI;
using When = engine::ScriptedInput::When;

class MainMenuTest : public LookFixture {
protected:
    void TearDown() override {
        if (_startListener) GameManager::OnGameStart.Unsubscribe(_startListener);
        LookFixture::TearDown();
    }

    void CountStarts() {
        if (_startListener) GameManager::OnGameStart.Unsubscribe(_startListener);
        _starts = 0;
        _startListener = GameManager::OnGameStart.Subscribe([this] { ++_starts; });
    }

    MainMenuUI& Menu() {
        auto* menu = Find<MainMenuUI>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }

    // A finger's tap on the centre of a button, as a player presses it.
    void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        Script().Tap(When::Now(), engine::LayoutRect::Of(button->Owner()).ScreenCenter());
        StepFrames(3);
    }

    // The local games service with the game's achievements and its screens' overlay, a player
    // signed in at once.
    engine::LocalGamesService& AddGames() {
        engine::LocalGamesServiceOptions options;
        options.folder = DataDir() / "GamesService";
        options.silent = engine::LocalGamesServiceOptions::Silent::Success;
        options.answerSeconds = 0.1;
        auto& games = Eng().AddSubsystem<engine::LocalGamesService>(options);
        games.Define(scenes::LocalAchievementDefinitions(), scenes::kLeaderboardId, scenes::kLeaderboardName);
        scenes::ApplyServicesTuning(game::GPlayManager::Instance());
        // Kept across scene loads, as the services' overlays are.
        engine::SceneObject& overlays = engine::SceneObject::Create("Overlays");
        overlays.AddComponent<game::DontDestroyOnLoad>();
        _overlay = &overlays.AddComponent<scenes::GamesScreenOverlay>();
        return games;
    }

    int _starts = 0;
    engine::SubscriptionId _startListener = 0;
    scenes::GamesScreenOverlay* _overlay = nullptr;
};

TEST_F(MainMenuTest, PlayStartsTheRunOnceByATapOrByEnter) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Enter" : "a tap");
        LoadGame();
        CountStarts();
        StepSeconds(0.5);
        ASSERT_TRUE(Menu().IsPanelActive);
        EXPECT_FALSE(GameManager::Instance().IsGameStarted);
        if (byKey) {
            Script().Press(When::Now(), Key::Enter);
            StepFrames(3);
        } else {
            Press(Menu()._playButton.Get());
        }
        EXPECT_TRUE(GameManager::Instance().IsGameStarted);
        EXPECT_FALSE(Menu().IsPanelActive);
        // Once only: later presses start nothing.
        Press(Menu()._playButton.Get());
        Script().Press(When::Now(), Key::Enter);
        StepSeconds(1.0);
        EXPECT_EQ(_starts, 1);
    }
}

TEST_F(MainMenuTest, WithoutAPressTheMenuWaitsAndTapsElsewhereStartNothing) {
    LoadGame();
    CountStarts();
    Script().Tap(When::Now(10), {540, 1100}).Press(When::Now(20), Key::Left);
    StepSeconds(3.0);
    EXPECT_TRUE(Menu().IsPanelActive);
    EXPECT_EQ(_starts, 0);
    auto* runner = Find<game::MainCharacterController>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->CurrentMoveSpeed(), 0.0f);
}

// Play with consumables in stock leaves the start to the consumable offer, which the game scene
// always has: the run starts once, without a consumable, when the offer's wait runs out.
TEST_F(MainMenuTest, OwnedConsumablesAreLeftToTheOfferWhichStartsTheRunAfterItsWait) {
    LoadGame(1);
    CountStarts();
    std::vector<size_t> offers;
    const auto offer = game::PowerUpManager::OnShowConsumableButtons.Subscribe(
        [&offers](const std::vector<game::EConsumables>& list) { offers.push_back(list.size()); });
    StepSeconds(0.5);
    Press(Menu()._playButton.Get());
    EXPECT_EQ(offers.size(), 1u);
    EXPECT_EQ(_starts, 0);
    game::PowerUpManager::OnShowConsumableButtons.Unsubscribe(offer);
    StepSeconds(4.0);
    EXPECT_EQ(_starts, 1);
    EXPECT_EQ(game::PowerUpManager::Instance().EActiveConsumable(), game::EConsumables::None);
}

TEST_F(MainMenuTest, TheWelcomeRewardIsPaidOnceAndStartsTheFirstRun) {
    LoadGame(0, /*welcomed=*/false);
    CountStarts();
    StepSeconds(0.5);
    game::UIPanel* welcome = Menu()._welcomeUIPanel.Get();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->IsPanelActive);
    EXPECT_FALSE(Menu().IsPanelActive);
    Press(Menu()._claimWelcomeButton.Get());
    Press(Menu()._claimWelcomeButton.Get());  // a second press while it fades pays nothing
    StepSeconds(0.3);
    EXPECT_EQ(_starts, 1);
    EXPECT_EQ(GameManager::Instance().GetPlayerData().Coins, 500);
    const auto stored = game::LocalDataManager::Instance().GetData<game::PlayerData>("PlayerData");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Coins, 500);
    EXPECT_TRUE(stored->IsWelcomeScreenShown);

    // The next load of the game scene with that record greets no more.
    Eng().Scenes().LoadScene(scenes::kGameSceneIndex);
    StepSeconds(0.5);
    EXPECT_FALSE(Menu()._welcomeUIPanel->IsPanelActive);
    EXPECT_TRUE(Menu().IsPanelActive);
    EXPECT_EQ(GameManager::Instance().GetPlayerData().Coins, 500);
}

// Each button opens its screen of the games service over the menu, signing the player in first;
// closed, it leaves the menu as it was, the run not started.
TEST_F(MainMenuTest, TheLeaderboardAndAchievementButtonsOpenTheServicesScreens) {
    engine::LocalGamesService& games = AddGames();
    LoadGame();
    CountStarts();
    StepSeconds(0.5);
    struct Case {
        const char* what;
        engine::Button* button;
        engine::LocalGamesService::Screen screen;
        const char* title;
    };
    const Case cases[] = {
        {"leaderboard", Menu()._leaderboardButton.Get(), engine::LocalGamesService::Screen::Leaderboards, scenes::kLeaderboardName},
        {"achievements", Menu()._achievementsButton.Get(), engine::LocalGamesService::Screen::Achievements, "Achievements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(c.button);
        StepSeconds(0.5);
        EXPECT_EQ(games.OpenScreen(), c.screen);
        ASSERT_TRUE(_overlay->IsShown());
        EXPECT_EQ(_overlay->TitleText(), c.title);
        Press(_overlay->CloseButton());
        EXPECT_FALSE(_overlay->IsShown());
        EXPECT_TRUE(Menu().IsPanelActive);
    }
    EXPECT_EQ(_starts, 0);
}

// The welcome claim unlocks "Welcome" once the achievement progress is loaded (at a sign-in);
// before any sign-in it sends nothing.
TEST_F(MainMenuTest, TheWelcomeClaimUnlocksItsAchievementOnlyAfterASignIn) {
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "before any sign-in");
        Restart();
        Eng().Input().SetScreenSize(1080, 1920);
        scenes::RegisterGameScenes(Eng());
        engine::LocalGamesService& games = AddGames();
        if (signedIn) {
            game::GPlayLoginHelper::Instance().SignInRequest({}, false);
            StepSeconds(0.5);
            game::GPlayManager::Instance().LoadAchievementProgression();
        }
        LoadGame(0, /*welcomed=*/false);
        StepSeconds(0.5);
        Press(Menu()._claimWelcomeButton.Get());
        StepSeconds(0.5);
        const auto rows = games.Achievements();
        const auto welcome = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.name == "Welcome aboard"; });
        ASSERT_NE(welcome, rows.end());
        EXPECT_EQ(welcome->unlocked, signedIn);
    }
}

TEST_F(MainMenuTest, AReplaySkipsTheMenuAndStartsTheRunAFrameOrSoLater) {
    LoadGame();
    StepSeconds(0.5);
    GameManager::Instance().IsReloadGame = true;
    Eng().Scenes().LoadScene(scenes::kGameSceneIndex);
    CountStarts();
    StepFrames(2);  // the load, then the new menu's first frame
    EXPECT_FALSE(GameManager::Instance().IsReloadGame);
    EXPECT_EQ(_starts, 0);
    StepSeconds(0.15);
    EXPECT_EQ(_starts, 1);
    EXPECT_FALSE(Menu().IsPanelActive);
}

}  // namespace
}  // namespace scenes_look_tests
