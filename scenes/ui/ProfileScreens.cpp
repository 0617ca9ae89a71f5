/*
 * Builds two profile cards from the shared UI helpers and gives back the game component that
 * drives each one. Both builders make a fresh root object, let Card add the canvas, opacity group,
 * dark layer and card, and then put the widgets on the card's face. The panel component goes on
 * the root last, when the widgets it needs pointers to exist. No button is tied to an action here,
 * and the starting texts stand until the component writes its own.
 */
#include "scenes/ui/ProfileScreens.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "game/ui/screens/PlayerProfilePanel.h"
#include "game/ui/screens/ProfileUIPanel.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

namespace scenes {

using namespace engine;
using namespace UiKit;

namespace {

// A dark layer and a centred card; returns the card's face.
SceneObject& Card(SceneObject& root, Vec2 size) {
    ScreenCanvas(root, kProfileSortingOrder);
    root.AddComponent<OpacityGroup>();
    Scrim(root);
    SceneObject& box = Ui("Box", root);
    LayoutRect::Of(box).Place({0.5f, 0.5f}, {0, 0}, size);
    return RoundedPanel(box, UiPalette::Panel);
}

// Hangs the disc from the top centre of the face, at a place that does not depend on the card's
// height, so one helper serves both the 900 and the 700 high card.
UiImage& Avatar(SceneObject& face, const char* name, Color color) {
    SceneObject& o = Ui(name, face);
    LayoutRect::Of(o).Place({0.5f, 1}, {0, -70}, {260, 260});
    UiImage& image = Picture(o, color, 1);
    image.SetSprite(UiShapes::Disc());
    return image;
}

}  // namespace

game::ProfileUIPanel& BuildProfilePanel() {
    SceneObject& root = CreateUiObject("ProfileUIPanel", nullptr);
    SceneObject& face = Card(root, {860, 900});
    UiImage& picture = Avatar(face, "ProfileImage", UiPalette::NeutralLight);
    // A second opacity group, on the picture itself, lets the panel fade the picture without
    // touching the group that covers the whole screen.
    auto& group = picture.Owner().AddComponent<OpacityGroup>();
    SceneObject& name = Ui("PlayerName", face);
    LayoutRect::Of(name).Place({0.5f, 1}, {0, -360}, {780, 100});
    TextLabel& label = FillLabel(name, "Guest", kHeadingSize, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);
    const Vec2 size{340, 130};
    Button& leaderboard = MakeButton(face, "Leaderboard", "Leaderboard", ButtonStyle::Primary, size, kBodySize);
    // The centres lie 340 / 2 + 20 = 190 to either side of the middle, which leaves a gap of 40
    // between the buttons.
    LayoutRect::Of(leaderboard.Owner()).Place({0.5f, 0}, {-size.x * 0.5f - 20, 80}, size);
    Button& achievements = MakeButton(face, "Achievements", "Achievements", ButtonStyle::Secondary, size, kBodySize);
    LayoutRect::Of(achievements.Owner()).Place({0.5f, 0}, {size.x * 0.5f + 20, 80}, size);
    auto& panel = root.AddComponent<game::ProfileUIPanel>();
    panel.IsActiveOnStart = false;
    panel.ProfileImage = &picture;
    panel.DpCanvasGroup = &group;
    panel.PlayerName = &label;
    panel.Leaderboard = &leaderboard;
    panel.Achievements = &achievements;
    return panel;
}

game::PlayerProfilePanel& BuildPlayerProfilePanel() {
    SceneObject& root = CreateUiObject("PlayerProfilePanel", nullptr);
    SceneObject& face = Card(root, {860, 700});
    UiImage& avatar = Avatar(face, "PlayerProfileBG", UiPalette::Text);
    // Takes the same rectangle as the avatar above. The "?" is a child of this disc, so hiding the
    // disc hides the letter too.
    UiImage& fallback = Avatar(face, "DefaultPlayerAvatar", UiPalette::AccentLight);
    SceneObject& initial = Ui("Initial", fallback.Owner());
    LayoutRect::Of(initial).FillParent();
    FillLabel(initial, "?", 150, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);
    SceneObject& name = Ui("PlayerUserName", face);
    LayoutRect::Of(name).Place({0.5f, 1}, {0, -360}, {780, 100});
    TextLabel& label = FillLabel(name, "Guest", kHeadingSize, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);
    const Vec2 size{360, 130};
    Button& signIn = MakeButton(face, "SignInButton", "Sign in", ButtonStyle::Primary, size, kBodySize);
    LayoutRect::Of(signIn.Owner()).Place({0.5f, 0}, {0, 80}, size);
    Button& signOut = MakeButton(face, "SignOutButton", "Sign out", ButtonStyle::Neutral, size, kBodySize);
    // Shares its rectangle with the sign-in button, so the two are meant to be shown in turn; the
    // panel therefore gets their scene objects, not the Button components.
    LayoutRect::Of(signOut.Owner()).Place({0.5f, 0}, {0, 80}, size);
    auto& panel = root.AddComponent<game::PlayerProfilePanel>();
    panel.IsActiveOnStart = false;
    panel.PlayerProfileBG = &avatar;
    panel.PlayerUserName = &label;
    panel.DefaultPlayerAvatar = &fallback;
    panel.SignInButton = &signIn.Owner();
    panel.SignOutButton = &signOut.Owner();
    return panel;
}

}  // namespace scenes
