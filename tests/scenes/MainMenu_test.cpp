// The main menu over the game scene: its play button starts the run once (a tap on it, or Enter
// on its selection), owned consumables are left to the consumable offer when one listens, the
// welcome reward is paid once and starts the first run, a replay skips the menu, and the run's
// figures show in the corner.

#include "engine/input/Key.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/ui/screens/MainMenuUI.h"
#include "tests/scenes/LookFixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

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

    int _starts = 0;
    engine::SubscriptionId _startListener = 0;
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
