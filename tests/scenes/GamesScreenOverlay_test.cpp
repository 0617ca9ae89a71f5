// The games service's screens over the game: the leaderboard's best scores and the
// achievements' progress, closed with the close button.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/ui/Button.h"
#include "scenes/GamesScreenOverlay.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::LocalGamesService;
using scenes::GamesScreenOverlay;

// Checks the games service's leaderboard and achievement screens as the overlay draws them from a
// local service. Each test feeds scores or progress to the service, asks it to open a screen, and
// reads the overlay's title and rows after half a second. The service is defined and signed in
// before the overlay exists, and its files go under the test's own data folder.
class GamesScreenOverlayTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::LocalGamesServiceOptions options;
        options.folder = DataDir() / "GamesService";
        options.silent = engine::LocalGamesServiceOptions::Silent::Success;
        service = &Eng().AddSubsystem<LocalGamesService>(options);
        // The number after each name is its step count: 3 gives a row such as "1 / 3", while 0
        // marks an achievement unlocked in one go, with no count in its row.
        service->Define({{"a_distance", "Long-distance runner", 3}, {"a_welcome", "Welcome aboard", 0}}, "board", "Best runs");
        service->SilentSignIn({});
        overlay = &engine::SceneObject::Create("Overlays").AddComponent<GamesScreenOverlay>();
        StepSeconds(1);
    }
    LocalGamesService* service = nullptr;
    GamesScreenOverlay* overlay = nullptr;
};

TEST_F(GamesScreenOverlayTest, TheLeaderboardListsTheBestScoresBestFirst) {
    // Submitted out of order, so the rows prove the sorting: 2560, 1200, 800.
    for (int64_t score : {1200, 2560, 800}) service->SubmitScore("board", score, "");
    service->ShowLeaderboardsScreen({});
    StepSeconds(0.5);
    ASSERT_TRUE(overlay->IsShown());
    EXPECT_EQ(overlay->TitleText(), "Best runs");
    EXPECT_EQ(overlay->RowText(0), "1. 2560");
    EXPECT_EQ(overlay->RowText(2), "3. 800");
    // Three scores fill rows 0 to 2, so the fourth row stays empty.
    EXPECT_EQ(overlay->RowText(3), "");
    overlay->CloseButton()->Press();
    StepFrames(1);
    EXPECT_FALSE(overlay->IsShown());
    // Closing must reach the service too, not just hide the overlay.
    EXPECT_EQ(service->OpenScreen(), LocalGamesService::Screen::None);
}

TEST_F(GamesScreenOverlayTest, TheAchievementsShowEachOnesProgress) {
    service->IncrementAchievement("a_distance", 1);
    service->UnlockAchievement("a_welcome");
    service->ShowAchievementsScreen({});
    StepSeconds(0.5);
    ASSERT_TRUE(overlay->IsShown());
    EXPECT_EQ(overlay->TitleText(), "Achievements");
    EXPECT_EQ(overlay->RowText(0), "Long-distance runner 1 / 3");
    EXPECT_EQ(overlay->RowText(1), "Welcome aboard Unlocked");
}

}  // namespace
