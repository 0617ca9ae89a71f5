/*
 * Builds the main menu and its welcome screen as two separate canvases and wires their controls
 * into one MainMenuUI. Small helpers each make one piece and return the control that the menu
 * needs: the coin label, the sound toggle, the welcome panel. BuildMainMenu places them with the
 * title and buttons, then fills in the component's fields at the end. The store button is the
 * exception, as its click is connected here directly.
 */
#include "scenes/ui/MainMenuScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "game/ui/screens/MainMenuUI.h"
#include "game/ui/framework/UIPanel.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

namespace scenes {

namespace {

using namespace engine;
using namespace UiKit;

// The plain panel the welcome screen is: the menu shows and hides it.
class WelcomePanel : public game::UIPanel {};

// Returns the label inside the pill, not the pill, because the number is the only part the menu
// updates.
TextLabel& CoinPill(SceneObject& parent) {
    SceneObject& pill = Ui("Coins", parent);
    LayoutRect::Of(pill).Place({0, 1}, {40, -60}, {360, 110});
    SceneObject& face = RoundedPanel(pill, UiPalette::Panel.WithAlpha(0.92f), 110.0f / 128.0f);
    SceneObject& icon = Ui("CoinIcon", face);
    LayoutRect::Of(icon).Place({0, 0.5f}, {20, 0}, {76, 76});
    Icon(icon, UiIcon::Coin, UiPalette::Gold);
    SceneObject& text = Ui("CoinText", face);
    // Insets run left, right, top, bottom. The icon ends at 20 + 76 = 96, so text starting at 110
    // clears it by 14.
    LayoutRect::Of(text).FillParent({110, 24, 0, 0});
    return FillLabel(text, "0", kHeadingSize, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold);
}

// Two icons share the same spot. The toggle drives the "on" icon as its check graphic, and the
// subscriber below drives the "off" icon the opposite way, so one of them shows at a time.
Toggle& SoundToggle(SceneObject& parent) {
    SceneObject& o = Ui("SoundToggle", parent);
    LayoutRect::Of(o).Place({1, 1}, {-40, -60}, {110, 110});
    SceneObject& face = RoundedPanel(o, UiPalette::Panel.WithAlpha(0.92f), 110.0f / 128.0f);
    SceneObject& off = Ui("Off", face);
    LayoutRect::Of(off).FillParent({20, 20, 20, 20});
    Icon(off, UiIcon::SoundOff, UiPalette::TextDim);
    SceneObject& on = Ui("On", face);
    LayoutRect::Of(on).FillParent({20, 20, 20, 20});
    UiImage& onIcon = Icon(on, UiIcon::SoundOn, UiPalette::Text);
    Toggle& toggle = o.AddComponent<Toggle>();
    toggle.SetTargetGraphic(face.GetComponent<UiImage>());
    toggle.SetCheckGraphic(&onIcon);
    // The crossed-out speaker shows only while the sound is off.
    Ref<SceneObject> offIcon = &off;
    // The reference is tested before use, so a change that arrives after the icon is gone does
    // nothing.
    toggle.OnValueChanged().Subscribe([offIcon](bool isOn) {
        if (offIcon) offIcon->SetActive(!isOn);
    });
    // Setting the toggle without notice skips the subscriber above, so the "off" icon has to be
    // hidden by hand to match the starting state.
    off.SetActive(false);
    toggle.SetIsOnWithoutNotify(true);
    return toggle;
}

// Returns the panel and passes its claim button out through `claim`, since the click is handled by
// the menu component and not by the panel.
WelcomePanel& Welcome(Button*& claim) {
    // A canvas of its own: it shows while the menu itself is still hidden.
    SceneObject& root = CreateUiObject("WelcomePanel", nullptr);
    // One above the menu's order, 101 against 100, so the welcome screen covers the menu when both
    // show.
    ScreenCanvas(root, kMainMenuSortingOrder + 1);
    root.AddComponent<OpacityGroup>();
    Scrim(root);
    SceneObject& box = Ui("Box", root);
    LayoutRect::Of(box).Place({0.5f, 0.5f}, {0, 0}, {880, 900});
    SceneObject& face = RoundedPanel(box, UiPalette::Panel);
    SceneObject& title = Ui("Title", face);
    LayoutRect::Of(title).Place({0.5f, 1}, {0, -70}, {800, 120});
    FillLabel(title, "Welcome, runner!", kTitleSize * 0.85f, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);
    SceneObject& coin = Ui("Coin", face);
    LayoutRect::Of(coin).Place({0.5f, 0.5f}, {0, 90}, {220, 220});
    Icon(coin, UiIcon::Coin, UiPalette::Gold);
    SceneObject& amount = Ui("Amount", face);
    LayoutRect::Of(amount).Place({0.5f, 0.5f}, {0, -90}, {800, 100});
    // The amount is caption text only; nothing in this function grants coins, so a changed reward
    // needs this text changed too.
    FillLabel(amount, "500 coins to start with", kHeadingSize, UiPalette::Gold, BoxAlignment::MiddleCenter, FontStyle::Bold);
    Button& button = MakeButton(face, "ClaimButton", "Claim and run", ButtonStyle::Primary, {520, 150}, kHeadingSize);
    LayoutRect::Of(button.Owner()).Place({0.5f, 0}, {0, 80}, {520, 150});
    claim = &button;
    auto& panel = root.AddComponent<WelcomePanel>();
    panel.IsActiveOnStart = false;
    return panel;
}

}  // namespace

SceneObject& BuildMainMenu(game::UIPanel* missions, game::UIPanel* freeCoins, game::UIPanel* store) {
    SceneObject& root = CreateUiObject("MainMenu", nullptr);
    ScreenCanvas(root, kMainMenuSortingOrder);
    // The menu starts fully transparent, so it can't be seen until its alpha is raised.
    root.AddComponent<OpacityGroup>().SetAlpha(0);

    SceneObject& menu = Ui("Menu", root);
    LayoutRect::Of(menu).FillParent();
    TextLabel& coins = CoinPill(menu);
    Button& freeCoinsButton = MakeButton(menu, "FreeCoinsButton", "+50", ButtonStyle::Secondary, {170, 96}, kBodySize);
    // The pill ends at 40 + 360 = 400, so 420 leaves a gap of 20. The button is 14 shorter than
    // the pill and starts 7 lower, which lines up their centres.
    LayoutRect::Of(freeCoinsButton.Owner()).Place({0, 1}, {420, -67}, {170, 96});
    Toggle& sound = SoundToggle(menu);

    // The plate is a sibling of the title and hint and is created before them, so it is drawn
    // behind both. It reaches from 230 to 560 below the top edge, and the hint ends at 520.
    SceneObject& plate = Ui("TitlePlate", menu);
    LayoutRect::Of(plate).Place({0.5f, 1}, {0, -230}, {980, 330});
    RoundedPanel(plate, UiPalette::Panel.WithAlpha(0.82f));
    SceneObject& title = Ui("Title", menu);
    LayoutRect::Of(title).Place({0.5f, 1}, {0, -250}, {1000, 200});
    FillLabel(title, "ZARVO RUN", 150, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);
    SceneObject& hint = Ui("Hint", menu);
    LayoutRect::Of(hint).Place({0.5f, 1}, {0, -440}, {940, 80});
    FillLabel(hint, "Swipe or use the arrow keys to dodge, jump and slide", kSmallSize, UiPalette::TextDim,
              BoxAlignment::MiddleCenter);

    const Vec2 play{620, 180};
    Button& playButton = MakeButton(menu, "PlayButton", "PLAY", ButtonStyle::Primary, play, kTitleSize * 0.8f, UiIcon::Play);
    LayoutRect::Of(playButton.Owner()).Place({0.5f, 0}, {0, 380}, play);
    const Vec2 side{420, 130};
    Button& missionsButton = MakeButton(menu, "MissionsButton", "Missions", ButtonStyle::Secondary, side, kBodySize, UiIcon::Coin);
    // Offsets of 225 either way with a width of 420 leave 30 between the two side buttons.
    LayoutRect::Of(missionsButton.Owner()).Place({0.5f, 0}, {-225, 200}, side);
    Button& storeButton = MakeButton(menu, "StoreButton", "Store", ButtonStyle::Secondary, side, kBodySize, UiIcon::Store);
    LayoutRect::Of(storeButton.Owner()).Place({0.5f, 0}, {225, 200}, side);
    // With a null store no handler is added here. The lambda keeps a plain pointer, so the store
    // panel must live as long as the button can be clicked.
    if (store) storeButton.OnClick().Subscribe([store] { store->ActivatePanel(true); });
    // The games service's screens, either side of play.
    const float service = 150;
    // Half the play button, a gap of 20, then half a service button: 310 + 20 + 75 = 405. Derived
    // from `play`, so the pair moves along if that width changes.
    const float serviceX = play.x * 0.5f + 20 + service * 0.5f;
    Button& leaderboardButton = IconButton(menu, "LeaderboardButton", UiIcon::Leaderboard, ButtonStyle::Secondary, service);
    LayoutRect::Of(leaderboardButton.Owner()).Place({0.5f, 0}, {-serviceX, 380}, {service, service});
    Button& achievementsButton = IconButton(menu, "AchievementsButton", UiIcon::Trophy, ButtonStyle::Secondary, service);
    LayoutRect::Of(achievementsButton.Owner()).Place({0.5f, 0}, {serviceX, 380}, {service, service});

    Button* claim = nullptr;
    WelcomePanel& welcome = Welcome(claim);

    auto& menuPanel = root.AddComponent<game::MainMenuUI>();
    menuPanel.IsActiveOnStart = false;
    menuPanel._coinText = &coins;
    menuPanel._soundToggle = &sound;
    menuPanel._welcomeUIPanel = &welcome;
    menuPanel._playButton = &playButton;
    menuPanel._claimWelcomeButton = claim;
    menuPanel._missionsButton = &missionsButton;
    // May be null, as may the free-coins panel below; both are passed on as they came.
    menuPanel._missionsPanel = missions;
    menuPanel._freeCoinsButton = &freeCoinsButton;
    menuPanel._earnGoldPanel = freeCoins;
    menuPanel._leaderboardButton = &leaderboardButton;
    menuPanel._achievementsButton = &achievementsButton;
    return root;
}

}  // namespace scenes
