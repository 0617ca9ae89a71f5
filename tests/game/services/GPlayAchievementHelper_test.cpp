// Achievement unlocks and increments reach the service only for a signed-in player, and the
// achievements screen opens for one.

#include "game/services/GPlayAchievementHelper.h"
#include "game/services/GPlayLoginHelper.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace services_tests {
namespace {

using engine::LocalGamesService;
using game::GPlayAchievementHelper;

// Calls the achievement helper before and after a sign-in and reads the result from the local
// games service. The fixture defines one achievement, so Achievements()[0] is "a_slide". Signing
// in takes time: a test must request it and then step the clock before the helper's calls get
// through.
class GPlayAchievementHelperTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        AddGames("silent=success");
        games->Define({{"a_slide", "Low rider", 3}}, "board", "Best runs");
    }
};

TEST_F(GPlayAchievementHelperTest, NothingIsSentBeforeSignIn) {
    GPlayAchievementHelper::Instance().UnlocksAchievement("a_slide");
    GPlayAchievementHelper::Instance().IncrementAchievement("a_slide", 1);
    // The service would accept a silent sign-in, but none was requested, so each of the two calls
    // logs its own refusal.
    EXPECT_EQ(Logs().Count("GMS api not available..."), 2);
}

TEST_F(GPlayAchievementHelperTest, StepsAndUnlocksReachTheServiceOnceSignedIn) {
    game::GPlayLoginHelper::Instance().SignInRequest({}, false);
    StepSeconds(0.5);
    GPlayAchievementHelper& helper = GPlayAchievementHelper::Instance();
    helper.IncrementAchievement("a_slide", 0);
    // Zero and negative steps are dropped, so the count neither moves nor goes down.
    helper.IncrementAchievement("a_slide", -2);
    EXPECT_EQ(games->Achievements()[0].steps, 0) << "no steps, nothing sent";
    helper.IncrementAchievement("a_slide", 2, "Slide");
    EXPECT_TRUE(Logs().Contains("Incrementing Achievement -> Slide, by: 2"));
    // The two calls above added nothing, so the total is 0 + 2 = 2.
    EXPECT_EQ(games->Achievements()[0].steps, 2);
    helper.UnlocksAchievement("a_slide");
    EXPECT_TRUE(games->Achievements()[0].unlocked);
    helper.ShowDefaultAchievementUI();
    // The screen is given time to open before it is checked.
    StepSeconds(0.5);
    EXPECT_EQ(games->OpenScreen(), LocalGamesService::Screen::Achievements);
    EXPECT_TRUE(Logs().Contains("Showing Default achievements UI"));
}

}  // namespace
}  // namespace services_tests
