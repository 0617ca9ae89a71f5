// Starting a run from the game scene and the run's figures in the HUD: every way a player taps
// or presses starts the run, once; with consumables owned the offer starts it; and the HUD
// follows the run manager's distance and coins.

#include "engine/input/Key.h"
#include "engine/input/ScriptedInput.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/screens/InGameUI.h"
#include "scenes/RunStarter.h"
#include "tests/scenes/LookFixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <vector>

namespace scenes_look_tests {
namespace {

using engine::Key;
using game::GameManager;
using scenes::RunStarter;
using When = engine::ScriptedInput::When;

class RunStartTest : public LookFixture {
protected:
    void TearDown() override {
        if (startListener_) GameManager::OnGameStart.Unsubscribe(startListener_);
        LookFixture::TearDown();
    }

    // Counts the run's starts from now on.
    void CountStarts() {
        startListener_ = GameManager::OnGameStart.Subscribe([this] { ++starts_; });
    }

    RunStarter& Starter() {
        auto* starter = Find<RunStarter>();
        EXPECT_NE(starter, nullptr);
        return *starter;
    }

    int starts_ = 0;
    engine::SubscriptionId startListener_ = 0;
};

struct InputCase {
    const char* what;
    std::function<void(engine::ScriptedInput&)> press;
};

TEST_F(RunStartTest, EveryKindOfTapOrPressStartsTheRunOnce) {
    const std::vector<InputCase> cases = {
        {"a tap", [](engine::ScriptedInput& s) { s.Tap(When::Now(), {540, 600}); }},
        {"a click",
         [](engine::ScriptedInput& s) {
             s.MouseButtonEvent(When::Now(), engine::MouseButton::Left, true, {300, 300})
                 .MouseButtonEvent(When::Now(1), engine::MouseButton::Left, false, {300, 300});
         }},
        {"Space", [](engine::ScriptedInput& s) { s.Press(When::Now(), Key::Space); }},
        {"Enter", [](engine::ScriptedInput& s) { s.Press(When::Now(), Key::Enter); }},
        {"a swipe key", [](engine::ScriptedInput& s) { s.Press(When::Now(), Key::Left); }},
        {"a WASD key", [](engine::ScriptedInput& s) { s.Press(When::Now(), Key::W); }},
        {"gamepad A",
         [](engine::ScriptedInput& s) {
             s.GamepadButtonEvent(When::Now(), engine::GamepadButton::A, true)
                 .GamepadButtonEvent(When::Now(1), engine::GamepadButton::A, false);
         }},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoadGame();
        CountStarts();
        StepSeconds(0.5);
        ASSERT_TRUE(Starter().IsShown());
        EXPECT_FALSE(GameManager::Instance().IsGameStarted);
        EXPECT_GT(Starter().Opacity(), 0.0f);

        c.press(Script());
        StepFrames(3);
        EXPECT_TRUE(GameManager::Instance().IsGameStarted);
        EXPECT_TRUE(Starter().HasStarted());
        EXPECT_FALSE(Starter().IsShown());
        // Once only: later taps and presses start nothing.
        Script().Tap(When::Now(), {540, 600}).Press(When::Now(5), Key::Space);
        StepSeconds(1.0);
        EXPECT_EQ(starts_, 1);
        EXPECT_EQ(Starter().Opacity(), 0.0f);
        GameManager::OnGameStart.Unsubscribe(startListener_);
        startListener_ = 0;
        starts_ = 0;
    }
}

TEST_F(RunStartTest, WithoutATapTheMenuWaits) {
    LoadGame();
    CountStarts();
    StepSeconds(3.0);
    EXPECT_TRUE(Starter().IsShown());
    EXPECT_EQ(starts_, 0);
    auto* runner = Find<game::MainCharacterController>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->CurrentMoveSpeed(), 0.0f);
}

TEST_F(RunStartTest, OwnedConsumablesLeaveTheStartToTheOfferWhichStartsItOnce) {
    LoadGame(1);
    CountStarts();
    Script().Tap(When::Now(), {540, 600});
    StepFrames(3);
    EXPECT_EQ(starts_, 0) << "the offer is up";
    EXPECT_TRUE(Starter().HasStarted());
    StepSeconds(3.5);  // the strip's slide and its wait
    EXPECT_EQ(starts_, 1);
    EXPECT_TRUE(GameManager::Instance().IsGameStarted);
    StepSeconds(3.0);
    EXPECT_EQ(starts_, 1);
}

TEST_F(RunStartTest, ARunStartedElsewhereHidesThePrompt) {
    LoadGame();
    CountStarts();
    GameManager::Instance().CheckStartGame();
    StepFrames(1);
    EXPECT_FALSE(Starter().IsShown());
    EXPECT_FALSE(Starter().HasStarted());
    Script().Tap(When::Now(), {540, 600});
    StepFrames(3);
    EXPECT_EQ(starts_, 1);
}

TEST_F(RunStartTest, TheHudFollowsTheDistanceAndTheCoins) {
    LoadGame();
    auto* hud = Find<game::InGameUI>();
    ASSERT_NE(hud, nullptr);
    const engine::TextLabel& distanceText = *hud->_runDistanceText.Get();
    const engine::TextLabel& coinsText = *hud->_coinCountText.Get();
    EXPECT_EQ(distanceText.Text(), "0 m");
    EXPECT_EQ(coinsText.Text(), "0");

    Script().Press(When::Now(), Key::Space);
    StepFrames(3);
    ASSERT_TRUE(GameManager::Instance().IsGameStarted);
    StepSeconds(3.0);  // the camera's start, then running
    const int distance = GameManager::Instance().RunDistance();
    EXPECT_GT(distance, 5);
    EXPECT_EQ(distanceText.Text(), fmt::format("{} m", distance));

    GameManager::Instance().CoinCollected(1);
    GameManager::Instance().CoinCollected(2);
    EXPECT_EQ(coinsText.Text(), fmt::format("{}", GameManager::Instance().CoinsCollected()));
    GameManager::Instance().UpdateRunDistance(1234);
    EXPECT_EQ(distanceText.Text(), "1234 m");
}

}  // namespace
}  // namespace scenes_look_tests
