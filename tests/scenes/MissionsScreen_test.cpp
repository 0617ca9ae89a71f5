// The missions screen in the game scene: its texts ("2/3", "CLAIM"/"CLAIMED", the reset timer),
// the rows' buttons for each state, guarded presses, the skip offer without an advert, hearing
// the manager after being disabled and enabled again, and the completed banner's queue in real
// time.

#include "engine/input/ScriptedInput.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/MissionManager.h"
#include "game/run/GameManager.h"
#include "game/ui/screens/MainMenuUI.h"
#include "game/ui/screens/MissionCompletedPopUp.h"
#include "game/ui/screens/MissionUIBlock.h"
#include "game/ui/screens/MissionUIPanel.h"
#include "game/ui/screens/SkipMissionUIPanel.h"
#include "game/ui/screens/UINoAdsPanel.h"
#include "tests/scenes/LookFixture.h"

#include <gtest/gtest.h>

namespace scenes_look_tests {
namespace {

using game::EMissionType;
using game::MissionUIPanel;
using When = engine::ScriptedInput::When;

// Seconds, the fixed time the screen counts from. Reset times are stored relative to it, so the
// countdown texts come out the same on every run.
constexpr int64_t kNow = 1'800'000'000;

// Each test first calls LoadWith, which stores the missions and loads the scene; Screen, Open and
// Press work only on that loaded scene. Wall clock time and stepped game time are separate here:
// stepping frames leaves the wall clock where it was set.
class MissionsScreenTest : public LookFixture {
protected:
    void SetUp() override {
        LookFixture::SetUp();
        engine::WallClock::Set(kNow);
    }
    void TearDown() override {
        // The clock is set through static calls, so it has to be released or the fixed time would
        // carry over into later tests.
        engine::WallClock::Release();
        LookFixture::TearDown();
    }

    // The game scene with a stored set of three missions: completed and claimed as given.
    void LoadWith(std::vector<bool> completed, std::vector<bool> claimed, int64_t resetIn = 3725) {
        game::MissionProgressionData r;
        // The stored value is a moment, not a duration. The default 3725 is 3600 + 2 * 60 + 5,
        // which the screen shows as "1h 02min 05sec".
        r.NextResetTime = game::ResetTimeText(kNow + resetIn);
        r.FinalRewardType = game::EConsumables::ExtraLife;
        r.FinalRewardCount = 1;
        // Each entry holds the type, the amount to reach and the reward in coins. A mission is
        // known by its position, so the two check lists below need an entry for each of the three.
        r.CurrentActiveMissionList = {{EMissionType::Jump, 20, 50}, {EMissionType::Distance, 2.5f, 60}, {EMissionType::UseConsumables, 1, 70}};
        r.MissionCompletionCheckList = std::move(completed);
        r.RewardClaimedCheckList = std::move(claimed);
        // Stored before LoadGame, so that the mission manager finds this set when the scene comes
        // up.
        engine::Prefs::SetString(game::MissionManager::kPrefsKey, ToJsonText(r));
        LoadGame();
        StepSeconds(0.5);
    }
    MissionUIPanel& Screen() { return *Find<MissionUIPanel>(); }
    void Open() {
        Find<game::MainMenuUI>()->OnClickMissions();
        StepSeconds(0.5);
    }
    void Press(engine::Button* button) {
        // In a helper, ASSERT_NE leaves only Press; the calling test goes on after the failure.
        ASSERT_NE(button, nullptr);
        // A real tap at the button's centre, not a call to its handler, so the button must be on
        // screen and uncovered to receive it.
        Script().Tap(When::Now(), engine::LayoutRect::Of(button->Owner()).ScreenCenter());
        StepFrames(3);
    }
    // Looks at the button's own flag and not at its parents, so it also works on a screen that has
    // not been opened. An unset reference counts as not shown.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->Owner().ActiveSelf(); }
    static std::string Caption(const engine::Ref<engine::Button>& b) {
        return b->Owner().GetComponentInChildren<engine::TextLabel>(true)->Text();
    }
};

TEST(MissionTexts, DescriptionsAndTimesReadAsTheScreenShowsThem) {
    EXPECT_EQ(MissionUIPanel::GetMissionDescription({EMissionType::Jump, 20, 0}), "Jump 20 times in one run");
    EXPECT_EQ(MissionUIPanel::GetMissionDescription({EMissionType::Distance, 2.5f, 0}), "Reach 2.5 m in one run");
    EXPECT_EQ(MissionUIPanel::GetMissionDescription({EMissionType::CollectPowerUps, 3, 0}), "Collect 3 power ups in one run");
    EXPECT_EQ(MissionUIPanel::GetMissionDescription({EMissionType::UseConsumables, 1, 0}), "");
    // Larger units appear only once they are reached, and the leading hour is not padded: 125 is 2
    // * 60 + 5, while 3725 leaves those same 125 seconds after one hour. Times already past read
    // as zero.
    const std::pair<int64_t, const char*> times[] = {{5, "05sec"},         {0, "00sec"},           {-7, "00sec"},
                                                     {125, "02min 05sec"}, {3599, "59min 59sec"}, {3725, "1h 02min 05sec"},
                                                     {36000, "10h 00min 00sec"}};
    for (const auto& [t, text] : times) EXPECT_EQ(MissionUIPanel::TimeText(t), text) << t;
}

TEST_F(MissionsScreenTest, TwoOfThreeCompletedAndOneClaimedShowTheirButtonsAndACountOfTwo) {
    LoadWith({true, true, false}, {true, false, false});
    Open();
    MissionUIPanel& screen = Screen();
    ASSERT_EQ(screen.Rows().size(), 3u);
    const auto& rows = screen.Rows();
    // Row 0 is completed and claimed, row 1 is completed but unpaid, and row 2 is still open, so
    // each shows a different button.
    EXPECT_TRUE(Shown(rows[0]->ClaimedButton));
    EXPECT_FALSE(Shown(rows[0]->ClaimButton));
    EXPECT_TRUE(Shown(rows[1]->ClaimButton));
    EXPECT_FALSE(Shown(rows[1]->SkipButton));
    EXPECT_TRUE(Shown(rows[2]->SkipButton));
    EXPECT_FALSE(Shown(rows[2]->ClaimButton));
    // Completed missions are counted, not claimed ones, which would give "1/3".
    EXPECT_EQ(screen._missionCompletedCountText->Text(), "2/3");
    EXPECT_EQ(Caption(screen._megaClaimButton.Button), "CLAIM");
    // The final reward waits for all three completions; with two it reads "CLAIM" but cannot be
    // pressed.
    EXPECT_FALSE(screen._megaClaimButton.Button->Interactable());
    EXPECT_EQ(rows[1]->MissionInfoText->Text(), "Reach 2.5 m in one run");
    EXPECT_EQ(screen._megaClaimButton.RewardCountText->Text(), "+1");
    // Opening started the countdown: a second later, a second less.
    EXPECT_EQ(screen._timerText->Text(), "Resets in - 1h 02min 05sec");
    // The remaining time comes from the wall clock, but the label is rewritten only as frames run,
    // so both have to move on: 3725 - 1 = 3724.
    engine::WallClock::Advance(1);
    StepSeconds(1.0);
    EXPECT_EQ(screen._timerText->Text(), "Resets in - 1h 02min 04sec");
}

TEST_F(MissionsScreenTest, AClaimPressPaysOnceAndTheFinalRewardEndsClaimed) {
    LoadWith({true, true, true}, {true, true, false});
    Open();
    MissionUIPanel& screen = Screen();
    const int64_t coins = game::GameManager::Instance().GetPlayerData().Coins;
    Press(screen.Rows()[2]->ClaimButton.Get());
    // Calls the handler directly, because the row's claim button has given way to the claimed one.
    // A second payment would show as 140 coins more instead of 70.
    screen.OnClickClaimReward(2);  // a second press reaches nothing more
    EXPECT_EQ(game::GameManager::Instance().GetPlayerData().Coins, coins + 70);
    EXPECT_TRUE(Shown(screen.Rows()[2]->ClaimedButton));
    ASSERT_TRUE(screen._megaClaimButton.Button->Interactable());
    Press(screen._megaClaimButton.Button.Get());
    EXPECT_EQ(Caption(screen._megaClaimButton.Button), "CLAIMED");
    EXPECT_FALSE(screen._megaClaimButton.Button->Interactable());
    EXPECT_TRUE(game::MissionManager::Instance().Progress().IsFinalRewardClaimed);
}

TEST_F(MissionsScreenTest, SkippingWithoutAnAdvertShowsTheMessageAndGivesTheSkipButtonsBack) {
    LoadWith({false, false, false}, {false, false, false});
    Open();
    MissionUIPanel& screen = Screen();
    Press(screen.Rows()[2]->SkipButton.Get());
    // The skip button is locked while the offer is open, so the check after the message proves
    // that it was released again.
    EXPECT_FALSE(screen.Rows()[2]->SkipButton->Interactable());
    game::SkipMissionUIPanel& offer = *screen._skipMissionAdPanel.Get();
    EXPECT_EQ(offer.MissionID(), 2);
    StepSeconds(0.5);
    Press(offer._watchAdButton.Get());
    StepSeconds(0.5);
    EXPECT_TRUE(offer._noAdsPanel->IsShown());
    EXPECT_TRUE(screen.Rows()[2]->SkipButton->Interactable());
    EXPECT_FALSE(game::MissionManager::Instance().Progress().MissionCompletionCheckList[2]);
}

TEST_F(MissionsScreenTest, AHiddenOrReenabledScreenStillHearsCompletionsAndQueuesItsBanners) {
    LoadWith({false, false, false}, {false, false, false});
    MissionUIPanel& screen = Screen();
    // Switched off and on before anything completes: the events below reach the screen only if its
    // subscriptions outlive this.
    screen.Owner().SetActive(false);
    screen.Owner().SetActive(true);
    game::MissionCompletedPopUp& banner = *screen._missionCompletedPopUp.Get();
    engine::Time::SetTimeScale(0);  // paused: the banner runs in real time
    game::MissionManager& manager = game::MissionManager::Instance();
    // Completion goes by mission type here and by position in the two skips. No frame runs in
    // between, so the screen has to follow the events at once.
    manager.SetMissionComplete(EMissionType::Jump);
    manager.MissionSkipped(1);
    manager.MissionSkipped(2);
    EXPECT_TRUE(Shown(screen.Rows()[0]->ClaimButton));
    EXPECT_EQ(screen._missionCompletedCountText->Text(), "3/3");
    EXPECT_TRUE(screen._megaClaimButton.Button->Interactable());
    // Three banners were asked for; the first left the queue to be shown, so two wait.
    EXPECT_EQ(banner.Queued(), 2u);
    // The count is the one from the moment of that completion, although the screen already reads
    // "3/3".
    EXPECT_EQ(banner._infoText->Text(), "Mission Completed : 1/3\nJump 20 times in one run");
    // 210 frames are 3.5 s, enough for the first banner to finish and the second to leave the
    // queue.
    StepFrames(60 * 7 / 2);  // 3.2 s shown, the slide out and its settling (60 frames a second)
    EXPECT_EQ(banner.Queued(), 1u);
    // 450 frames are 7.5 s, which covers the remaining two banners at 3.5 s each.
    StepFrames(60 * 15 / 2);
    EXPECT_FALSE(banner.IsShowing());
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace scenes_look_tests
