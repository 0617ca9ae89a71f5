// Starting a run from the game scene and the run's figures in the HUD: every way a player taps
// or presses starts the run, once; with consumables owned the offer starts it; and the HUD
// follows the run manager's distance and coins.

#include "engine/core/SceneObject.h"
#include "engine/input/Key.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutRect.h"
#include "game/ui/framework/UIPopupBox.h"
#include "scenes/AdOverlay.h"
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

#include <algorithm>
#include <functional>
#include <vector>

namespace scenes_look_tests {
namespace {

using engine::Key;
using game::GameManager;
using scenes::RunStarter;
using When = engine::ScriptedInput::When;

// Tests load the scene, call CountStarts, schedule input and then step frames, since scripted
// input acts only while frames run. starts_ counts the start events themselves, which shows a
// double start that the run manager's flag would hide.
class RunStartTest : public LookFixture {
protected:
    void TearDown() override {
        // The event is static and the listener captures this fixture, so a subscription left
        // behind would call into a destroyed object. An id of 0 means that nothing is subscribed.
        if (startListener_) GameManager::OnGameStart.Unsubscribe(startListener_);
        LookFixture::TearDown();
    }

    // Counts the run's starts from now on.
    void CountStarts() {
        // Overwrites the stored id, so an earlier subscription must be removed before this is
        // called again.
        startListener_ = GameManager::OnGameStart.Subscribe([this] { ++starts_; });
    }

    RunStarter& Starter() {
        auto* starter = Find<RunStarter>();
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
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
             // Press and release are scheduled as separate moments, so that the click has a down
             // and an up to be seen.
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
    // The scene is loaded anew for each case, because a run that has started cannot show whether
    // the next input starts one.
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoadGame();
        CountStarts();
        StepSeconds(0.5);
        ASSERT_TRUE(Starter().IsShown());
        EXPECT_FALSE(GameManager::Instance().IsGameStarted);
        // IsShown alone would also hold for a prompt that is still fully transparent.
        EXPECT_GT(Starter().Opacity(), 0.0f);

        c.press(Script());
        StepFrames(3);
        EXPECT_TRUE(GameManager::Instance().IsGameStarted);
        EXPECT_TRUE(Starter().HasStarted());
        EXPECT_FALSE(Starter().IsShown());
        // Once only: later taps and presses start nothing.
        Script().Tap(When::Now(), {540, 600}).Press(When::Now(5), Key::Space);
        // Long enough for the extra tap and the delayed Space to arrive, and for the prompt to
        // fade out completely.
        StepSeconds(1.0);
        EXPECT_EQ(starts_, 1);
        EXPECT_EQ(Starter().Opacity(), 0.0f);
        // Without this the next case would add a second listener and count each start twice. The
        // zeroed id also tells TearDown that there is nothing left to remove.
        GameManager::OnGameStart.Unsubscribe(startListener_);
        startListener_ = 0;
        starts_ = 0;
    }
}

// Where a press lands on the interface, it is the interface's: a tap or a click on the store
// button, on an advert's close button, or anywhere on a pop-up box (its frame as much as its
// buttons) starts no run; the prompt stays and the next tap on the open view starts the run.
TEST_F(RunStartTest, APressThatLandsOnTheInterfaceStartsNoRun) {
    enum class How { Tap, Click, Space };
    // The aim is a function because the interface it points at exists only after the loop has
    // loaded the scene. It may step frames itself while it puts that interface up.
    struct PressCase {
        const char* what;
        How how;
        // Puts the interface up and says where to press on it.
        std::function<engine::Vec2()> aim;
    };
    // Lays the canvas out first, so that the corners of something just created are up to date.
    // Corners 0 and 2 lie opposite each other: (100, 200) and (300, 260) give (200, 230).
    auto centreOf = [](engine::SceneObject& o) {
        engine::CanvasSystem::Layout();
        const auto& corners = engine::LayoutRect::Of(o).ScreenCorners();
        return (corners[0] + corners[2]) * 0.5f;
    };
    auto storeButton = [this, centreOf] { return centreOf(*Object("StoreButton")); };
    auto advertClose = [this, centreOf] {
        // Two cases need the network, so one that is already registered with the engine is used
        // again instead of adding another.
        auto* existing = Eng().GetSubsystem<engine::LocalAdNetwork>();
        auto& network = existing ? *existing : Eng().AddSubsystem<engine::LocalAdNetwork>(engine::LocalAdNetworkOptions{});
        const engine::AdUnit units[] = {engine::AdUnit::Interstitial};
        network.Init("key", units);
        auto& overlay = engine::SceneObject::Create("Overlays").AddComponent<scenes::AdOverlay>();
        // Initialising, loading and showing follow in this order, with time stepped in between so
        // that each request can finish before the next relies on it.
        StepSeconds(1);
        network.LoadInterstitial();
        StepSeconds(1);
        network.ShowInterstitial("Menu");
        StepFrames(1);
        // If no advert came up, the press would land on the open view and start the run, which
        // would look like a fault of the starter.
        EXPECT_TRUE(overlay.IsAdvertShown());
        return centreOf(overlay.CloseButton()->Owner());
    };
    // The argument is how long the box has been fading in before the press: 0.05 s catches it half
    // transparent, 0.5 s after it has settled.
    auto popUp = [this](double seconds) {
        EXPECT_TRUE(game::UIPopupBox::SetDataOk("Saved.", nullptr, game::EPanelSize::MediumPortrait, false,
                                                game::UIType::NormalView));
        StepSeconds(seconds);
        game::UIPopupBox& box = *game::UIPopupBox::Instance();
        // Above the text, on the frame.
        const auto& corners = box.ContainerPanel->ScreenCorners();
        // Centred across the box and 30 below its upper edge. The larger y is taken as the top, so
        // the order of the corners does not matter: 700 and 1100 give 1070.
        return engine::Vec2{(corners[0].x + corners[2].x) * 0.5f, std::max(corners[0].y, corners[2].y) - 30};
    };
    const std::vector<PressCase> cases = {
        {"a tap on the store button", How::Tap, storeButton},
        {"a click on the store button", How::Click, storeButton},
        {"a tap on an advert's close button", How::Tap, advertClose},
        {"Space while an advert is up", How::Space, advertClose},
        {"a tap on a pop-up box's frame", How::Tap, [popUp] { return popUp(0.5); }},
        {"a tap on a pop-up box as it fades in", How::Tap, [popUp] { return popUp(0.05); }},
        {"Space while a pop-up box is up", How::Space, [popUp] { return popUp(0.5); }},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoadGame();
        CountStarts();
        StepSeconds(0.5);
        // Runs for the Space cases too, which ignore the point but need the interface to be up.
        const engine::Vec2 at = c.aim();
        switch (c.how) {
        case How::Tap: Script().Tap(When::Now(), at); break;
        case How::Click:
            Script().MouseButtonEvent(When::Now(), engine::MouseButton::Left, true, at)
                .MouseButtonEvent(When::Now(1), engine::MouseButton::Left, false, at);
            break;
        case How::Space: Script().Press(When::Now(), Key::Space); break;
        }
        StepFrames(3);
        EXPECT_EQ(starts_, 0);
        EXPECT_TRUE(Starter().IsShown());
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
    // The world must stand still behind the prompt, not merely hold back the start event.
    EXPECT_EQ(runner->CurrentMoveSpeed(), 0.0f);
}

TEST_F(RunStartTest, OwnedConsumablesLeaveTheStartToTheOfferWhichStartsItOnce) {
    // The argument gives the player consumables to offer, which puts the offer between the tap and
    // the run.
    LoadGame(1);
    CountStarts();
    Script().Tap(When::Now(), {540, 600});
    StepFrames(3);
    EXPECT_EQ(starts_, 0) << "the offer is up";
    // HasStarted means that the starter has done its part, not that a run is under way: here it is
    // true while no start has been counted.
    EXPECT_TRUE(Starter().HasStarted());
    StepSeconds(3.5);  // the strip's slide and its wait
    EXPECT_EQ(starts_, 1);
    EXPECT_TRUE(GameManager::Instance().IsGameStarted);
    // Waits on to show that neither the offer nor the starter raises the start a second time.
    StepSeconds(3.0);
    EXPECT_EQ(starts_, 1);
}

TEST_F(RunStartTest, ARunStartedElsewhereHidesThePrompt) {
    LoadGame();
    CountStarts();
    GameManager::Instance().CheckStartGame();
    StepFrames(1);
    EXPECT_FALSE(Starter().IsShown());
    // The prompt went away because the run began, not because of a tap, so the starter does not
    // claim the start as its own.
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
    // Makes sure that the comparison below is not met by a label still standing at its initial "0
    // m".
    EXPECT_GT(distance, 5);
    EXPECT_EQ(distanceText.Text(), fmt::format("{} m", distance));

    // The expected text comes from the manager's own total, so the check does not depend on what
    // the argument is worth in coins.
    GameManager::Instance().CoinCollected(1);
    GameManager::Instance().CoinCollected(2);
    EXPECT_EQ(coinsText.Text(), fmt::format("{}", GameManager::Instance().CoinsCollected()));
    // No frame is stepped before the check: the label has to change with the call itself.
    GameManager::Instance().UpdateRunDistance(1234);
    EXPECT_EQ(distanceText.Text(), "1234 m");
}

}  // namespace
}  // namespace scenes_look_tests
