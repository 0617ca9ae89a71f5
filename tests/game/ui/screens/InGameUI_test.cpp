/*
 * Feeds the in-game display by raising the static events of the run and power-up managers and
 * reads back its texts, icons and timer fill. No run is played: the events are the only input, and
 * the fixture's small set of labels and list entries is the only output. Timer checks step the
 * clock between events.
 */
#include "game/ui/screens/InGameUI.h"

#include "engine/time/Time.h"
#include "tests/game/ui/screens/ScreensFixture.h"

#include <gtest/gtest.h>

namespace screens_tests {
namespace {

using game::EConsumables;
using game::EPowerUpType;
using game::GameManager;
using game::PowerUpManager;

class InGameUITest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        engine::SceneObject& root = engine::CreateUiObject("Hud", _canvas);
        // The root stays inactive until the labels and both lists are filled, so the display comes
        // alive with its references in place. The icons are switched off first as well, so that a
        // visible icon is the result of an event.
        root.SetActive(false);
        _hud = &root.AddComponent<game::InGameUI>();
        _hud->_runDistanceText = &Label(root);
        _hud->_coinCountText = &Label(root);
        engine::SceneObject& magnet = engine::CreateUiObject("Magnet", &root);
        _hud->_activePowerUpList.push_back({EPowerUpType::Magnet, &magnet, &magnet.AddComponent<engine::UiImage>()});
        engine::SceneObject& headStart = engine::CreateUiObject("HeadStart", &root);
        _hud->_activeConsumableList.push_back({EConsumables::HeadStart, &headStart, {}});
        magnet.SetActive(false);
        headStart.SetActive(false);
        root.SetActive(true);
    }

    // The magnet is the only power-up entry, hence index 0.
    float MagnetFill() const { return _hud->_activePowerUpList[0].FillImage->FillAmount(); }
    bool MagnetShown() const { return _hud->_activePowerUpList[0].Transform->ActiveSelf(); }

    game::InGameUI* _hud = nullptr;
};

TEST_F(InGameUITest, TheFiguresReadAsTheRunManagerReportsThem) {
    struct Case {
        int distance, coins;
        const char* distanceText;
        const char* coinsText;
    };
    const Case cases[] = {{0, 0, "0 m", "0"}, {250, 17, "250 m", "17"}, {123456, 9999, "123456 m", "9999"}};
    for (const Case& c : cases) {
        GameManager::OnUpdateRunDistance.Raise(c.distance);
        GameManager::OnCoinCollected.Raise(c.coins);
        EXPECT_EQ(_hud->_runDistanceText->Text(), c.distanceText);
        EXPECT_EQ(_hud->_coinCountText->Text(), c.coinsText);
    }
}

TEST_F(InGameUITest, APowerUpsTimerDrainsInGameTimeAndRestartsWhenTakenAgain) {
    PowerUpManager::OnActivatePowerUp.Raise(EPowerUpType::Magnet, 10);
    StepFrames(1);
    EXPECT_TRUE(MagnetShown());
    StepSeconds(5);
    // Five of ten seconds are left, so the fill is 0.5; the tolerance of 0.02 allows 0.2 s of
    // stepping error at this duration.
    EXPECT_NEAR(MagnetFill(), 0.5f, 0.02f);

    engine::Time::SetTimeScale(0);  // paused
    // At 60 frames a second this is two seconds of real time, which would bring the fill down to
    // 0.3 if the timer ignored the time scale.
    StepFrames(120);
    EXPECT_NEAR(MagnetFill(), 0.5f, 0.02f);
    engine::Time::SetTimeScale(1);
    StepSeconds(2.5);
    // 7.5 of the 10 s have now passed in game time, leaving 2.5 / 10 = 0.25.
    EXPECT_NEAR(MagnetFill(), 0.25f, 0.02f);

    // Taken again while still running: the fill starts over with the new duration, so one second
    // later it is 3 / 4 = 0.75 and owes nothing to the old timer.
    PowerUpManager::OnActivatePowerUp.Raise(EPowerUpType::Magnet, 4);
    StepSeconds(1);
    EXPECT_NEAR(MagnetFill(), 0.75f, 0.02f) << "the new duration, from a full fill";
    // Three seconds are left on the timer, so it is the event that hides the icon, and it does so
    // at once.
    PowerUpManager::OnDeactivatePowerUp.Raise(EPowerUpType::Magnet);
    EXPECT_FALSE(MagnetShown());
}

TEST_F(InGameUITest, AConsumablesIconShowsFromTheChoiceUntilItTakesEffect) {
    engine::SceneObject& icon = *_hud->_activeConsumableList[0].Transform.Get();
    PowerUpManager::OnActivateConsumable.Raise(EConsumables::HeadStart);
    EXPECT_TRUE(icon.ActiveSelf());
    PowerUpManager::OnStartConsumableEffect.Raise(EConsumables::HeadStart);
    EXPECT_FALSE(icon.ActiveSelf());
    PowerUpManager::OnActivateConsumable.Raise(EConsumables::ScoreDouble);  // no entry: nothing
    EXPECT_FALSE(icon.ActiveSelf());
}

}  // namespace
}  // namespace screens_tests
