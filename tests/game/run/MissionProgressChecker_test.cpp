// The run's mission counting: each open mission hears its own event, counts by its rule, and
// completes once when its goal is reached; a new announcement of the set restarts from 0.

#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/time/WallClock.h"
#include "game/progression/MissionManager.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/run/MissionProgressChecker.h"
#include "tests/support/ChannelLog.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using game::EMissionType;
using game::GameManager;
using game::MissionEvents;
using game::MissionProgressChecker;
using testing_support::ChannelLog;

// Drives the checker through the static event channels alone, with no real run behind them. The
// scene holds only a checker and a mission manager, and the manager's mission set comes from the
// stored preferences that SetUp writes, so every target and list position below is fixed by the
// fixture.
class MissionProgressCheckerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::WallClock::Set(1'800'000'000);
        // The reset time lies 100 seconds after the clock set above, so the stored set is still
        // current when the manager starts.
        game::MissionProgressionData r;
        r.NextResetTime = game::ResetTimeText(1'800'000'100);
        r.FinalRewardType = game::EConsumables::ExtraLife;
        r.FinalRewardCount = 1;
        // Order matters: completions are reported by list position, so Distance is 0, Jump 1 and
        // so on up to UseConsumables at 6.
        for (auto [type, target] : std::initializer_list<std::pair<EMissionType, float>>{
                 {EMissionType::Distance, 100}, {EMissionType::Jump, 2}, {EMissionType::Slide, 2}, {EMissionType::Stumble, 1},
                 {EMissionType::CollectCoins, 50}, {EMissionType::CollectPowerUps, 2}, {EMissionType::UseConsumables, 1}}) {
            r.CurrentActiveMissionList.push_back({type, target, 10});
        }
        // Both check lists run parallel to the mission list, so their length of 7 must change
        // along with the number of missions above.
        r.MissionCompletionCheckList.assign(7, false);
        r.RewardClaimedCheckList.assign(7, false);
        engine::Prefs::SetString(game::MissionManager::kPrefsKey, ToJsonText(r));
        // The checker is created before the manager so that it is already there when the manager
        // announces the set; the preferences must be written before both.
        _checker = &engine::SceneObject::Create("Checker").AddComponent<MissionProgressChecker>();
        engine::SceneObject::Create("MissionManager").AddComponent<game::MissionManager>();
        StepFrames(1);
    }
    void TearDown() override {
        // The clock is set through a static call, so a time left in place would carry over into
        // later tests.
        engine::WallClock::Release();
        EngineFixture::TearDown();
    }

    MissionProgressChecker* _checker = nullptr;
};

TEST_F(MissionProgressCheckerTest, EachTypeCountsByItsRuleAndCompletesOnceAtItsTarget) {
    ChannelLog<int, int> completed(MissionEvents::OnMissionCompleted);
    auto& runner = game::MainCharacterController::CharacterEvent;

    runner.OnSlide.Raise(false);  // a slide's end does not count
    runner.OnSlide.Raise(true);
    // A false first argument must not count here: the target is 1, so a single counted stumble
    // would already complete the mission.
    runner.OnStumble.Raise(false, 1);
    runner.OnActivatePowerUp.Raise(false, game::EPowerUpType::Magnet);
    runner.OnActivatePowerUp.Raise(true, game::EPowerUpType::Magnet);
    GameManager::OnUpdateRunDistance.Raise(60);
    GameManager::OnCoinCollected.Raise(48);
    runner.OnJump.Raise();
    EXPECT_EQ(completed.Count(), 0u);
    EXPECT_EQ(_checker->Progress(EMissionType::Distance), 60);
    EXPECT_EQ(_checker->Progress(EMissionType::Slide), 1);

    runner.OnJump.Raise();                     // 2 of 2
    // 51 passes the goal without ever equalling it, so completion has to test for at least 50, not
    // for exactly 50.
    GameManager::OnCoinCollected.Raise(51);    // a double coin lifts 49 past 50
    runner.OnStumble.Raise(true, -1);
    GameManager::OnUpdateRunDistance.Raise(100);
    // A different power-up type from the first one still brings the same mission to 2 of 2.
    runner.OnActivatePowerUp.Raise(true, game::EPowerUpType::Scooter);
    runner.OnSlide.Raise(true);
    for (int i = 0; i < 5; ++i) runner.OnJump.Raise();  // heard no more
    // An assertion that stops the test, because the lines below index calls 0 to 5.
    ASSERT_EQ(completed.Count(), 6u);
    const std::vector<int> ids = {std::get<0>(completed.calls[0]), std::get<0>(completed.calls[1]), std::get<0>(completed.calls[2]),
                                  std::get<0>(completed.calls[3]), std::get<0>(completed.calls[4]), std::get<0>(completed.calls[5])};
    // The order in which goals were reached: jump, coins, stumble, distance, power-ups, slide.
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 3, 0, 5, 2}));
    EXPECT_EQ(std::get<1>(completed.calls[5]), 6);
    EXPECT_FALSE(_checker->IsCounting(EMissionType::Jump));
    // Nothing counts consumables: that mission stays open.
    EXPECT_FALSE(game::MissionManager::Instance().Progress().MissionCompletionCheckList[6]);
}

TEST_F(MissionProgressCheckerTest, ANewAnnouncementRestartsTheOpenMissionsFromZero) {
    auto& runner = game::MainCharacterController::CharacterEvent;
    runner.OnSlide.Raise(true);
    runner.OnJump.Raise();
    runner.OnJump.Raise();  // the jump mission completes
    game::MissionManager& manager = game::MissionManager::Instance();
    // Losing and regaining focus makes the manager announce its set again. The slide count of 1
    // drops to 0, while the finished jump mission is not reopened.
    manager.OnAppFocus(false);
    manager.OnAppFocus(true);
    EXPECT_EQ(_checker->Progress(EMissionType::Slide), 0);
    EXPECT_FALSE(_checker->IsCounting(EMissionType::Jump));
    EXPECT_TRUE(_checker->IsCounting(EMissionType::Slide));
}

TEST_F(MissionProgressCheckerTest, DisablingDropsEverySubscription) {
    _checker->SetEnabled(false);
    // These checks need the checker to be the sole listener on each channel; another subscribing
    // component in the fixture would make them fail.
    EXPECT_FALSE(game::MainCharacterController::CharacterEvent.OnJump.HasListeners());
    EXPECT_FALSE(GameManager::OnUpdateRunDistance.HasListeners());
    EXPECT_FALSE(MissionEvents::OnUpdateMissions.HasListeners());
}

}  // namespace
