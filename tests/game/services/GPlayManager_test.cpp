// The achievement progression: built fresh or read at sign-in, kept safe from a pause before any
// sign-in, advanced threshold by threshold with one step sent for each, and the welcome unlock.

#include "engine/platform/Prefs.h"
#include "game/services/GPlayLoginHelper.h"
#include "game/services/GPlayManager.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace services_tests {
namespace {

using game::AchievementData;
using game::GPlayManager;

// Tests choose separately whether to sign in to the service (`SignIn`) and whether to load the
// progression (`LoadAchievementProgression`), because the manager's behaviour depends on both.
class GPlayManagerTest : public ServicesFixture {
protected:
    // Sets up the singleton's tables, which have to be in place before the progression is loaded,
    // since a fresh list is built from them. It leaves any loaded progression alone.
    GPlayManager& Manager(std::vector<int> distanceThresholds = {1000}) {
        GPlayManager& m = GPlayManager::Instance();
        m._leaderboardID = "board";
        m._achievementIds = {{"Welcome", "a_welcome"}, {"Distance", "a_distance"}};
        // "Distance" stands in both tables and "CollectCoins" in this one alone. The fresh list
        // must therefore join the two without repeating a name, giving three entries.
        m._achievementCompletionDetails = {{"Distance", std::move(distanceThresholds)}, {"CollectCoins", {100}}};
        return m;
    }
    // Signed in to the service, so that what the manager sends arrives.
    void SignIn() {
        AddGames("silent=success");
        // The order matters: tests read `Achievements()` by position, with a_welcome at 0 and
        // a_distance at 1. The ids and "board" must match those set in `Manager`.
        games->Define({{"a_welcome", "Welcome aboard", 0}, {"a_distance", "Long-distance runner", 3}}, "board", "Best runs");
        game::GPlayLoginHelper::Instance().SignInRequest({}, false);
        // Longer than the service's 0.1 s answer delay, so the account is in place before a test
        // sends anything.
        StepSeconds(0.5);
        ASSERT_TRUE(games->LastSignedInAccount());
    }
    int DistanceSteps() const { return games->Achievements()[1].steps; }
};

TEST_F(GPlayManagerTest, TheFirstSignInBuildsAFreshList) {
    GPlayManager& m = Manager();
    // Unset is not the same as empty: until a load there is no list at all, and saving and
    // progress reports depend on that difference.
    EXPECT_FALSE(m.Progression());
    m.LoadAchievementProgression();
    ASSERT_TRUE(m.Progression());
    EXPECT_EQ(*m.Progression(), (std::vector<AchievementData>{{0, 0, "Welcome"}, {0, 0, "Distance"}, {0, 0, "CollectCoins"}}));
    m.SaveAchievementProgression();
    // The whole text is compared, so field names, field order and entry order all belong to the
    // stored format.
    EXPECT_EQ(engine::Prefs::GetString("AchieveProgress"),
              R"([{"Value":0,"IncrementLevel":0,"Name":"Welcome"},{"Value":0,"IncrementLevel":0,"Name":"Distance"},)"
              R"({"Value":0,"IncrementLevel":0,"Name":"CollectCoins"}])");
}

TEST_F(GPlayManagerTest, APauseBeforeAnySignInKeepsTheStoredProgress) {
    const std::string stored = R"([{"Value":700,"IncrementLevel":0,"Name":"Distance"}])";
    engine::Prefs::SetString("AchieveProgress", stored);
    GPlayManager& m = Manager();
    // Nothing has been loaded yet, so this pause must not save. Writing a missing or fresh list
    // here would wipe the 700 that the load below still has to find.
    m.OnAppPause(true);
    EXPECT_EQ(engine::Prefs::GetString("AchieveProgress"), stored);
    m.LoadAchievementProgression();
    EXPECT_EQ(m.Progression()->at(0).Value, 700);
}

TEST_F(GPlayManagerTest, AnUnreadableStoredListIsKeptAsideAndAFreshOneStarted) {
    // This is valid JSON, but `Value` holds text where a number belongs, so it is the reading of
    // the entry that fails and not the parsing.
    const std::string unreadable = R"([{"Value":"many","Name":"Distance"}])";
    engine::Prefs::SetString("AchieveProgress", unreadable);
    GPlayManager& m = Manager();
    m.LoadAchievementProgression();
    EXPECT_TRUE(Logs().Contains("Stored achievement progress unreadable, kept under AchieveProgress.rejected; starting a fresh list"));
    EXPECT_EQ(m.Progression()->size(), 3u);
    // The fresh list stored over it loses nothing.
    m.OnAppPause(true);
    // A list exists now, so the pause does save, unlike a pause before any load. The old text has
    // to be under the second key by then, or this save would destroy it.
    EXPECT_NE(engine::Prefs::GetString("AchieveProgress"), unreadable);
    EXPECT_EQ(engine::Prefs::GetString("AchieveProgress.rejected"), unreadable);
}

// `level` is the index of the next threshold to reach, `value` the stored total and `added` the
// progress reported. The last three fields are the state afterwards and the steps the service
// received.
struct ProgressCase {
    const char* name;
    std::vector<int> thresholds;
    int level, value, added;
    int expectedValue, expectedLevel, stepsSent;
};

class ProgressTest : public GPlayManagerTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, EachThresholdReachedSendsOneStepAndMovesTheLevelOn) {
    const ProgressCase& c = GetParam();
    SignIn();
    // Stored before the load, which is what brings the starting value and level into the manager.
    engine::Prefs::SetString("AchieveProgress", GPlayManager::ProgressionToJson({{c.value, c.level, "Distance"}}));
    GPlayManager& m = Manager(c.thresholds);
    m.LoadAchievementProgression();
    m.CheckAchievementComplete("Distance", c.added);
    EXPECT_TRUE(Logs().Contains("Checking achievements"));
    // The stored list holds "Distance" alone, so it is entry 0 here, not 1 as in a fresh list.
    const AchievementData& entry = m.Progression()->at(0);
    EXPECT_EQ(entry.Value, c.expectedValue);
    EXPECT_EQ(entry.IncrementLevel, c.expectedLevel);
    EXPECT_EQ(DistanceSteps(), c.stepsSent);
}

// Reaching a threshold exactly counts: 1000 + 0 meets 1000. In TwoAtOnce 0 + 600 passes 100 and
// 500 but not 1000, giving level 2 and two steps. In NextOneAfterAnEarlierStep 300 + 250 = 550 is
// compared from level 1 onwards, so 100 is not sent again and 500 gives one step. In AllDone level
// 1 is past the last index, so the value still grows to 5100 but nothing is sent.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ProgressTest,
    ::testing::Values(ProgressCase{"Reached", {1000}, 0, 600, 500, 1100, 1, 1},
                      ProgressCase{"NotReached", {1000}, 0, 600, 300, 900, 0, 0},
                      ProgressCase{"AlreadyMetWithNothingAdded", {1000}, 0, 1000, 0, 1000, 1, 1},
                      ProgressCase{"TwoAtOnce", {100, 500, 1000}, 0, 0, 600, 600, 2, 2},
                      ProgressCase{"NextOneAfterAnEarlierStep", {100, 500, 1000}, 1, 300, 250, 550, 2, 1},
                      ProgressCase{"AllDone", {1000}, 1, 5000, 100, 5100, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a loaded list both calls have to leave before their log lines, and they must not create
// a list as a side effect.
TEST_F(GPlayManagerTest, ProgressReportedBeforeAnySignInChangesNothing) {
    GPlayManager& m = Manager();
    m.CheckAchievementComplete("Distance", 5000);
    m.UnlockAchievement("Welcome");
    EXPECT_FALSE(m.Progression());
    EXPECT_FALSE(Logs().Contains("Checking achievements"));
    EXPECT_FALSE(Logs().Contains("Unlocks Achievement"));
}

// Loading the list is enough for this report; no games service is added.
TEST_F(GPlayManagerTest, AnUnknownAchievementIsReported) {
    GPlayManager& m = Manager();
    m.LoadAchievementProgression();
    m.CheckAchievementComplete("Flying", 1);
    EXPECT_TRUE(Logs().Contains("Achievement Flying does not exist"));
}

TEST_F(GPlayManagerTest, TheWelcomeIsUnlockedOnlyWhileItsValueIsZero) {
    SignIn();
    GPlayManager& m = Manager();
    engine::Prefs::SetString("AchieveProgress", GPlayManager::ProgressionToJson({{3, 0, "Welcome"}}));
    m.LoadAchievementProgression();
    m.UnlockAchievement("Welcome");
    EXPECT_FALSE(games->Achievements()[0].unlocked);
    engine::Prefs::SetString("AchieveProgress", GPlayManager::ProgressionToJson({{0, 0, "Welcome"}}));
    // Loading again replaces the list in memory with the stored one, which is how the same manager
    // goes from a value of 3 to 0 and the unlock becomes possible.
    m.LoadAchievementProgression();
    m.UnlockAchievement("Welcome");
    EXPECT_TRUE(games->Achievements()[0].unlocked);
    EXPECT_TRUE(Logs().Contains("Unlocks Achievement -> a_welcome"));
}

TEST_F(GPlayManagerTest, ARunScoreReachesTheLeaderboard) {
    SignIn();
    // No progression is loaded here: posting a score needs the sign-in and the leaderboard id, not
    // the achievement list.
    Manager().PostScoreToLeaderboard(2560);
    EXPECT_EQ(games->TopScores(), std::vector<int64_t>{2560});
    EXPECT_TRUE(Logs().Contains("Leaderboard Submit -> board, value: 2560"));
}

}  // namespace
}  // namespace services_tests
