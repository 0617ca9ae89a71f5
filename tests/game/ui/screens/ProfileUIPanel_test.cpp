// The profile's account loader: the guest name at once, then, once the games service holds the
// player's record, the display name and the photo (shown only when there is one that reads).

#include "game/ui/screens/ProfileUIPanel.h"

#include "engine/platform/DeviceIdentity.h"
#include "engine/platform/GamesService.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/VxUtilities.h"
#include "game/services/GPlayLoginHelper.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace screens_tests {
namespace {

using engine::GamesStatus;

// A games service with one signed-in player, whose record arrives when asked for.
class OnePlayerService final : public engine::GamesService {
public:
    // The service is installed for as long as this object lives. The destructor takes it out
    // again, so the engine is not left pointing at a local variable of a finished test.
    OnePlayerService() { Install(this); }
    ~OnePlayerService() override { Install(nullptr); }

    // Tests fill this in before SignIn, because CurrentPlayer hands out a pointer to it and not a
    // copy made earlier.
    engine::GamesPlayer player;

    bool IsAvailable() const override { return true; }
    void MakeAvailable(AvailabilityCallback onDone) override { onDone(true); }
    std::optional<engine::GamesAccount> LastSignedInAccount() const override { return engine::GamesAccount{"p1", "", ""}; }
    // Both sign-in calls drop their callback, so a sign-in can succeed here only through the
    // account remembered by LastSignedInAccount followed by CurrentPlayer.
    void SilentSignIn(SignInCallback) override {}
    void InteractiveSignIn(SignInCallback) override {}
    void SignOut(DoneCallback onDone) override { onDone(); }
    void RevokeAccess(DoneCallback onDone) override { onDone(); }
    // Answers inside the call itself. The pointer stays valid while the service object lives, so
    // the service has to outlast the use of the record.
    void CurrentPlayer(PlayerCallback onAnswer) override { onAnswer(&player, {}); }
    void UnlockAchievement(std::string_view) override {}
    void IncrementAchievement(std::string_view, int) override {}
    void SubmitScore(std::string_view, int64_t, std::string_view) override {}
    void ShowAchievementsScreen(ScreenCallback) override {}
    void ShowLeaderboardsScreen(ScreenCallback) override {}
    void SetPopupGravity(int) override {}
};

class ProfileUIPanelTest : public testing_support::EngineFixture {
protected:
    // Builds the smallest profile: a picture and a name under one root. The panel is left closed
    // at start, so loading the account has to work without opening it.
    game::ProfileUIPanel& MakePanel() {
        engine::SceneObject& canvas = engine::CreateUiObject("Canvas", nullptr);
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& root = engine::CreateUiObject("Profile", &canvas);
        root.SetActive(false);  // made as a scene is: the editor values are set before it wakes
        root.AddComponent<engine::OpacityGroup>();
        engine::SceneObject& picture = engine::CreateUiObject("ProfileImage", &root);
        engine::SceneObject& name = engine::CreateUiObject("PlayerName", &root);
        auto& panel = root.AddComponent<game::ProfileUIPanel>();
        panel.IsActiveOnStart = false;
        panel.ProfileImage = &picture.AddComponent<engine::UiImage>();
        // The photo has an opacity group of its own, apart from the root's, so hiding the photo
        // leaves the name readable.
        panel.DpCanvasGroup = &picture.AddComponent<engine::OpacityGroup>();
        panel.PlayerName = &name.AddComponent<engine::TextLabel>();
        // Starts fully visible, so the zero seen after the first frame must have been set by the
        // panel.
        panel.DpCanvasGroup->SetAlpha(1);
        root.SetActive(true);
        return panel;
    }

    // The player's record is fetched at the sign-in.
    void SignIn() {
        game::GPlayLoginHelper::Instance().SignInRequest({}, false);
        StepFrames(2);
    }
};

TEST_F(ProfileUIPanelTest, TheGuestNameShowsUntilThePlayersRecordIsHeld) {
    OnePlayerService service;
    service.player.displayName = "Mira";
    game::ProfileUIPanel& panel = MakePanel();
    StepFrames(1);
    // Asked for before there is a record: the panel has to show the guest name now and finish the
    // job by itself once the sign-in brings the player.
    panel.LoadAccount();
    StepFrames(3);
    // The expected name is derived from the device identifier in the same way as the panel's, so
    // the test holds on whichever machine runs it.
    const std::string guest = "Guest_" + game::VxUtilities::GetUniqueId(engine::DeviceIdentity::UniqueIdentifier());
    EXPECT_EQ(panel.PlayerName->Text(), guest);
    EXPECT_FALSE(Logs().Contains("Filling out player info..."));
    SignIn();
    EXPECT_TRUE(Logs().Contains("Filling out player info..."));
    EXPECT_EQ(panel.PlayerName->Text(), "Mira");
}

TEST_F(ProfileUIPanelTest, ThePhotoShowsOnlyWhenThereIsOneThatReads) {
    const std::filesystem::path good = DataDir() / "photo.png";
    const std::filesystem::path damaged = DataDir() / "damaged.png";
    // Four bytes for each of 4 x 2 pixels, 32 in all. The picture is wider than it is high, so
    // swapped dimensions would fail the size check below.
    engine::Image image{4, 2, std::vector<uint8_t>(4 * 2 * 4, 200)};
    ASSERT_TRUE(image.WritePng(good.string()));
    // The name ends like a picture's but the content does not decode, so the photo must be
    // rejected on reading and not by its extension.
    std::ofstream(damaged) << "not a picture";
    struct Case {
        const char* what;
        std::string displayName;
        bool hasPhoto;
        std::string uri;
        float alpha;
        bool guestName;
    };
    // The photo and the name are decided separately: the last row has no display name, yet its
    // photo still shows beside the guest name.
    const Case cases[] = {
        {"a photo at a file URI", "Mira", true, "file://" + good.string(), 1, false},
        {"a photo at a plain path", "Mira", true, good.string(), 1, false},
        {"no photo", "Mira", false, "", 0, false},
        {"a damaged photo", "Mira", true, "file://" + damaged.string(), 0, false},
        {"a photo that is not a local file", "Mira", true, "https://example.invalid/p.png", 0, false},
        {"no display name", "", true, good.string(), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a restarted engine and an empty log, so a message or a panel from the
        // previous case cannot satisfy the checks.
        Restart();
        Logs().Clear();
        OnePlayerService service;
        service.player.displayName = c.displayName;
        service.player.hasHiResImage = c.hasPhoto;
        service.player.hiResImageUri = c.uri;
        game::ProfileUIPanel& panel = MakePanel();
        StepFrames(1);
        EXPECT_EQ(panel.DpCanvasGroup->Alpha(), 0.0f) << "hidden from the start";
        panel.LoadAccount();
        SignIn();
        // Expected in the cases without a usable photo as well, so this line marks the attempt and
        // not a success.
        EXPECT_TRUE(Logs().Contains("Filling out player image..."));
        EXPECT_EQ(panel.DpCanvasGroup->Alpha(), c.alpha);
        // A hidden photo says nothing about its sprite, so the size is checked only where the
        // picture shows.
        if (c.alpha > 0) {
            EXPECT_EQ(panel.ProfileImage->GetSprite().size, engine::Vec2(4, 2));
        }
        EXPECT_EQ(panel.PlayerName->Text().starts_with("Guest_"), c.guestName) << panel.PlayerName->Text();
    }
}

}  // namespace
}  // namespace screens_tests
