// Scores and the leaderboard screen: dropped while the service is not ready, and a screen request
// that signs in first, gives up when sign-in fails, and times out when sign-in never answers.

#include "game/services/GPlayLeaderboardHelper.h"
#include "game/services/GPlayLoginHelper.h"
#include "game/services/GPlayScreenRoutine.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace services_tests {
namespace {

using engine::LocalGamesService;
using game::GPlayLeaderboardHelper;

// Covers score submission and the leaderboard screen against a local games service whose sign-in
// answers are scripted by the string given to AddGames. A score sent with nobody signed in is
// dropped, while a screen request starts a sign-in and waits for its answer. The parameterised
// cases play out the three ways that wait can end; the last test signs in beforehand, so no wait
// is needed.
class GPlayLeaderboardHelperTest : public ServicesFixture {};

TEST_F(GPlayLeaderboardHelperTest, ScoresAreDroppedWhileNoPlayerIsSignedIn) {
    AddGames("silent=required");
    GPlayLeaderboardHelper::Instance().SubmitLeaderboardData("board", 100);
    EXPECT_EQ(Logs().Count("GMS api not available..."), 1);
    // The score is not kept by the service either, so the board stays empty.
    EXPECT_TRUE(games->TopScores("board").empty());
}

// One ending of the wait: the scripted sign-in answers, how long to step before looking, whether
// the screen must be open by then, and a log line that ending must leave.
struct ScreenCase {
    const char* name;
    const char* outcomes;
    double seconds;
    bool shown;
    const char* log;
};

// Adds the parameter to the shared fixture in a class of its own, so the plain tests on the base
// need none.
class LeaderboardScreenTest : public GPlayLeaderboardHelperTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LeaderboardScreenTest, TheScreenSignsInFirstWhenNeeded) {
    const ScreenCase& c = GetParam();
    AddGames(c.outcomes);
    GPlayLeaderboardHelper::Instance().ShowDefaultLeaderboardUI();
    // Checked before time moves: the request is logged within the call itself.
    EXPECT_TRUE(Logs().Contains("GPlay not signed in. Requesting sign in..."));
    StepSeconds(c.seconds);
    // Compares two truth values, so the same line also checks that the screen stays closed when
    // sign-in fails or never answers.
    EXPECT_EQ(games->OpenScreen() == LocalGamesService::Screen::Leaderboards, c.shown);
    EXPECT_EQ(Logs().Contains("Showing Default Leaderboard UI"), c.shown);
    EXPECT_TRUE(Logs().Contains(c.log)) << c.log;
}

// The case that never answers steps one second past the helper's own limit and so follows that
// constant if it changes; the other two answer within a second.
INSTANTIATE_TEST_SUITE_P(
    Screens, LeaderboardScreenTest,
    ::testing::Values(ScreenCase{"SignsIn", "silent=required,interactive=success", 1, true, "SignIn Succeeded [interactive]"},
                      ScreenCase{"SignInCancelled", "silent=required,interactive=canceled", 1, false,
                                 "SignIn failed [interactive]"},
                      ScreenCase{"SignInNeverAnswers", "silent=required,interactive=never", game::kSignInTimeOutSeconds + 1,
                                 false, "GPlay sign-in did not answer; the screen is not shown"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GPlayLeaderboardHelperTest, ASignedInPlayerSeesTheScreenAtOnce) {
    AddGames("silent=success");
    game::GPlayLoginHelper::Instance().SignInRequest({}, false);
    StepSeconds(0.5);
    // Drops the log lines of the sign-in above, so that the later check for a sign-in request
    // concerns the screen call alone.
    Logs().Clear();
    GPlayLeaderboardHelper::Instance().SubmitLeaderboardData("board", 1200, "Best runs");
    EXPECT_TRUE(Logs().Contains("Leaderboard Submit -> Best runs, value: 1200"));
    GPlayLeaderboardHelper::Instance().ShowDefaultLeaderboardUI();
    StepSeconds(0.5);
    EXPECT_FALSE(Logs().Contains("Requesting sign in"));
    EXPECT_EQ(games->OpenScreen(), LocalGamesService::Screen::Leaderboards);
}

}  // namespace
}  // namespace services_tests
