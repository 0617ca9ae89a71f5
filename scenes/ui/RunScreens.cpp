/*
 * Creates the game scene's run screens in one pass: the HUD, the consumable offer, the pause card,
 * and the store with the menu button that opens it. The builders share a pattern: make a canvas,
 * lay out widgets with the UI helpers, add the game component and store widget pointers in its
 * public fields. Repeated rows and slots come from lists of types, whose order is the order on
 * screen. BuildRunScreens fixes the order of the work, since the store keeps a pointer to the
 * offer, and the pause button and trigger need the pause panel.
 */
#include "scenes/ui/RunScreens.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "game/progression/PowerUpUpgradeTables.h"
#include "game/ui/framework/UIButtonFeedback.h"
#include "game/ui/screens/ConsumablePopUpUI.h"
#include "game/ui/screens/InGameUI.h"
#include "game/ui/screens/PauseTrigger.h"
#include "game/ui/screens/PauseUIPanel.h"
#include "game/ui/screens/PowerUpUIPanel.h"
#include "scenes/ui/RunScreenSwitch.h"
#include "scenes/ui/TabHighlight.h"
#include "scenes/ui/ToggleIcons.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace scenes {

namespace {

using namespace engine;
using namespace UiKit;
using game::EConsumables;
using game::EPowerUpType;

constexpr float kMargin = 48;
// Sizes the pause button and also the start of the timer column and of the consumable slots beside
// it, so they move along when it changes.
constexpr float kPauseButton = 132;
constexpr float kTimer = 132;
// Gives the order in the HUD, the offer and the store's booster page. A new entry also needs its
// texts in NameOf and WhatItDoes, and more room in the offer, whose strip is filled by three
// slots.
constexpr std::array<EConsumables, 3> kConsumables = {EConsumables::ExtraLife, EConsumables::HeadStart,
                                                      EConsumables::ScoreDouble};

// Gives the caption the player reads; object names come from game::ToString instead. None ends at
// the empty string, and as there is no default case a compiler can warn when a new type is left
// out.
const char* NameOf(EPowerUpType type) {
    switch (type) {
        case EPowerUpType::Magnet: return "Magnet";
        case EPowerUpType::CoinDouble: return "Double Coins";
        case EPowerUpType::Shield: return "Shield";
        case EPowerUpType::Scooter: return "Scooter";
        case EPowerUpType::None: break;
    }
    return "";
}

const char* NameOf(EConsumables type) {
    switch (type) {
        case EConsumables::ExtraLife: return "Extra Life";
        case EConsumables::HeadStart: return "Head Start";
        case EConsumables::ScoreDouble: return "Double Score";
        case EConsumables::None: break;
    }
    return "";
}

const char* WhatItDoes(EConsumables type) {
    switch (type) {
        case EConsumables::ExtraLife: return "Get up again after a crash";
        case EConsumables::HeadStart: return "Fly the first stretch of the run";
        case EConsumables::ScoreDouble: return "The run's score counts twice";
        case EConsumables::None: break;
    }
    return "";
}

// A dark pill behind figures, so they read over the bright platform and the dark roof alike.
SceneObject& Pill(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& holder = Ui(name, parent);
    LayoutRect::Of(holder).Place(anchor, position, size);
    SceneObject& face = RoundedPanel(holder, UiPalette::Panel.WithAlpha(0.8f), size.y / 128.0f);
    // Counts on RoundedPanel having put a UiImage on the face it returns, since the result is used
    // unchecked. Pointer hits are turned off because the pill is a background and must not catch
    // taps.
    face.GetComponent<UiImage>()->SetPointerTarget(false);
    return face;
}

// Puts the image on the object it is given, so stacked discs, such as a timer's back, ring and
// centre, need an object each.
UiImage& Disc(SceneObject& o, Color color) {
    UiImage& image = o.AddComponent<UiImage>();
    image.SetSprite(UiShapes::Disc());
    image.SetColor(color);
    image.SetPointerTarget(false);
    return image;
}

// The inset is taken off all four sides: 36 in a timer of 132 and 24 in a consumable slot of 108
// both leave an icon of 60.
SceneObject& IconIn(SceneObject& parent, UiIcon icon, Color color, float inset) {
    SceneObject& o = Ui("Icon", parent);
    LayoutRect::Of(o).FillParent({inset, inset, inset, inset});
    Icon(o, icon, color);
    return o;
}

void BuildHud(SceneObject& root, game::InGameUI& hud) {
    SceneObject& distance = Pill(root, "Distance", {1, 1}, {-kMargin, -kMargin}, {470, 124});
    hud._runDistanceText =
        &FillLabel(distance, "0 m", 84, UiPalette::Text, BoxAlignment::MiddleRight, FontStyle::Bold, {20, 40, 0, 0});

    // Starts 144 below the distance pill, which is that pill's height of 124 and a gap of 20.
    SceneObject& coins = Pill(root, "Coins", {1, 1}, {-kMargin, -kMargin - 144}, {360, 108});
    SceneObject& coin = Ui("Coin", coins);
    LayoutRect::Of(coin).Place({0, 0.5f}, {22, 0}, {74, 74});
    Icon(coin, UiIcon::Coin, UiPalette::Gold);
    // The left padding of 100 keeps the figures clear of the coin, which ends at 22 + 74 = 96.
    hud._coinCountText =
        &FillLabel(coins, "0", 66, UiPalette::Gold, BoxAlignment::MiddleRight, FontStyle::Bold, {100, 36, 0, 0});

    // Timers down the left side, below the pause button; each shows only while its power-up runs.
    const float top = kMargin + kPauseButton + 36;
    int row = 0;
    for (EPowerUpType type : game::kAllPowerUpTypes) {
        SceneObject& holder = Ui(std::string(game::ToString(type)), root);
        // The column starts at 48 + 132 + 36 = 216 from the top and goes down by 132 + 22 = 154 a
        // row, so the second timer is at 370. A type keeps its row whether or not the others are
        // showing.
        LayoutRect::Of(holder).Place({0, 1}, {kMargin, -(top + row * (kTimer + 22))}, {kTimer, kTimer});
        Disc(holder, UiPalette::Panel.WithAlpha(0.85f));
        SceneObject& ring = Ui("Fill", holder);
        LayoutRect::Of(ring).FillParent({6, 6, 6, 6});
        UiImage& fill = Disc(ring, UiIcons::ColorOf(type));
        // The coloured disc is drawn as a radial fill from the top. The inner disc is inset by 20
        // against the ring's 6 and covers its middle, so what remains is a band 14 wide that can
        // be wound down.
        fill.SetType(ImageType::Filled);
        fill.SetFillMethod(FillMethod::Radial);
        fill.SetFillOrigin(FillOrigin::Top);
        SceneObject& inner = Ui("Inner", holder);
        LayoutRect::Of(inner).FillParent({20, 20, 20, 20});
        Disc(inner, UiPalette::Panel);
        IconIn(holder, UiIcons::For(type), UiIcons::ColorOf(type), 36);
        holder.SetActive(false);
        // The HUD gets the holder to show or hide the whole timer and the fill to set how much of
        // the ring is left.
        hud._activePowerUpList.push_back({type, &holder, &fill});
        ++row;
    }

    // The chosen consumable, right of the pause button, until it takes effect.
    int slot = 0;
    for (EConsumables type : kConsumables) {
        SceneObject& holder = Ui(std::string(game::ToString(type)), root);
        // The slots start at x = 48 + 132 + 24 = 204 and step by 120. The extra 12 down centres a
        // slot of 108 on the pause button of 132, as (132 - 108) / 2 = 12.
        LayoutRect::Of(holder).Place({0, 1}, {kMargin + kPauseButton + 24 + slot * 120.0f, -kMargin - 12}, {108, 108});
        Disc(holder, UiPalette::Panel.WithAlpha(0.85f));
        IconIn(holder, UiIcons::For(type), UiIcons::ColorOf(type), 24);
        holder.SetActive(false);
        hud._activeConsumableList.push_back({type, &holder, {}});
        ++slot;
    }
}

game::ConsumablePopUpUI& BuildConsumableOffer() {
    SceneObject& root = CreateUiObject("ConsumableOffer", nullptr);
    // One above the HUD's order, so that the offer lies over the HUD and not level with it.
    ScreenCanvas(root, kHudSortingOrder + 1);
    SceneObject& strip = Ui("Strip", root);
    LayoutRect::Of(strip).Place({0, 0.5f}, {kMargin, -120}, {720, 360});
    SceneObject& face = RoundedPanel(strip, UiPalette::Panel.WithAlpha(0.95f));
    SceneObject& title = Ui("Title", face);
    PlaceTopLeft(title, {36, 22}, {648, 64});
    Label(title, "Boost this run", kBodySize, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold);

    auto& offer = root.AddComponent<game::ConsumablePopUpUI>();
    // The component gets the strip's rectangle, not the root's, so it can move the strip without
    // moving the canvas.
    offer._rectTransform = &LayoutRect::Of(strip);
    int slot = 0;
    for (EConsumables type : kConsumables) {
        SceneObject& o = Ui(std::string(game::ToString(type)), face);
        // Slots of 204 step by 222, so they start at 36, 258 and 480; the last ends at 684 and
        // leaves the same margin of 36 on the right of the 720 wide strip.
        PlaceTopLeft(o, {36 + slot * 222.0f, 100}, {204, 204});
        Picture(o, Color::White(), 0.8f);
        Button& button = o.AddComponent<Button>();
        ColorBlock colors = ButtonColors(ButtonStyle::Neutral);
        button.SetColors(colors);
        o.AddComponent<game::UIButtonFeedback>();
        SceneObject& icon = Ui("Icon", o);
        PlaceTopLeft(icon, {42, 18}, {120, 120});
        Icon(icon, UiIcons::For(type), UiIcons::ColorOf(type));
        SceneObject& count = Ui("Count", o);
        LayoutRect::Of(count).SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 10}).SetSizeDelta({0, 56});
        TextLabel& countText = Label(count, "x0", kSmallSize, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);
        // Ties the type to its button and count label. No click is subscribed here; the component
        // has the button for that.
        offer._consumableComponentList.push_back({type, &button, &countText});
        ++slot;
    }
    SceneObject& track = Ui("Timer", face);
    // The anchors span the full width, so the negative size takes 72 off it: 720 - 72 = 648, the
    // width of the title, with 36 free at either end.
    LayoutRect::Of(track).SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 22}).SetSizeDelta({-72, 14});
    Picture(track, UiPalette::BarOff, 0.2f);
    SceneObject& bar = Ui("Fill", track);
    LayoutRect::Of(bar).FillParent();
    UiImage& fill = bar.AddComponent<UiImage>();
    fill.SetColor(UiPalette::Gold);
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);
    // Filling from the left keeps the left end in place, so the bar's right end moves as the
    // amount changes.
    fill.SetFillOrigin(FillOrigin::Left);
    offer._timerFill = &fill;
    return offer;
}

game::PauseUIPanel& BuildPause() {
    SceneObject& root = CreateUiObject("PauseScreen", nullptr);
    ScreenCanvas(root, kPauseSortingOrder);
    root.AddComponent<OpacityGroup>();
    Scrim(root);
    SceneObject& card = Ui("Card", root);
    LayoutRect::Of(card).Place({0.5f, 0.5f}, {0, 0}, {760, 1040});
    SceneObject& face = RoundedPanel(card, UiPalette::Panel);
    SceneObject& title = Ui("Title", face);
    PlaceTopLeft(title, {0, 50}, {760, 110});
    Label(title, "Paused", kTitleSize, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);

    const Vec2 size{560, 132};
    // Turns a distance down from the card's top into the negative offset that the layout wants.
    // The buttons come every 170 and are 132 high, which leaves 38 between them.
    auto place = [&](Button& b, float y) { LayoutRect::Of(b.Owner()).Place({0.5f, 1}, {0, -y}, size); };
    Button& resume = MakeButton(face, "Resume", "Resume", ButtonStyle::Primary, size, kBodySize, UiIcon::Play);
    place(resume, 210);
    Button& restart = MakeButton(face, "Restart", "Restart", ButtonStyle::Neutral, size, kBodySize, UiIcon::Restart);
    place(restart, 380);
    Button& home = MakeButton(face, "Home", "Home", ButtonStyle::Neutral, size, kBodySize, UiIcon::Home);
    place(home, 550);

    SceneObject& soundRow = Ui("Sound", face);
    LayoutRect::Of(soundRow).Place({0.5f, 1}, {0, -740}, {560, 150});
    SceneObject& soundLabel = Ui("Label", soundRow);
    // The right padding of 180 leaves room for the switch, which is 150 wide, and 30 of space
    // before it.
    LayoutRect::Of(soundLabel).FillParent({10, 180, 0, 0});
    Label(soundLabel, "Sound", kBodySize, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold);
    SceneObject& switchObject = Ui("SoundToggle", soundRow);
    LayoutRect::Of(switchObject).Place({1, 0.5f}, {0, 0}, {150, 150});
    UiImage& face2 = switchObject.AddComponent<UiImage>();
    face2.SetSprite(UiShapes::Disc());
    Toggle& toggle = switchObject.AddComponent<Toggle>();
    toggle.SetColors(ButtonColors(ButtonStyle::Primary));
    switchObject.AddComponent<game::UIButtonFeedback>();
    // Both icons lie in the same place on the switch; ToggleIcons gets the two of them and the
    // toggle so that the picture can follow its state.
    SceneObject& on = IconIn(switchObject, UiIcon::SoundOn, UiPalette::Text, 36);
    SceneObject& off = IconIn(switchObject, UiIcon::SoundOff, UiPalette::TextDim, 36);
    auto& icons = switchObject.AddComponent<ToggleIcons>();
    icons._toggle = &toggle;
    icons._on = &on;
    icons._off = &off;

    auto& pause = root.AddComponent<game::PauseUIPanel>();
    pause.IsActiveOnStart = false;
    pause.UseHardwareBack = true;
    pause._soundToggle = &toggle;
    // The panel listens to its own closing, so what OnPanelDeactivated does is tied to the panel
    // going down and not to the Resume button alone.
    pause.OnDeactivate.Subscribe(&pause, &game::PauseUIPanel::OnPanelDeactivated);
    resume.OnClick().Subscribe(&pause, &game::PauseUIPanel::OnClickResumeGame);
    restart.OnClick().Subscribe(&pause, &game::PauseUIPanel::ReloadGame);
    home.OnClick().Subscribe(&pause, &game::PauseUIPanel::OnHomeButtonClicked);
    return pause;
}

void BuildPowerUpRow(SceneObject& page, EPowerUpType type, int index, int levels, game::PowerUpUIPanel& store) {
    SceneObject& row = Ui(std::string(game::ToString(type)), page);
    // Rows are 240 high and start every 262, which leaves 22 between them; the booster rows use
    // the same step.
    PlaceTopLeft(row, {0, index * 262.0f}, {900, 240});
    Picture(row, UiPalette::PanelRaised, 0.7f).SetPointerTarget(false);
    SceneObject& badge = Ui("Badge", row);
    LayoutRect::Of(badge).Place({0, 0.5f}, {28, 0}, {176, 176});
    Disc(badge, UiPalette::Panel);
    IconIn(badge, UiIcons::For(type), UiIcons::ColorOf(type), 34);
    SceneObject& name = Ui("Name", row);
    PlaceTopLeft(name, {232, 36}, {360, 70});
    Label(name, NameOf(type), kBodySize, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold);

    game::PowerUpUIBlocks block;
    block.EPowerUpType = type;
    // Shares 340 of width among the bars with gaps of 10, up to 64 a bar. Five levels give (340 -
    // 40) / 5 = 60; three would give about 107 and are held at 64. The inner max avoids a division
    // by zero when there are no levels, in which case the loop adds no bars.
    const float barWidth = std::min(64.0f, (340.0f - (levels - 1) * 10.0f) / static_cast<float>(std::max(levels, 1)));
    for (int i = 0; i < levels; ++i) {
        SceneObject& slot = Ui("Level", row);
        PlaceTopLeft(slot, {232 + i * (barWidth + 10), 140}, {barWidth, 30});
        Picture(slot, UiPalette::BarOff, 0.2f).SetPointerTarget(false);
        SceneObject& lit = Ui("On", slot);
        LayoutRect::Of(lit).FillParent();
        Picture(lit, UiIcons::ColorOf(type), 0.2f).SetPointerTarget(false);
        // The list takes the lit child and not the slot, so switching a level off still leaves its
        // dark bar to show that the level exists. Bars are added from left to right, so the index
        // follows the level.
        block.PowerUpLevelBars.emplace_back(&lit);
    }

    SceneObject& cost = Ui("Cost", row);
    LayoutRect::Of(cost).Place({1, 0.5f}, {-30, 58}, {270, 64});
    SceneObject& coin = Ui("Coin", cost);
    LayoutRect::Of(coin).Place({0, 0.5f}, {10, 0}, {54, 54});
    Icon(coin, UiIcon::Coin, UiPalette::Gold);
    block.PowerUpCostText = &FillLabel(cost, "", kBodySize, UiPalette::Gold, BoxAlignment::MiddleRight, FontStyle::Bold, {76, 0, 0, 0});
    Button& upgrade = MakeButton(row, "Upgrade", "Upgrade", ButtonStyle::Secondary, {270, 104}, kSmallSize + 4);
    LayoutRect::Of(upgrade.Owner()).Place({1, 0.5f}, {-30, -48}, {270, 104});
    block.UpgradeButton = &upgrade;
    // MakeButton returns just the button, so its caption is looked up among the children, for the
    // store to be able to change the text.
    block.UpgradeText = upgrade.Owner().GetComponentInChildren<TextLabel>(true);
    // The block is moved into the store when its fields are filled in, and must not be used after
    // this. It holds pointers to widgets that live in the scene, so the list may grow without
    // harming them.
    store._powerUpUIBlocks.push_back(std::move(block));
}

// Shows what a booster does and how many are owned. Unlike a power-up row it has no button, so the
// store gets just the type and the count label.
void BuildBoosterRow(SceneObject& page, EConsumables type, int index, game::PowerUpUIPanel& store) {
    SceneObject& row = Ui(std::string(game::ToString(type)), page);
    PlaceTopLeft(row, {0, index * 262.0f}, {900, 240});
    Picture(row, UiPalette::PanelRaised, 0.7f).SetPointerTarget(false);
    SceneObject& badge = Ui("Badge", row);
    LayoutRect::Of(badge).Place({0, 0.5f}, {28, 0}, {176, 176});
    Disc(badge, UiPalette::Panel);
    IconIn(badge, UiIcons::For(type), UiIcons::ColorOf(type), 34);
    SceneObject& name = Ui("Name", row);
    PlaceTopLeft(name, {232, 44}, {460, 70});
    Label(name, NameOf(type), kBodySize, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold);
    SceneObject& what = Ui("About", row);
    PlaceTopLeft(what, {232, 124}, {440, 80});
    Label(what, WhatItDoes(type), kSmallSize - 4, UiPalette::TextDim, BoxAlignment::UpperLeft);
    SceneObject& owned = Ui("Owned", row);
    LayoutRect::Of(owned).Place({1, 0.5f}, {-40, 30}, {200, 90});
    TextLabel& count = Label(owned, "0", kTitleSize, UiPalette::Gold, BoxAlignment::MiddleRight, FontStyle::Bold);
    SceneObject& caption = Ui("Caption", row);
    LayoutRect::Of(caption).Place({1, 0.5f}, {-40, -50}, {200, 50});
    Label(caption, "owned", kSmallSize - 4, UiPalette::TextDim, BoxAlignment::MiddleRight);
    store._consumableCount.push_back({type, &count});
}

void BuildStore(game::ConsumablePopUpUI* offer) {
    SceneObject& root = CreateUiObject("Store", nullptr);
    ScreenCanvas(root, kStoreSortingOrder);
    root.AddComponent<OpacityGroup>();
    Scrim(root);
    SceneObject& card = Ui("Card", root);
    LayoutRect::Of(card).Place({0.5f, 0.5f}, {0, 0}, {1000, 1720});
    SceneObject& face = RoundedPanel(card, UiPalette::Panel);
    SceneObject& title = Ui("Title", face);
    PlaceTopLeft(title, {50, 44}, {500, 110});
    Label(title, "Store", kTitleSize, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold);
    SceneObject& wallet = Ui("Wallet", face);
    LayoutRect::Of(wallet).Place({1, 1}, {-50, -52}, {360, 96});
    Picture(wallet, UiPalette::PanelRaised, 96.0f / 128.0f).SetPointerTarget(false);
    SceneObject& coin = Ui("Coin", wallet);
    LayoutRect::Of(coin).Place({0, 0.5f}, {18, 0}, {66, 66});
    Icon(coin, UiIcon::Coin, UiPalette::Gold);
    TextLabel& coins = FillLabel(wallet, "0", 58, UiPalette::Gold, BoxAlignment::MiddleRight, FontStyle::Bold, {90, 30, 0, 0});

    Button& powerUpsTab = MakeButton(face, "PowerUpsTab", "Power-ups", ButtonStyle::Neutral, {430, 112});
    LayoutRect::Of(powerUpsTab.Owner()).Place({0.5f, 1}, {-225, -200}, {430, 112});
    Button& boostersTab = MakeButton(face, "BoostersTab", "Boosters", ButtonStyle::Neutral, {430, 112});
    LayoutRect::Of(boostersTab.Owner()).Place({0.5f, 1}, {225, -200}, {430, 112});

    auto page = [&face](const char* name) -> SceneObject& {
        SceneObject& p = Ui(name, face);
        // Both pages take the same rectangle, so one has to be hidden while the other shows; the
        // tabs' handlers below see to the choice.
        PlaceTopLeft(p, {50, 360}, {900, 1100});
        return p;
    };
    SceneObject& powerUpPage = page("PowerUps");
    SceneObject& boosterPage = page("Boosters");
    // The open page's tab is lit: a bar of the accent colour under its caption.
    for (auto [tab, shown] : {std::pair{&powerUpsTab, &powerUpPage}, std::pair{&boostersTab, &boosterPage}}) {
        SceneObject& bar = Ui("Selected", tab->Owner());
        LayoutRect::Of(bar).SetAnchors({0.2f, 0}, {0.8f, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 12}).SetSizeDelta({0, 10});
        Picture(bar, UiPalette::Gold, 0.1f).SetPointerTarget(false);
        auto& highlight = tab->Owner().AddComponent<TabHighlight>();
        // Links the tab's bar to its page, so that the highlight can follow the page itself and
        // not the click on the tab.
        highlight._page = shown;
        highlight._highlight = &bar;
    }

    auto& store = root.AddComponent<game::PowerUpUIPanel>();
    store.IsActiveOnStart = false;
    store.UseHardwareBack = true;
    store._powerUpPanel = &powerUpPage;
    store._boosterPanel = &boosterPage;
    store._coinsText = &coins;
    // Keeps the pointer to the offer, which is why the offer has to be built before the store.
    store._useConsumablePopUp = offer;
    const std::vector<game::PowerUpUpgradeDetails> tables = game::PowerUpUpgradeTables::Load();
    int index = 0;
    for (EPowerUpType type : game::kAllPowerUpTypes) {
        // The number of level bars comes from the upgrade table of the type. Five is used when no
        // table names it; if several did, the last would win, since the search runs on to the end.
        int levels = 5;
        for (const auto& table : tables) {
            if (table.EPowerUpType == type) levels = static_cast<int>(table.PowerupUprades.size());
        }
        BuildPowerUpRow(powerUpPage, type, index++, levels, store);
    }
    // Starts again at the top, because the boosters are rows of their own page.
    index = 0;
    for (EConsumables type : kConsumables) BuildBoosterRow(boosterPage, type, index++, store);

    Button& close = MakeButton(face, "Close", "Close", ButtonStyle::Neutral, {360, 124});
    LayoutRect::Of(close.Owner()).Place({0.5f, 0}, {0, 56}, {360, 124});
    // Handed over as a back button, so the panel itself deals with the click and nothing is
    // subscribed here.
    store.BackButtons.emplace_back(&close);
    powerUpsTab.OnClick().Subscribe(&store, &game::PowerUpUIPanel::ActivatePowerUpPanel);
    boostersTab.OnClick().Subscribe(&store, &game::PowerUpUIPanel::ActivateBoosterPanel);
    // The same handler as the power-ups tab, so when the store signals that it is ready to open it
    // picks that page, whichever tab was used last.
    store.OnReadyToActivate.Subscribe(&store, &game::PowerUpUIPanel::ActivatePowerUpPanel);

    SceneObject& strip = Ui("NotEnoughCoins", root);
    // Hangs on the root and not on the card, so its place is measured from the screen's edge and
    // the panel can move it independently of the card.
    LayoutRect::Of(strip).Place({0, 0}, {0, 230}, {760, 130});
    SceneObject& stripFace = RoundedPanel(strip, UiPalette::Danger, 130.0f / 128.0f);
    SceneObject& stripCoin = Ui("Coin", stripFace);
    LayoutRect::Of(stripCoin).Place({0, 0.5f}, {90, 0}, {74, 74});
    Icon(stripCoin, UiIcon::Coin, UiPalette::Gold);
    FillLabel(stripFace, "Not enough coins", kBodySize, UiPalette::Text, BoxAlignment::MiddleLeft, FontStyle::Bold, {190, 20, 0, 0});
    store._notEnoughCoinsPopUp = &LayoutRect::Of(strip);

    // Opened from the menu.
    SceneObject& menuRoot = CreateUiObject("Menu", nullptr);
    ScreenCanvas(menuRoot, kHudSortingOrder);
    // The menu has a root and an opacity group of its own, apart from the store's, so the store
    // button can fade away without affecting the store panel.
    auto& menuGroup = menuRoot.AddComponent<OpacityGroup>();
    Button& open = MakeButton(menuRoot, "StoreButton", "Store", ButtonStyle::Secondary, {330, 128}, kBodySize, UiIcon::Store);
    LayoutRect::Of(open.Owner()).Place({1, 1}, {-kMargin, -kMargin}, {330, 128});
    // The handler holds the store by reference, so the store component must live as long as this
    // button can be clicked.
    open.OnClick().Subscribe([&store] { store.ActivatePanel(true); });
    // This switch looks after the menu's group; its HUD reference stays empty, and Fade passes
    // over an empty group.
    menuRoot.AddComponent<RunScreenSwitch>()._menu = &menuGroup;
}

}  // namespace

void BuildRunScreens() {
    SceneObject& root = CreateUiObject("RunHud", nullptr);
    ScreenCanvas(root, kHudSortingOrder);
    auto& hudGroup = root.AddComponent<OpacityGroup>();
    auto& hud = root.AddComponent<game::InGameUI>();
    BuildHud(root, hud);
    // The HUD has its own switch with just the HUD's group set, the counterpart of the one on the
    // menu's root.
    root.AddComponent<RunScreenSwitch>()._hud = &hudGroup;

    game::ConsumablePopUpUI& offer = BuildConsumableOffer();
    game::PauseUIPanel& pause = BuildPause();
    // Built under the HUD's root, so it fades with the HUD's opacity group and takes no input
    // while that group is hidden. The pause panel has to exist first, as both the click and the
    // trigger below point to it.
    Button& pauseButton = IconButton(root, "PauseButton", UiIcon::Pause, ButtonStyle::Neutral, kPauseButton);
    LayoutRect::Of(pauseButton.Owner()).Place({0, 1}, {kMargin, -kMargin}, {kPauseButton, kPauseButton});
    pauseButton.OnClick().Subscribe(&pause, &game::PauseUIPanel::OnClickPauseGame);
    root.AddComponent<game::PauseTrigger>()._pausePanel = &pause;
    BuildStore(&offer);
}

}  // namespace scenes
