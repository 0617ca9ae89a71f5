// The mission manager: drawing a set, the reset schedule and its carry, the countdown, reading a
// stored record (and what it does with one it cannot read), completion, skips and guarded claims.

#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "game/progression/MissionManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "tests/support/ChannelLog.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::EConsumables;
using game::EMissionType;
using game::MissionEvents;
using game::MissionManager;
using game::MissionProgressionData;
using testing_support::ChannelLog;

// Drives a mission manager through simulated frames against a wall clock held at a fixed second,
// so that reset times come out as exact numbers. Most tests follow one path: write a record to the
// preferences, start the manager, which reads it in its first frame, then act on it and look at
// its progress, the events raised and the text stored again. Event logs are opened before the step
// whose events they should catch. Static state such as the clock and the time scale is put back
// afterwards.
constexpr int64_t kNow = 1'800'000'000;
// Has to equal the reset time set in Catalogue(): 0 h, 1 min, 40 s is 100 s.
constexpr int64_t kPeriod = 100;

class MissionManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Pinned after the base set-up and before a manager exists, because the first frame
        // already compares the stored reset time with this clock.
        engine::WallClock::Set(kNow);
    }
    void TearDown() override {
        // The clock is static, so it is let go here; left pinned, it would carry this time into
        // later tests.
        engine::WallClock::Release();
        EngineFixture::TearDown();
    }

    // The built-in missions with a short period, which keeps the carry sums easy to follow.
    static game::MissionCatalogue Catalogue() {
        game::MissionCatalogue c = game::MissionCatalogue::Defaults();
        c.ResetTime = {0, 1, 40};  // 100 s
        return c;
    }

    // A manager on the catalogue, started (it reads the store in its first frame).
    MissionManager& Start(const game::MissionCatalogue& catalogue = Catalogue()) {
        auto& m = engine::SceneObject::Create("MissionManager").AddComponent<MissionManager>();
        // The catalogue has to be in place before the frame is stepped, as a new set may be drawn
        // from it in that frame.
        m.SetCatalogue(catalogue);
        StepFrames(1);
        return m;
    }

    // A stored record of three open missions whose reset time is `resetAt`.
    static MissionProgressionData Record(std::string resetAt) {
        MissionProgressionData r;
        r.NextResetTime = std::move(resetAt);
        r.FinalRewardType = EConsumables::HeadStart;
        r.FinalRewardCount = 2;
        // The position in this list is the mission id used by skips, claims and completion events:
        // Jump is 0, Slide 1 and UseConsumables 2.
        r.CurrentActiveMissionList = {{EMissionType::Jump, 20, 50}, {EMissionType::Slide, 10, 60}, {EMissionType::UseConsumables, 1, 70}};
        r.MissionCompletionCheckList = {false, false, false};
        r.RewardClaimedCheckList = {false, false, false};
        return r;
    }
    // Writes straight to the preferences, past the manager, so it must run before Start() to have
    // an effect on what is read.
    static void Store(const MissionProgressionData& r) { engine::Prefs::SetString(MissionManager::kPrefsKey, ToJsonText(r)); }
    // Parses what the preferences hold now, which can differ from the manager's progress until
    // that has been saved.
    static MissionProgressionData Stored() {
        MissionProgressionData r;
        EXPECT_TRUE(FromJsonText(engine::Prefs::GetString(MissionManager::kPrefsKey), r));
        return r;
    }
};

TEST_F(MissionManagerTest, ResetCarryKeepsTheRhythmForFivePeriodsAndNeverResetsTwice) {
    struct Case {
        int64_t overdue, carry;
    };
    // Below five periods the carry is the remainder: 250 s overdue is two periods and 50 s. From
    // 500 s on it is 0, so the schedule starts afresh. 499 and 500 pin that edge.
    const Case cases[] = {{0, 0}, {30, 30}, {99, 99}, {100, 0}, {250, 50}, {300, 0}, {499, 99}, {500, 0}, {10'000, 0}};
    for (const Case& c : cases) EXPECT_EQ(MissionManager::ResetCarry(c.overdue, kPeriod), c.carry) << "d = " << c.overdue;
}

TEST_F(MissionManagerTest, AStoredSetPastItsResetIsReplacedOnTheOldRhythm) {
    struct Case {
        int64_t overdue, nextResetIn;
    };
    // The next reset lies one period ahead less the carry: 30 s overdue gives 100 - 30 = 70, and
    // 250 s gives 100 - 50 = 50. Exactly one period or five overdue both give a full 100.
    for (const Case& c : {Case{30, 70}, Case{250, 50}, Case{500, 100}, Case{100, 100}}) {
        Store(Record(game::ResetTimeText(kNow - c.overdue)));
        // Opened before Start(), since the announcement comes during the manager's first frame.
        ChannelLog<const MissionProgressionData&> announced(MissionEvents::OnUpdateMissions);
        MissionManager& m = Start();
        EXPECT_EQ(m.GetMissionTimeLeft(), c.nextResetIn) << "d = " << c.overdue;
        EXPECT_EQ(announced.Count(), 1u);
        // The empty reset time plays no part here; the helper is called for its list of missions.
        EXPECT_NE(m.Progress().CurrentActiveMissionList, Record("").CurrentActiveMissionList);
        // A later check does not reset again.
        EXPECT_FALSE(m.CheckMissionReset(false));
        // Each round needs a manager that starts from the store, so this one goes before the next
        // record is written.
        engine::DestroyImmediate(&m.Owner());
        StepFrames(1);
    }
}

TEST_F(MissionManagerTest, FirstStartDrawsASetOfDistinctTypesOnePeriodAheadWithoutACountdown) {
    ChannelLog<const MissionProgressionData&> announced(MissionEvents::OnUpdateMissions);
    // Watches from before the start, so that a tick sent during the first frame would be counted
    // too.
    ChannelLog<int64_t> timer(MissionEvents::OnUpdateResetTimer);
    MissionManager& m = Start();
    ASSERT_EQ(announced.Count(), 1u);
    const MissionProgressionData& r = m.Progress();
    ASSERT_EQ(r.CurrentActiveMissionList.size(), 3u);
    // Three entries in the list and three in the set together mean that no type was drawn twice.
    std::set<EMissionType> types;
    for (const auto& mission : r.CurrentActiveMissionList) types.insert(mission.MissionType);
    EXPECT_EQ(types.size(), 3u);
    EXPECT_EQ(r.MissionCompletionCheckList, std::vector<bool>(3, false));
    EXPECT_EQ(r.RewardClaimedCheckList, std::vector<bool>(3, false));
    EXPECT_NE(r.FinalRewardType, EConsumables::None);
    EXPECT_GT(r.FinalRewardCount, 0);
    EXPECT_EQ(m.GetMissionTimeLeft(), kPeriod);
    // Starting the manager does not start the countdown; in the countdown test below it takes
    // CheckMissionReset(true).
    StepSeconds(3);
    EXPECT_EQ(timer.Count(), 0u);
}

TEST_F(MissionManagerTest, NoMoreMissionsAreDrawnThanTheCatalogueHasTypes) {
    game::MissionCatalogue c = Catalogue();
    // Three missions but two types, so a set can hold two at most without repeating a type.
    c.Missions = {{EMissionType::Jump, 10, 1}, {EMissionType::Jump, 20, 2}, {EMissionType::Slide, 5, 3}};
    MissionManager& m = Start(c);
    // One draw could avoid the repeated type by luck, so the draw is repeated. The size is
    // asserted first because both entries are then indexed.
    for (int draw = 0; draw < 20; ++draw) {
        m.SelectNewMissionList();
        const auto& list = m.Progress().CurrentActiveMissionList;
        ASSERT_EQ(list.size(), 2u);
        EXPECT_NE(list[0].MissionType, list[1].MissionType);
        EXPECT_EQ(m.Progress().MissionCompletionCheckList.size(), 2u);
    }
}

TEST_F(MissionManagerTest, AnUnreadableRecordOrResetTimeIsKeptAsideAndAFreshSetDrawn) {
    // The first text is no JSON and the second lacks most fields although its reset time is
    // readable. The last two are complete records whose reset time alone cannot be read, which is
    // enough to reject them.
    const std::string cases[] = {
        "not json",
        R"({"NextResetTime": "1800000100", "FinalRewardType": 1})",
        ToJsonText(Record("12/25/2026 10:00:00")),  // a culture's date text
        ToJsonText(Record("")),
    };
    for (const std::string& text : cases) {
        engine::Prefs::SetString(MissionManager::kPrefsKey, text);
        // Frees the slot for rejected records, so that each text lands under the first key. Were
        // it still taken, the text would go under a numbered key, as the end of this test shows.
        engine::Prefs::DeleteKey(MissionManager::RejectedKey());
        Logs().Clear();
        MissionManager& m = Start();
        EXPECT_TRUE(Logs().Contains("kept under MissionProgress.rejected, drawing a new set of missions")) << text;
        // Kept before the new set can be stored over it.
        EXPECT_EQ(engine::Prefs::GetString(MissionManager::RejectedKey()), text);
        EXPECT_EQ(m.Progress().CurrentActiveMissionList.size(), 3u) << text;
        EXPECT_EQ(m.GetMissionTimeLeft(), kPeriod) << text;
        // Copied now because the progress belongs to the manager, which is destroyed on the next
        // line.
        const std::string drawn = ToJsonText(m.Progress());
        engine::DestroyImmediate(&m.Owner());  // the scene goes: the new set is stored
        StepFrames(1);
        EXPECT_EQ(engine::Prefs::GetString(MissionManager::kPrefsKey), drawn);
    }

    // A later rejection is kept beside the record kept first, which stays.
    engine::Prefs::SetString(MissionManager::kPrefsKey, "also not json");
    Logs().Clear();
    Start();
    EXPECT_TRUE(Logs().Contains("kept under MissionProgress.rejected.2, drawing a new set of missions"));
    // The loop's last text still holds the first slot, so the newer one had to go under the key
    // with the ".2" suffix.
    EXPECT_EQ(engine::Prefs::GetString(MissionManager::RejectedKey()), cases[3]);
    EXPECT_EQ(engine::Prefs::GetString(MissionManager::RejectedKey() + ".2"), "also not json");
}

TEST_F(MissionManagerTest, AReadableRecordIsKeptAndAnnounced) {
    Store(Record(game::ResetTimeText(kNow + 40)));
    ChannelLog<const MissionProgressionData&> announced(MissionEvents::OnUpdateMissions);
    MissionManager& m = Start();
    // Compares the whole record, so reading must not alter a mission, a flag or the reset time.
    EXPECT_EQ(m.Progress(), Record(game::ResetTimeText(kNow + 40)));
    EXPECT_EQ(announced.Count(), 1u);
    EXPECT_EQ(m.GetMissionTimeLeft(), 40);
}

TEST_F(MissionManagerTest, TheCountdownTicksInRealTimeAndResetsAtZero) {
    Store(Record(game::ResetTimeText(kNow + 2)));
    MissionManager& m = Start();
    ChannelLog<int64_t> timer(MissionEvents::OnUpdateResetTimer);
    ChannelLog<const MissionProgressionData&> announced(MissionEvents::OnUpdateMissions);
    // False means that nothing was due. The same call starts the countdown and sends the 2 seconds
    // left at once, without waiting for a tick.
    EXPECT_FALSE(m.CheckMissionReset(true));
    ASSERT_EQ(timer.Count(), 1u);
    EXPECT_EQ(std::get<0>(timer.calls[0]), 2);
    engine::Time::SetTimeScale(0);  // paused: the countdown runs on
    for (int s = 0; s < 2; ++s) {
        // The pinned clock does not follow the stepped frames, so it is moved by hand first; the
        // frames then give the tick a chance to read the new time.
        engine::WallClock::Advance(1);
        StepFrames(61);
    }
    // The calls so far carry 2, 1 and 0.
    ASSERT_EQ(timer.Count(), 3u);
    EXPECT_EQ(std::get<0>(timer.calls[2]), 0);
    // At zero a new set is drawn at once, and a second later the new period's time is told.
    engine::WallClock::Advance(1);
    StepFrames(61);
    EXPECT_EQ(announced.Count(), 1u);
    ASSERT_GE(timer.Count(), 4u);
    // The reset at kNow + 2 put the next one at kNow + 102. The clock now stands at kNow + 3,
    // which leaves 99.
    EXPECT_EQ(std::get<0>(timer.calls[3]), kPeriod - 1);
    m.HideMissionRequest();
    // Counted after the request is hidden; the 200 frames that follow must add nothing.
    const size_t ticks = timer.Count();
    StepFrames(200);
    EXPECT_EQ(timer.Count(), ticks);
    // The scale is static state, so it returns to normal speed here.
    engine::Time::SetTimeScale(1);
}

TEST_F(MissionManagerTest, CompletionAndSkipsCountAndAnnounceOnce) {
    Store(Record(game::ResetTimeText(kNow + 50)));
    MissionManager& m = Start();
    ChannelLog<int, int> completed(MissionEvents::OnMissionCompleted);
    // Completion goes by type, and a type outside the current set is ignored without an event.
    m.SetMissionComplete(EMissionType::Distance);  // not active
    m.SetMissionComplete(EMissionType::Slide);
    m.SetMissionComplete(EMissionType::Slide);
    // Skips go by position. Entry 1 is Slide, already completed above, and 7 lies outside the list
    // of three, so both are refused.
    EXPECT_FALSE(m.MissionSkipped(1));
    EXPECT_FALSE(m.MissionSkipped(7));
    EXPECT_TRUE(m.MissionSkipped(2));
    ASSERT_EQ(completed.Count(), 2u);
    // Slide at index 1 is the first mission completed and entry 2 the second, which gives (1, 1)
    // and (2, 2). The repeated completion and the refused skips add no call.
    EXPECT_EQ(completed.calls[0], std::make_tuple(1, 1));
    EXPECT_EQ(completed.calls[1], std::make_tuple(2, 2));
    EXPECT_EQ(m.Progress().MissionCompletionCheckList, (std::vector<bool>{false, true, true}));
}

TEST_F(MissionManagerTest, ClaimsAreGuardedAndStoredAtOnce) {
    Store(Record(game::ResetTimeText(kNow + 50)));
    MissionManager& m = Start();
    game::GameManager& run = game::GameManager::Instance();
    // Taken before any claim, so the check below measures just the gain and does not depend on the
    // starting balance.
    const int64_t coins = run.GetPlayerData().Coins;
    ChannelLog<int> claimed(MissionEvents::OnRewardClaimed);

    EXPECT_FALSE(m.ClaimReward(0));  // still open
    EXPECT_FALSE(m.ClaimReward(-1));
    m.SetMissionComplete(EMissionType::Jump);
    EXPECT_TRUE(m.ClaimReward(0));
    EXPECT_TRUE(Stored().RewardClaimedCheckList[0]);  // stored before any save point
    // A second claim of the same mission is refused by its claimed flag; the coins and the event
    // count below confirm that it paid nothing.
    EXPECT_FALSE(m.ClaimReward(0));
    // 50 is the gold of the Jump mission at index 0.
    EXPECT_EQ(run.GetPlayerData().Coins, coins + 50);
    EXPECT_EQ(claimed.Count(), 1u);

    // The frame's end writes it to the file: a kill now keeps the claim.
    StepFrames(1);
    // A second store opened on the same path reads the file itself, where Stored() would see the
    // values held in memory.
    engine::PrefsStore onDisk(engine::Prefs::Current().FilePath());
    MissionProgressionData fromFile;
    ASSERT_TRUE(FromJsonText(onDisk.GetString(MissionManager::kPrefsKey), fromFile));
    EXPECT_TRUE(fromFile.RewardClaimedCheckList[0]);
}

TEST_F(MissionManagerTest, TheFinalRewardIsClaimedOnceWhenAllAreCompletedAndAddsTheConsumables) {
    Store(Record(game::ResetTimeText(kNow + 50)));
    auto& powerUps = engine::SceneObject::Create("PowerUpManager").AddComponent<game::PowerUpManager>();
    game::PlayerData& player = game::GameManager::Instance().GetPlayerData();
    // Hands the loaded player record to the power-up manager, which has to exist by now to hear
    // it. Without this the final reward cannot be paid, as the next test shows.
    game::GameManager::OnPlayerDataLoaded.Raise(player);
    // The player starts with some of these already, so the final check is for a gain of 2.
    const int headStarts = player.ConsumablesCount[EConsumables::HeadStart];
    MissionManager& m = Start();
    ChannelLog<EConsumables, int> reward(MissionEvents::OnFinalRewardClaimed);
    m.MissionSkipped(0);
    m.MissionSkipped(1);
    // Two of three are complete, which is not enough. Skipped missions count as completed ones.
    EXPECT_FALSE(m.ClaimMegaReward());
    m.MissionSkipped(2);
    EXPECT_TRUE(m.ClaimMegaReward());
    EXPECT_FALSE(m.ClaimMegaReward());
    ASSERT_EQ(reward.Count(), 1u);
    EXPECT_EQ(reward.calls[0], std::make_tuple(EConsumables::HeadStart, 2));
    EXPECT_TRUE(Stored().IsFinalRewardClaimed);
    EXPECT_TRUE(powerUps.HasConsumable(EConsumables::HeadStart));
    EXPECT_EQ(player.ConsumablesCount[EConsumables::HeadStart], headStarts + 2);
}

// Without a player record to pay into, the final reward is refused and stays open; once the
// record is loaded the same claim pays.
TEST_F(MissionManagerTest, TheFinalRewardIsNotClaimedWhileItCannotBePaid) {
    Store(Record(game::ResetTimeText(kNow + 50)));
    // The loaded event is deliberately not raised yet, so the manager has no player record to add
    // consumables to.
    auto& powerUps = engine::SceneObject::Create("PowerUpManager").AddComponent<game::PowerUpManager>();
    MissionManager& m = Start();
    for (int id = 0; id < 3; ++id) m.MissionSkipped(id);
    ChannelLog<EConsumables, int> reward(MissionEvents::OnFinalRewardClaimed);
    EXPECT_FALSE(m.ClaimMegaReward());
    EXPECT_TRUE(Logs().Contains("MissionManager: the final reward cannot be paid: the player record is not loaded"));
    EXPECT_EQ(reward.Count(), 0u);
    EXPECT_FALSE(m.Progress().IsFinalRewardClaimed);
    // Saved by hand so that the check reads the state after the refused claim and not the record
    // written at the start.
    m.SaveMissionProgress();
    EXPECT_FALSE(Stored().IsFinalRewardClaimed);

    game::PlayerData& player = game::GameManager::Instance().GetPlayerData();
    game::GameManager::OnPlayerDataLoaded.Raise(player);
    // Read after the record is announced and before the claim, so that the difference is what the
    // claim added.
    const int headStarts = player.ConsumablesCount[EConsumables::HeadStart];
    EXPECT_TRUE(m.ClaimMegaReward());
    EXPECT_TRUE(powerUps.HasConsumable(EConsumables::HeadStart));
    EXPECT_EQ(player.ConsumablesCount[EConsumables::HeadStart], headStarts + 2);
}

TEST_F(MissionManagerTest, LosingFocusStoresAndStopsTheCountdownRegainingItRestartsIt) {
    Store(Record(game::ResetTimeText(kNow + 50)));
    MissionManager& m = Start();
    m.SetMissionComplete(EMissionType::Jump);
    // Opened after the mission is completed and before focus changes, so that both logs hold what
    // the focus calls cause.
    ChannelLog<int64_t> timer(MissionEvents::OnUpdateResetTimer);
    ChannelLog<const MissionProgressionData&> announced(MissionEvents::OnUpdateMissions);
    // Stores at once: the completion made above has to be in the preferences without a further
    // frame.
    m.OnAppFocus(false);
    EXPECT_TRUE(Stored().MissionCompletionCheckList[0]);
    StepSeconds(2);
    EXPECT_EQ(timer.Count(), 0u);
    m.OnAppFocus(true);
    EXPECT_EQ(announced.Count(), 1u);
    ASSERT_EQ(timer.Count(), 1u);
    // The wall clock has stayed at kNow while frames were stepped, so the full 50 seconds are
    // still left.
    EXPECT_EQ(std::get<0>(timer.calls[0]), 50);
}

}  // namespace
