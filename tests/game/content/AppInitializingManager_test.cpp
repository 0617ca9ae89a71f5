// The services' start-up: analytics first, then the sign-in, and the signed-in player's name (or
// the device's guest name) stored as the local player profile; an unanswered sign-in stores
// nothing.

#include "game/content/AppInitializingManager.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceIdentity.h"
#include "game/foundation/LocalDataManager.h"
#include "game/foundation/VxUtilities.h"
#include "game/services/GPlayLoginHelper.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace {

using game::AppInitializingManager;
using game::LocalDataManager;

// Runs the real manager against a local games service whose answers are scripted per test. StartUp
// does the whole run, and StoredProfile then reads what was left in the store.
class AppInitializingManagerTest : public services_tests::ServicesFixture {
protected:
    // Starts the manager on a games service with the sign-in `outcomes` and `player` as
    // the signed-in player's display name, and runs two seconds.
    AppInitializingManager& StartUp(std::string_view outcomes, std::string player = "Player") {
        // Analytics and the games service are both added before the manager's object exists, so
        // they are in place whenever it first looks for them.
        AddAnalytics();
        engine::LocalGamesServiceOptions options;
        options.folder = DataDir() / "GamesService";
        // An answer after 0.1 s leaves ample room in the two seconds run below, even when a silent
        // attempt is followed by an interactive one. A sign-in still open by then is one that was
        // told not to answer.
        options.answerSeconds = 0.1;
        options.playerName = std::move(player);
        // Apply hands back an empty text when it accepts the outcomes, so a misspelt outcome shows
        // up here. The check is an EXPECT because ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_EQ(options.Apply(outcomes), "");
        games = &Eng().AddSubsystem<engine::LocalGamesService>(options);
        auto& m = engine::SceneObject::Create("AppInitializingManager").AddComponent<AppInitializingManager>();
        StepSeconds(2);
        return m;
    }
    // Nothing stored gives nullopt, while stored text that is not JSON makes parse throw and so
    // fails the test.
    std::optional<nlohmann::json> StoredProfile() {
        const std::optional<std::string> text = LocalDataManager::Instance().GetDataText("PlayerProfile");
        if (!text) return std::nullopt;
        return nlohmann::json::parse(*text);
    }
};

struct SignInCase {
    const char* name;
    const char* outcomes;
    const char* player;
    bool finishes;  // the sign-in answers, so the start-up runs to its end
    // Named expects the case's player, Guest the name made from the device identifier, and None no
    // stored profile at all.
    enum { Named, Guest, None } profile;
};

class AppInitializingSignInTest : public AppInitializingManagerTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(AppInitializingSignInTest, TheProfileIsStoredOnceTheSignInAnswersAfterAnalyticsStarted) {
    const SignInCase& c = GetParam();
    AppInitializingManager& m = StartUp(c.outcomes, c.player);
    EXPECT_EQ(m.IsInitialized(), c.finishes);
    EXPECT_EQ(m.IsSignInInProgress(), !c.finishes);
    const std::vector<std::string> events = EventNames();
    // Checked before the None case returns, so analytics must have started exactly once even when
    // the sign-in stays open.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Firebase_Started"), 1);
    EXPECT_TRUE(Logs().Contains("GPlay Signin Attempt...."));
    const std::optional<nlohmann::json> profile = StoredProfile();
    if (c.profile == SignInCase::None) {
        EXPECT_FALSE(profile);
        return;
    }
    ASSERT_TRUE(profile);
    // The guest name is computed with the game's own helper from this device's identifier, so the
    // expectation holds on whichever machine runs the test.
    const std::string expected = c.profile == SignInCase::Guest
                                     ? "Guest_" + game::VxUtilities::GetUniqueId(engine::DeviceIdentity::UniqueIdentifier())
                                     : c.player;
    EXPECT_EQ((*profile)["PlayerName"], expected);
}

// NoDisplayName signs in successfully but with an empty name, and still expects the guest name:
// success alone is not enough for Named. The case names become part of the test names, so they
// hold letters only, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AppInitializingSignInTest,
    ::testing::Values(SignInCase{"DisplayName", "silent=success", "Mira", true, SignInCase::Named},
                      SignInCase{"NoDisplayName", "silent=success", "", true, SignInCase::Guest},
                      // Nobody signed in: the device's own guest name.
                      SignInCase{"Refused", "silent=required,interactive=canceled", "Mira", true, SignInCase::Guest},
                      SignInCase{"SignInFails", "silent=error", "Mira", true, SignInCase::Guest},
                      SignInCase{"ServiceUnavailable", "available=0", "Mira", true, SignInCase::Guest},
                      // The service's sign-in screen left open: the start-up waits for it.
                      SignInCase{"SignInScreenNeverCloses", "silent=required,interactive=never", "Mira", false,
                                 SignInCase::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppInitializingManagerTest, SigningInKeepsWhatTheStoredProfileHolds) {
    LocalDataManager::Instance().SetDataText(
        "PlayerProfile", R"({"PlayerName":"Old","AchievementDataList":[{"Name":"Coins","Value":40}]})");
    // The sign-in updates the stored profile instead of replacing it: Old becomes Mira while the
    // Coins value of 40 stays.
    StartUp("silent=success", "Mira");
    const std::optional<nlohmann::json> profile = StoredProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ((*profile)["PlayerName"], "Mira");
    EXPECT_EQ((*profile)["AchievementDataList"][0]["Value"], 40);
}

TEST_F(AppInitializingManagerTest, AStoredProfileThatDoesNotReadIsKeptAside) {
    // The text breaks off inside its second key, so it cannot be parsed as JSON.
    LocalDataManager::Instance().SetDataText("PlayerProfile", R"({"PlayerName":"Old","Achieve)");
    StartUp("silent=success", "Mira");
    const std::optional<nlohmann::json> profile = StoredProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ((*profile)["PlayerName"], "Mira");
    // The unreadable text moves, unchanged, to a second key with the suffix .rejected, and a new
    // profile takes its place under the old key.
    const std::string* kept = LocalDataManager::Instance().SaveData.GetAdditionalData("PlayerProfile.rejected");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, R"({"PlayerName":"Old","Achieve)");
}

TEST_F(AppInitializingManagerTest, TheDeviceIdentifierStaysTheSameAcrossCalls) {
    const std::string id = engine::DeviceIdentity::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(engine::DeviceIdentity::UniqueIdentifier(), id);
}

}  // namespace
