// The end of a run as the game scene shows it: the revive offer's timing (its slide, the
// countdown 5 to 0 in game time, the interstitial and the end at 0), its two buttons, the no-ads
// message, the game-over result's texts, and replay from it into a new run.

#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/LocalDataManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/ui/screens/GameOverPanel.h"
#include "game/ui/screens/ReviveUIPanel.h"
#include "game/ui/screens/UINoAdsPanel.h"
#include "tests/support/ChannelLog.h"
#include "tests/scenes/LookFixture.h"

#include <gtest/gtest.h>

namespace scenes_look_tests {
namespace {

using game::GameManager;
using game::ReviveUIPanel;
using testing_support::ChannelLog;
using When = engine::ScriptedInput::When;

class RunEndScreensTest : public LookFixture {
protected:
    // A run under way with `extraLives` in the stock, its revive offer just asked for.
    void DieInARun(int extraLives) {
        LoadGame();
        StepSeconds(0.5);
        GameManager::Instance().GetPlayerData().ConsumablesCount.Set(game::EConsumables::ExtraLife, extraLives);
        GameManager::Instance().StartGame();
        StepFrames(1);
        GameManager::Instance().CheckGameOver();  // the chaser caught the dead runner
    }
    ReviveUIPanel& Offer() { return *Find<ReviveUIPanel>(); }
    game::GameOverPanel& Result() { return *Find<game::GameOverPanel>(); }
    void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        Script().Tap(When::Now(), engine::LayoutRect::Of(button->Owner()).ScreenCenter());
        StepFrames(3);
    }
    std::string Seconds() { return std::string(Offer()._timerText->Text()); }
};

TEST_F(RunEndScreensTest, TheCountdownRunsFiveToZeroInGameTimeThenEndsTheRunWithAnInterstitial) {
    DieInARun(0);
    ChannelLog<int, int, int> overs(GameManager::OnGameOver);
    EXPECT_TRUE(Offer().IsShown());
    StepSeconds(0.9);
    EXPECT_FALSE(Offer().IsCountingDown()) << "the box is still sliding in";
    StepSeconds(0.1);
    ASSERT_TRUE(Offer().IsCountingDown());
    EXPECT_FALSE(Offer()._useExtraLifeButton->IsInteractable()) << "the stock is empty";
    std::vector<std::string> shown{Seconds()};
    engine::Time::SetTimeScale(0);  // paused: the countdown waits
    StepFrames(120);
    EXPECT_EQ(Seconds(), "5");
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 5; ++i) {
        StepSeconds(1.0);
        shown.push_back(Seconds());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    StepFrames(2);
    EXPECT_TRUE(Logs().Contains(R"("PlacementName":"Level_Complete")"));
    ASSERT_EQ(overs.Count(), 1u);
    EXPECT_TRUE(GameManager::Instance().IsGameOver);
}

TEST_F(RunEndScreensTest, AnExtraLifeAtThreeSecondsLeftRevivesAndNothingEndsTheRun) {
    DieInARun(1);
    ChannelLog<int, int, int> overs(GameManager::OnGameOver);
    ChannelLog<game::EConsumables> effects(game::PowerUpManager::OnStartConsumableEffect);
    StepSeconds(3.0);
    ASSERT_EQ(Seconds(), "3");
    GameManager::Instance().SavePlayerData();  // the store holds the life
    Press(Offer()._useExtraLifeButton.Get());
    Press(Offer()._useExtraLifeButton.Get());  // a second press does nothing
    // Stored at once, not at the end of the revived run: a kill now cannot give the life back.
    const auto stored = game::LocalDataManager::Instance().GetData<game::PlayerData>("PlayerData");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->ConsumablesCount.Get(game::EConsumables::ExtraLife), 0);
    StepSeconds(8.0);
    EXPECT_EQ(overs.Count(), 0u);
    EXPECT_FALSE(Logs().Contains(R"("PlacementName":"Level_Complete")"));
    EXPECT_EQ(effects.Count(), 1u);
    EXPECT_EQ(GameManager::Instance().GetPlayerData().ConsumablesCount.Get(game::EConsumables::ExtraLife), 0);
    EXPECT_FALSE(Offer().IsShown());
}

TEST_F(RunEndScreensTest, WithoutAnAdvertTheWatchButtonEndsTheRunAtOnceAndTheMessageClosesOnOK) {
    DieInARun(0);
    ChannelLog<int, int, int> overs(GameManager::OnGameOver);
    StepSeconds(1.5);
    Press(Offer()._watchAdButton.Get());
    EXPECT_EQ(overs.Count(), 1u);
    game::UINoAdsPanel& message = *Offer()._noAdsPanel.Get();
    StepSeconds(0.5);
    ASSERT_TRUE(message.IsShown());
    Press(message._okButton.Get());
    StepSeconds(0.1);
    EXPECT_TRUE(message.Owner().ActiveSelf()) << "closing for 0.2 s";
    StepSeconds(0.15);
    EXPECT_FALSE(message.Owner().ActiveSelf());
    // The message belongs to the revive offer and asks for the end too: booked once all the same.
    EXPECT_EQ(overs.Count(), 1u);
    StepSeconds(6.0);
    EXPECT_EQ(overs.Count(), 1u);
}

TEST_F(RunEndScreensTest, AnAdvertClosedWithoutPayingEndsTheOfferOnceAsADecline) {
    DieInARun(0);
    ChannelLog<int, int, int> overs(GameManager::OnGameOver);
    StepSeconds(1.5);
    ReviveUIPanel& offer = Offer();
    offer.OnClickWatchAd();
    offer.AdClosedUnpaid();
    offer.AdClosedUnpaid();
    EXPECT_EQ(overs.Count(), 1u);
    StepSeconds(6.0);  // the countdown was stopped: nothing more ends the run
    EXPECT_EQ(overs.Count(), 1u);
    EXPECT_FALSE(Logs().Contains(R"("PlacementName":"Level_Complete")"));
}

TEST_F(RunEndScreensTest, TheResultShowsTheMultiplierAndTheScoreASecondLater) {
    struct Case {
        int distance, coins, multiplier;
        const char* multiplierText;
        const char* score;
    };
    for (const Case& c : {Case{1200, 80, 2, "x 2", "2560"}, Case{1200, 80, 1, "0", "1280"}}) {
        LoadGame();
        StepSeconds(0.5);
        game::GameOverPanel& result = Result();
        GameManager::OnGameOver.Raise(c.distance, c.coins, c.multiplier);
        EXPECT_EQ(result._distanceText->Text(), "1200 m");
        EXPECT_EQ(result._coinsText->Text(), "80");
        EXPECT_EQ(result._comboBonusText->Text(), c.multiplierText);
        EXPECT_EQ(result._totalScoreText->Text(), c.score);
        StepSeconds(0.9);
        EXPECT_FALSE(result.IsPanelActive);
        StepSeconds(0.4);
        EXPECT_TRUE(result.IsPanelActive);
    }
}

TEST_F(RunEndScreensTest, AfterADeathReplayLeadsThroughTheFirstSceneIntoANewRun) {
    DieInARun(0);
    StepSeconds(7.5);  // the countdown ends the run; the result shows a second later
    ASSERT_TRUE(Result().IsPanelActive);
    int starts = 0;
    const auto id = GameManager::OnGameStart.Subscribe([&starts] { ++starts; });
    int loads = 0;
    const auto loadId = engine::SceneManager::SceneLoaded().Subscribe([&loads](engine::Scene&, engine::SceneLoadMode) { ++loads; });
    Result().ReloadGame();
    Result().ReloadGame();  // a second press before the load completes loads nothing more
    for (int i = 0; i < 120 && starts == 0; ++i) StepFrames(1);
    GameManager::OnGameStart.Unsubscribe(id);
    engine::SceneManager::SceneLoaded().Unsubscribe(loadId);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(loads, 2) << "the first scene, then the game scene";
    EXPECT_EQ(engine::SceneManager::Current().ActiveScene()->BuildIndex(), scenes::kGameSceneIndex);
    EXPECT_FALSE(GameManager::Instance().IsGameOver);
}

}  // namespace
}  // namespace scenes_look_tests
