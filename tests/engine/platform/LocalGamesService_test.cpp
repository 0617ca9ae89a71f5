// The local games service: sign-in outcomes as configured, answers in a later frame, and a
// player, leaderboard and achievements that outlive the process and a corrupt file.

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/LocalGamesService.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::GamesStatus;
using engine::LocalGamesService;
using engine::LocalGamesServiceOptions;
using engine::SignInAnswer;

// The data folder outlives Restart, which is how the tests below tell what was saved from what was
// only in memory.
class LocalGamesServiceTest : public testing_support::EngineFixture {
protected:
    // Adds a service to the running engine, which owns it; after Restart a test has to call this
    // again and use the new reference. Apply returns an error text, empty when the outcomes were
    // accepted. The definitions fix the row order the tests rely on: a_distance is row 0 with a
    // total of 3 steps, a_welcome is row 1 with no steps to count.
    LocalGamesService& Make(std::string_view outcomes = "") {
        LocalGamesServiceOptions options;
        options.folder = DataDir() / "GamesService";
        EXPECT_EQ(options.Apply(outcomes), "");
        auto& service = Eng().AddSubsystem<LocalGamesService>(options);
        service.Define({{"a_distance", "Long-distance runner", 3}, {"a_welcome", "Welcome aboard", 0}}, "board", "Best runs");
        return service;
    }
    // Signs in through the interactive sign-in, which succeeds by default.
    void SignIn(LocalGamesService& service) {
        // The answer comes in a later frame, so the account is there only after stepping; the
        // empty callback means that nobody listens for it.
        service.InteractiveSignIn({});
        StepSeconds(0.5);
        ASSERT_TRUE(service.LastSignedInAccount());
    }
};

// One row of the sign-in table. When status is empty the test demands that the callback never ran,
// which is different from an answer that reports a failure.
struct SignInCase {
    const char* name;
    const char* outcomes;
    bool interactive;  // else silent
    std::optional<GamesStatus> status;  // none: never answers
    bool signedIn;
};

class SignInOutcomeTest : public LocalGamesServiceTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInOutcomeTest, TheConfiguredOutcomeAnswersInALaterFrame) {
    const SignInCase& c = GetParam();
    LocalGamesService& service = Make(c.outcomes);
    std::optional<SignInAnswer> answer;
    // The callback keeps a reference to answer and runs during StepSeconds, so answer has to stay
    // in scope until the stepping is done.
    auto record = [&](const SignInAnswer& a) { answer = a; };
    if (c.interactive) service.InteractiveSignIn(record);
    else service.SilentSignIn(record);
    EXPECT_FALSE(answer) << "never inside the call";
    StepSeconds(1);
    if (!c.status) {
        EXPECT_FALSE(answer);
    } else {
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, *c.status);
        EXPECT_EQ(answer->success, c.signedIn);
        // The message is empty exactly on success, so a cancelled or required sign-in has to bring
        // a text too, not just an error.
        EXPECT_EQ(answer->errorMessage.empty(), c.signedIn);
    }
    // An account may exist only after a successful answer; a sign-in that never answers leaves
    // none.
    EXPECT_EQ(service.LastSignedInAccount().has_value(), c.signedIn);
}

// The name of each case becomes the end of its test name, as in
// Outcomes/SignInOutcomeTest.TheConfiguredOutcomeAnswersInALaterFrame/SilentError, so names must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SignInOutcomeTest,
    ::testing::Values(SignInCase{"SilentSuccess", "silent=success", false, GamesStatus::Success, true},
                      SignInCase{"SilentRequired", "silent=required", false, GamesStatus::SignInRequired, false},
                      SignInCase{"SilentError", "silent=error", false, GamesStatus::Error, false},
                      SignInCase{"InteractiveSuccess", "interactive=success", true, GamesStatus::Success, true},
                      SignInCase{"InteractiveCanceled", "interactive=canceled", true, GamesStatus::Canceled, false},
                      SignInCase{"InteractiveError", "interactive=error", true, GamesStatus::Error, false},
                      SignInCase{"InteractiveNever", "interactive=never", true, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a player the calls are ignored. The row for a_distance is still listed, because Define
// created it, but it stays at 0 steps.
TEST_F(LocalGamesServiceTest, ScoresAndAchievementsNeedASignedInPlayer) {
    LocalGamesService& service = Make();
    service.SubmitScore("board", 100, "");
    service.IncrementAchievement("a_distance", 1);
    EXPECT_TRUE(service.TopScores().empty());
    EXPECT_EQ(service.Achievements()[0].steps, 0);
}

TEST_F(LocalGamesServiceTest, TheBoardKeepsTheBestScoresBestFirst) {
    LocalGamesService& service = Make();
    SignIn(service);
    // Scores arrive worst first, from 10 to 150, so each new one belongs at the front and pushes
    // the lowest out once the board is full. Ten places leave 150 down to 60.
    for (int64_t score = 1; score <= 15; ++score) service.SubmitScore("board", score * 10, "");
    const auto& top = service.TopScores();
    ASSERT_EQ(top.size(), LocalGamesService::kTopScores);
    EXPECT_EQ(top.front(), 150);
    EXPECT_EQ(top.back(), 60);
    EXPECT_TRUE(std::is_sorted(top.begin(), top.end(), std::greater<>()));
}

TEST_F(LocalGamesServiceTest, AnIncrementalAchievementUnlocksAtItsTotal) {
    LocalGamesService& service = Make();
    SignIn(service);
    service.IncrementAchievement("a_distance", 2);
    EXPECT_FALSE(service.Achievements()[0].unlocked);
    // The steps stop at the total: 2 + 5 would be 7, but the row shows 3 and unlocks.
    service.IncrementAchievement("a_distance", 5);
    EXPECT_EQ(service.Achievements()[0].steps, 3);
    EXPECT_TRUE(service.Achievements()[0].unlocked);
    service.UnlockAchievement("a_welcome");
    // An id that was never defined gets a row of its own behind the two defined ones, with the id
    // as its name.
    service.IncrementAchievement("undefined", 1);
    const auto rows = service.Achievements();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1].unlocked);
    EXPECT_EQ(rows[2].name, "undefined") << "unknown ids are kept too";
}

TEST_F(LocalGamesServiceTest, ThePlayerBoardAndAchievementsOutliveARestart) {
    {
        LocalGamesService& service = Make();
        SignIn(service);
        service.SubmitScore("board", 2560, "");
        service.IncrementAchievement("a_distance", 1);
        // Changes stay in memory until a frame ends; without this step the restart would lose
        // them.
        StepFrames(1);  // written at the end of the frame
    }
    Restart();
    LocalGamesService& again = Make();
    // Nobody signs in after the restart, so the account, like the score and the steps, must come
    // from the saved files.
    EXPECT_TRUE(again.LastSignedInAccount());
    EXPECT_EQ(again.TopScores(), std::vector<int64_t>{2560});
    EXPECT_EQ(again.Achievements()[0].steps, 1);
}

TEST_F(LocalGamesServiceTest, IdsThatNeedEscapingReadBackWhole) {
    // The explicit length 6 is needed because a plain literal would end at its first NUL. It takes
    // in \x01, n, u, l, the written \0 and the literal's own terminator, so the id ends in two
    // NULs. The last id holds a two-byte UTF-8 letter.
    const std::vector<std::string> ids = {"quote\"d", "back\\slash", "tab\tand\nline", std::string("\x01nul\0", 6), "\xc3\xbcml"};
    {
        LocalGamesService& service = Make();
        SignIn(service);
        for (const std::string& id : ids) {
            // Each id serves both as an achievement and as a board, so its escaping is tested in
            // both places. The values 2 and 7 differ so that a mix-up would show.
            service.IncrementAchievement(id, 2);
            service.SubmitScore(id, 7, "");
        }
        StepFrames(1);
    }
    Restart();
    LocalGamesService& again = Make();
    const auto rows = again.Achievements();
    for (const std::string& id : ids) {
        // Rows are searched by name, which for an undefined id is the id itself; an id changed by
        // escaping would not be found.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.name == id; });
        ASSERT_NE(row, rows.end()) << id;
        EXPECT_EQ(row->steps, 2) << id;
        EXPECT_EQ(again.TopScores(id), std::vector<int64_t>{7}) << id;
    }
}

// The files are deleted on purpose: one that exists again after a frame must have been written in
// that frame.
TEST_F(LocalGamesServiceTest, OnlyWhatChangedIsWrittenAndAWriteInPlayAllocatesNothing) {
    const auto folder = DataDir() / "GamesService";
    LocalGamesService& service = Make();
    SignIn(service);
    service.IncrementAchievement("a_distance", 3);
    service.SubmitScore("board", 500, "");
    StepFrames(1);
    ASSERT_TRUE(engine::Files::Exists(folder / "achievements.json"));
    ASSERT_TRUE(engine::Files::Delete(folder / "achievements.json"));
    ASSERT_TRUE(engine::Files::Delete(folder / "leaderboards.json"));

    // Past its total, the achievement does not change: nothing is written.
    service.IncrementAchievement("a_distance", 1);
    service.UnlockAchievement("a_distance");
    StepFrames(1);
    EXPECT_FALSE(engine::Files::Exists(folder / "achievements.json"));

    // A change writes its own file only.
    service.IncrementAchievement("a_runs", 1);
    StepFrames(1);
    EXPECT_TRUE(engine::Files::Exists(folder / "achievements.json"));
    EXPECT_FALSE(engine::Files::Exists(folder / "leaderboards.json"));

    // A defined achievement's first change, or a known id's next one, and their write allocate
    // nothing.
    const uint64_t before = AllocationCounter::Count();
    service.UnlockAchievement("a_welcome");
    service.IncrementAchievement("a_runs", 1);
    // Called directly instead of through StepFrames, so the count covers this service's write and
    // not the rest of the engine's frame.
    service.OnEndFrame();
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    Restart();
    // a_runs was raised by 1 twice, so 2 shows that the second write, the one counted for
    // allocations, reached the disk.
    EXPECT_EQ(Make().Achievements()[2].steps, 2) << "the write happened";
}

TEST_F(LocalGamesServiceTest, ACorruptFileIsMovedAsideAndStartedAfresh) {
    const auto folder = DataDir() / "GamesService";
    ASSERT_TRUE(engine::Files::CreateFolders(folder));
    // The file must be in place before Make, because the service reads it on the way up. The text
    // breaks off inside the array, so it cannot be parsed.
    ASSERT_TRUE(engine::Files::WriteText(folder / "leaderboards.json", "{\"board\": [1, 2"));
    LocalGamesService& service = Make();
    EXPECT_TRUE(service.TopScores().empty());
    EXPECT_TRUE(Logs().Contains("leaderboards.json unreadable, starting afresh"));
    const auto kept = engine::Files::ReadText(folder / "leaderboards.json.corrupt");
    ASSERT_TRUE(kept);
    // The damaged text is kept unchanged under the new name, so starting afresh does not destroy
    // it.
    EXPECT_EQ(kept.value, "{\"board\": [1, 2");
}

TEST_F(LocalGamesServiceTest, AScreenOpensForASignedInPlayerUntilClosed) {
    LocalGamesService& service = Make();
    // Being optional, this tells an answer of false from no answer at all: the check against false
    // fails if the callback never ran.
    std::optional<bool> opened;
    // Nobody is signed in yet, so the request is answered with false and no screen opens.
    service.ShowLeaderboardsScreen([&](bool shown, std::string_view) { opened = shown; });
    StepSeconds(1);
    EXPECT_EQ(opened, false);
    EXPECT_EQ(service.OpenScreen(), LocalGamesService::Screen::None);
    SignIn(service);
    service.ShowAchievementsScreen([&](bool shown, std::string_view) { opened = shown; });
    StepSeconds(1);
    EXPECT_EQ(opened, true);
    EXPECT_EQ(service.OpenScreen(), LocalGamesService::Screen::Achievements);
    // Closing takes effect at once; no frame is stepped before the check.
    service.CloseScreen();
    EXPECT_EQ(service.OpenScreen(), LocalGamesService::Screen::None);
}

TEST(LocalGamesServiceOptionsTest, TheTextFormIsCheckedWhole) {
    LocalGamesServiceOptions options;
    EXPECT_EQ(options.Apply("silent=success,interactive=never,available=0"), "");
    EXPECT_EQ(options.silent, LocalGamesServiceOptions::Silent::Success);
    EXPECT_EQ(options.interactive, LocalGamesServiceOptions::Interactive::Never);
    EXPECT_FALSE(options.available);
    // The first pair is valid and the second is not, so the whole text must be checked before
    // anything is stored. Applied pair by pair, silent would already have changed from Success to
    // Required.
    EXPECT_EQ(options.Apply("silent=required,interactive=maybe"), "interactive is success, canceled, error or never");
    EXPECT_EQ(options.silent, LocalGamesServiceOptions::Silent::Success) << "nothing applied on a mistake";
    EXPECT_EQ(options.Apply("colour=red"), "unknown key 'colour' (silent, interactive, available)");
}

}  // namespace
