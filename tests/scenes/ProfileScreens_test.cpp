// The profile panels in the game scene: the player's card shows the name or "Guest", the avatar
// or the default one, and the one sign-in or sign-out button that applies; the account panel
// cannot be opened through the framework.

#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "game/ui/screens/PlayerProfilePanel.h"
#include "game/ui/screens/ProfileUIPanel.h"
#include "tests/scenes/LookFixture.h"

#include <gtest/gtest.h>

namespace scenes_look_tests {
namespace {

class ProfileScreensTest : public LookFixture {};

TEST_F(ProfileScreensTest, TheCardShowsTheNameOrGuestAndTheButtonThatApplies) {
    LoadGame();
    auto& card = *Find<game::PlayerProfilePanel>();
    card.UpdatePlayerProfileUI("", nullptr, false);
    EXPECT_EQ(card.PlayerUserName->Text(), "Guest");
    EXPECT_TRUE(card.DefaultPlayerAvatar->Owner().ActiveSelf());
    EXPECT_FALSE(card.PlayerProfileBG->Owner().ActiveSelf());
    EXPECT_TRUE(card.SignInButton->ActiveSelf());
    EXPECT_FALSE(card.SignOutButton->ActiveSelf());
    EXPECT_TRUE(Logs().Contains("Player Name : "));

    card.UpdatePlayerProfileUI("Mira", &engine::UiShapes::Disc(), true);
    EXPECT_EQ(card.PlayerUserName->Text(), "Mira");
    EXPECT_TRUE(card.PlayerProfileBG->Owner().ActiveSelf());
    EXPECT_FALSE(card.DefaultPlayerAvatar->Owner().ActiveSelf());
    EXPECT_FALSE(card.SignInButton->ActiveSelf());
    EXPECT_TRUE(card.SignOutButton->ActiveSelf());
    EXPECT_TRUE(Logs().Contains("Player Name : Mira"));
}

TEST_F(ProfileScreensTest, TheAccountPanelCannotBeOpened) {
    LoadGame();
    auto& panel = *Find<game::ProfileUIPanel>();
    panel.ActivatePanel(true);
    StepSeconds(0.5);
    EXPECT_FALSE(panel.IsPanelActive);
}

}  // namespace
}  // namespace scenes_look_tests
