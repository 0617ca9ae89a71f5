// Sign-in through the local games service: the silent then interactive path and its status
// codes, a refused sign-in remembered across launches, and a player already signed in.

#include "engine/platform/Prefs.h"
#include "game/services/GPlayLoginHelper.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/ChannelLog.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace services_tests {
namespace {

using engine::GamesStatus;
using game::GPlayLoginHelper;
using testing_support::ChannelLog;

// The helper is a singleton reached through `Instance()`, so what separates one test from another
// is the service it adds and the preferences left from before. A test that adds no games service
// exercises the helper without one.
class GPlayLoginHelperTest : public ServicesFixture {
protected:
    using Answer = std::pair<bool, GamesStatus>;
    // The answer to one request, after a second; `answers` counts how often it came.
    std::optional<Answer> SignIn(bool ignorePrefs = false) {
        std::optional<Answer> answer;
        // Reset for each request, so a test that signs in twice still reads the count of its
        // latest call.
        answers = 0;
        GPlayLoginHelper::Instance().SignInRequest(
            [&](bool in, GamesStatus s) {
                // The callback writes through a reference to the local `answer`, so the reply has
                // to arrive during the second stepped below, before this function returns. The
                // fixture's `answerSeconds` of 0.1 leaves ample room for that.
                answer = Answer{in, s};
                ++answers;
            },
            ignorePrefs);
        StepSeconds(1);
        // Still empty when no reply came, which differs from a reply of `false`; a test comparing
        // it with a failed answer therefore also proves that the callback ran.
        return answer;
    }
    int answers = 0;
};

// One row of the sign-in table. `outcomes` is the script handed to `AddGames`, and the other
// fields are what must be seen after one request made with the preferences respected.
struct SignInCase {
    const char* name;
    const char* outcomes;
    std::optional<std::pair<bool, GamesStatus>> answer;
    int storedIgnored;  // "IsSigninIgnored" afterwards; -1: not stored
    const char* log;
};

class SignInPathTest : public GPlayLoginHelperTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInPathTest, TheSilentThenInteractiveSignInAnswersWithItsStatus) {
    const SignInCase& c = GetParam();
    AddGames(c.outcomes);
    // Listening starts before the request, so the broadcast made during sign-in is recorded. A
    // success must broadcast once, a failure not at all.
    ChannelLog<bool> auth(GPlayLoginHelper::OnGPlayAuth);
    EXPECT_EQ(SignIn(), c.answer);
    EXPECT_EQ(answers, 1);
    // Derived from the expected answer, not the received one. For InteractiveCanceled the pair is
    // {false, Canceled}, so this is false, and both the auth count of 0 and the unloaded player
    // data follow from it.
    const bool signedIn = c.answer && c.answer->first;
    EXPECT_EQ(auth.Count(), signedIn ? 1u : 0u);
    // The key is looked up before its value, because a missing key and a stored 0 mean different
    // things here: 0 follows a success, while a missing key shows that the failure wrote nothing.
    EXPECT_EQ(engine::Prefs::HasKey("IsSigninIgnored") ? engine::Prefs::GetInt("IsSigninIgnored") : -1, c.storedIgnored);
    EXPECT_TRUE(Logs().Contains(c.log)) << c.log;
    EXPECT_EQ(GPlayLoginHelper::Instance().IsPlayerDataLoaded(), signedIn);
}

// `silent=required` sends the flow on to the interactive step, while `silent=error` ends it there.
// That decides what is stored: an interactive error leaves 1 just as a cancel does, but a silent
// error or an unavailable service leaves the key absent (-1).
INSTANTIATE_TEST_SUITE_P(
    Paths, SignInPathTest,
    ::testing::Values(
        SignInCase{"SilentSuccess", "silent=success", std::pair{true, GamesStatus::Success}, 0, "SignIn Succeeded [silent]"},
        SignInCase{"InteractiveSuccess", "silent=required,interactive=success", std::pair{true, GamesStatus::Success}, 0,
                   "Sign In StatusCode [silent]: SIGN_IN_REQUIRED"},
        SignInCase{"InteractiveCanceled", "silent=required,interactive=canceled", std::pair{false, GamesStatus::Canceled}, 1,
                   "Sign In StatusCode [interactive]: CANCELED"},
        SignInCase{"InteractiveError", "silent=required,interactive=error", std::pair{false, GamesStatus::Error}, 1,
                   "SignIn failed [interactive]: Games service error"},
        // A sign-in that cannot happen fails, without counting as the player's refusal.
        SignInCase{"SilentError", "silent=error", std::pair{false, GamesStatus::Error}, -1,
                   "Silent SignIn failed [silent] : Games service error"},
        SignInCase{"ServiceUnavailable", "available=0", std::pair{false, GamesStatus::Error}, -1,
                   "SignIn failed: Google APIs are not available"}),
    [](const auto& info) { return std::string(info.param.name); });

// No service is added and no time is stepped, so both callbacks have to run inside the calls
// themselves. A reply put off to a later frame would fail this test.
TEST_F(GPlayLoginHelperTest, WithoutAGamesServiceEveryRequestFailsAtOnce) {
    std::optional<Answer> answer;
    GPlayLoginHelper::Instance().SignInRequest([&](bool in, GamesStatus s) { answer = Answer{in, s}; }, false);
    EXPECT_EQ(answer, Answer(false, GamesStatus::Error));
    int playerAnswers = 0;
    GPlayLoginHelper::Instance().GetSignedInPlayerData([&](const engine::GamesPlayer* player) {
        EXPECT_EQ(player, nullptr);
        ++playerAnswers;
    });
    // The null check sits inside the callback and would pass unnoticed if the callback never ran;
    // the count rules that out.
    EXPECT_EQ(playerAnswers, 1);
}

// A request made while the device's service is being made available waits for it.
TEST_F(GPlayLoginHelperTest, ARequestWhileTheServiceIsMadeAvailableSignsInOnceItIs) {
    AddGames("available=0,silent=success");
    // Brings the helper up while the service is still unavailable. Without this call it would
    // first meet the service after the options change, and there would be no wait to test.
    GPlayLoginHelper::Instance();
    // Changing a copy of the current options keeps the folder, the answer delay and
    // `silent=success`, so availability is the sole difference.
    engine::LocalGamesServiceOptions options = games->Options();
    options.available = true;
    games->SetOptions(options);
    EXPECT_EQ(SignIn(), Answer(true, GamesStatus::Success));
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(Logs().Contains("Google APIs are now available."));
}

TEST_F(GPlayLoginHelperTest, ARefusedSignInIsRememberedButAScreenRequestStillSignsIn) {
    AddGames("silent=required,interactive=canceled");
    ASSERT_EQ(SignIn(), std::pair(false, GamesStatus::Canceled));
    Restart();
    AddGames("silent=required,interactive=success");
    // The refusal has survived the restart in the preferences, although the newly added service
    // would now accept an interactive sign-in.
    EXPECT_TRUE(GPlayLoginHelper::Instance().IsSigninIgnored());
    std::optional<std::pair<bool, GamesStatus>> answer;
    // Asked without stepping time: the stored refusal is answered directly as Canceled, and the
    // service's `interactive=success` is not reached.
    GPlayLoginHelper::Instance().SignInRequest([&](bool in, GamesStatus s) { answer = std::pair(in, s); }, false);
    EXPECT_EQ(answer, std::pair(false, GamesStatus::Canceled)) << "at once";
    EXPECT_TRUE(Logs().Contains("Signin Ignored!"));
    // With `ignorePrefs` true the stored refusal is passed over. The success then overwrites the 1
    // with 0, so later launches are no longer held back.
    EXPECT_EQ(SignIn(true), std::pair(true, GamesStatus::Success));
    EXPECT_EQ(engine::Prefs::GetInt("IsSigninIgnored"), 0);
}

TEST_F(GPlayLoginHelperTest, APlayerAlreadySignedInIsAnsweredWithoutASignInScreen) {
    AddGames("silent=success");
    ASSERT_EQ(SignIn(), std::pair(true, GamesStatus::Success));
    Restart();
    // Drops the first launch's lines, so the check below that no sign-in status was logged
    // concerns the second launch alone.
    Logs().Clear();
    AddGames("silent=error");  // a sign-in would fail now
    ChannelLog<bool> auth(GPlayLoginHelper::OnGPlayAuth);
    std::optional<std::pair<bool, GamesStatus>> answer;
    // With `silent=error` in place, a success can come only from the account the service still
    // holds from the first launch. No time is stepped before the answer is checked.
    GPlayLoginHelper::Instance().SignInRequest([&](bool in, GamesStatus s) { answer = std::pair(in, s); }, false);
    EXPECT_EQ(answer, std::pair(true, GamesStatus::Success));
    EXPECT_EQ(auth.calls, std::vector<std::tuple<bool>>{{true}});
    EXPECT_FALSE(Logs().Contains("Sign In StatusCode"));
    EXPECT_EQ(games->PopupGravity(), GPlayLoginHelper::kPopupGravity);
    StepSeconds(1);
    EXPECT_TRUE(Logs().Contains("player.DisplayName: Player"));
}

// A picture is asked for only of a player record that has one: before the record, and of the
// local player (who has no picture), there is no answer at all.
TEST_F(GPlayLoginHelperTest, APictureIsAnsweredOnlyForARecordThatHasOne) {
    AddGames("silent=success");
    // This local hides the fixture's `answers`, which `SignIn` resets and increments. It has to
    // stay separate, or the sign-in's own reply would be counted as a picture.
    int answers = 0;
    const auto ask = [&answers] {
        for (auto type : {GPlayLoginHelper::ImageType::HiResImage, GPlayLoginHelper::ImageType::IconImage}) {
            GPlayLoginHelper::Instance().GetPlayerImage(type, [&answers](const engine::Sprite*) { ++answers; });
        }
    };
    ask();
    ASSERT_EQ(SignIn(), std::pair(true, GamesStatus::Success));
    // Makes sure the second `ask` really covers a loaded record without a picture; otherwise it
    // would just repeat the case before sign-in.
    ASSERT_TRUE(GPlayLoginHelper::Instance().IsPlayerDataLoaded());
    ask();
    // Gives a late reply time to arrive and be counted before the zero is checked.
    StepSeconds(1);
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace services_tests
