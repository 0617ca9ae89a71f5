/*
 * Builds the two screens that end a run, each as a new root object with its own canvas, and
 * returns that root. The widgets are laid out first and then handed to the game components through
 * their public fields. The revive offer gets a countdown, two choices, an advert component and a
 * no-ads message; the result gets its score rows, edge lamps and buttons. No clicks are subscribed
 * here: the components receive the buttons, and the texts set here are starting values.
 */
#include "scenes/ui/RunEndScreens.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "game/ui/screens/GameOverPanel.h"
#include "game/ui/screens/ReviveUIPanel.h"
#include "game/ui/screens/ScreenshotAndShare.h"
#include "game/ui/screens/TestAds.h"
#include "game/ui/screens/UINoAdsPanel.h"
#include "scenes/ui/NoAdsMessage.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

#include <string>

namespace scenes {

namespace {

using namespace engine;
using namespace UiKit;

constexpr Vec2 kOfferBox{920, 700};
constexpr Vec2 kOfferButton{400, 140};
// Sizes the result card and also the path of the lamps round it, so a change here moves both
// together.
constexpr Vec2 kResultBox{900, 1080};
constexpr int kLightCount = 18;
constexpr float kResultFadeInSeconds = 0.1f;

// A bar that runs down from full: a dark track and a gold fill.
Slider& CountdownBar(SceneObject& parent) {
    SceneObject& o = Ui("TimerBar", parent);
    LayoutRect::Of(o).Place({0.5f, 0.5f}, {0, 10}, {760, 30});
    SceneObject& track = Ui("Track", o);
    LayoutRect::Of(track).FillParent();
    Picture(track, UiPalette::BarOff, 15.0f / 32.0f).SetSprite(UiShapes::RoundedRect());
    SceneObject& fill = Ui("Fill", o);
    // The fill adds no size of its own to the span between its anchors; its length is left to the
    // slider, which receives this rectangle below.
    LayoutRect::Of(fill).SetSizeDelta({0, 0});
    Picture(fill, UiPalette::Gold, 15.0f / 32.0f).SetSprite(UiShapes::RoundedRect());
    Slider& slider = o.AddComponent<Slider>();
    slider.SetFillRect(&LayoutRect::Of(fill));
    // The value is the share of time left, from 1 down to 0. The starting value is set without
    // notifying listeners, and the slider is not interactable because it shows time and is not for
    // dragging.
    slider.SetRange(0, 1);
    slider.SetValueWithoutNotify(1);
    slider.SetInteractable(false);
    return slider;
}

// The caption and the value both fill the whole row, one aligned left and the other right, so no
// column widths are needed, but a very long value would run into the caption. The y argument is a
// positive distance down from the top. Returns the value's label for the panel to write to.
TextLabel& ResultRow(SceneObject& parent, const char* name, const char* caption, float y, Color valueColor, float size) {
    SceneObject& row = Ui(name, parent);
    LayoutRect::Of(row).Place({0.5f, 1}, {0, -y}, {700, 110});
    SceneObject& left = Ui("Caption", row);
    LayoutRect::Of(left).FillParent();
    FillLabel(left, caption, kBodySize, UiPalette::TextDim, BoxAlignment::MiddleLeft);
    SceneObject& right = Ui("Value", row);
    LayoutRect::Of(right).FillParent();
    return FillLabel(right, "0", size, valueColor, BoxAlignment::MiddleRight, FontStyle::Bold);
}

}  // namespace

SceneObject& BuildReviveOffer() {
    SceneObject& root = CreateUiObject("ReviveOffer", nullptr);
    ScreenCanvas(root, kReviveSortingOrder);

    SceneObject& box = Ui("Content", root);
    LayoutRect::Of(box).Place({0.5f, 0.5f}, {0, 180}, kOfferBox);
    SceneObject& face = RoundedPanel(box, UiPalette::Panel);
    SceneObject& title = Ui("Title", face);
    LayoutRect::Of(title).Place({0.5f, 1}, {0, -50}, {820, 100});
    FillLabel(title, "Keep running?", kTitleSize * 0.8f, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);
    SceneObject& seconds = Ui("TimerText", face);
    LayoutRect::Of(seconds).Place({0.5f, 0.5f}, {0, 120}, {300, 150});
    TextLabel& timerText = FillLabel(seconds, "5", 130, UiPalette::Gold, BoxAlignment::MiddleCenter, FontStyle::Bold);
    Slider& bar = CountdownBar(face);

    Button& life = MakeButton(face, "UseExtraLifeButton", "Extra life", ButtonStyle::Secondary, kOfferButton, kBodySize,
                              UiIcon::ExtraLife);
    // The centres lie 400 / 2 + 20 = 220 from the middle. The pair spans 840 of the card's 920,
    // with 40 between the buttons and 40 at either side.
    LayoutRect::Of(life.Owner()).Place({0.5f, 0}, {-kOfferButton.x * 0.5f - 20, 70}, kOfferButton);
    Button& advert = MakeButton(face, "WatchAdButton", "Watch ad", ButtonStyle::Primary, kOfferButton, kBodySize, UiIcon::Play);
    LayoutRect::Of(advert.Owner()).Place({0.5f, 0}, {kOfferButton.x * 0.5f + 20, 70}, kOfferButton);

    auto& ads = root.AddComponent<game::TestAds>();
    auto& offer = root.AddComponent<game::ReviveUIPanel>();
    // The panel gets the card's rectangle and not the root's, so it can move the card while the
    // canvas stays put.
    offer._content = &LayoutRect::Of(box);
    offer._timerSlider = &bar;
    offer._timerText = &timerText;
    offer._useExtraLifeButton = &life;
    offer._watchAdButton = &advert;
    // The call type marks the message as belonging to the revive offer; it is built with this
    // root, so it is part of the same screen.
    offer._noAdsPanel = &BuildNoAdsMessage(root, game::ECallType::Revive);
    offer.InterstitialAds = &ads;
    return root;
}

SceneObject& BuildGameOverScreen() {
    SceneObject& root = CreateUiObject("GameOverPanel", nullptr);
    ScreenCanvas(root, kGameOverSortingOrder);
    root.AddComponent<OpacityGroup>();
    Scrim(root);

    SceneObject& holder = Ui("Result", root);
    LayoutRect::Of(holder).Place({0.5f, 0.5f}, {0, 60}, kResultBox);
    SceneObject& face = RoundedPanel(holder, UiPalette::Panel);
    // The texts and buttons sit in their own layer beside the lamps, so the panel can treat the
    // content apart from the lights.
    SceneObject& content = Ui("GameOverContent", face);
    LayoutRect::Of(content).FillParent();

    // The marquee: small lamps round the result's edge.
    auto& panel = root.AddComponent<game::GameOverPanel>();
    SceneObject& lamps = Ui("Lights", face);
    LayoutRect::Of(lamps).FillParent({26, 26, 26, 26});
    // The lamps' rectangle is inset by 26 on both sides, hence 52: w is 848, h is 1028 and the
    // perimeter 3752, which spaces 18 lamps about 208 apart.
    const float w = kResultBox.x - 52, h = kResultBox.y - 52;
    const float perimeter = 2 * (w + h);
    for (int i = 0; i < kLightCount; ++i) {
        // The distance d runs clockwise from the top left corner, and a side that is passed takes
        // its length off d. Lamp 5 has d = 1042; less the top's 848 that leaves 194, so it sits at
        // (848, 194) on the right side.
        float d = perimeter * static_cast<float>(i) / kLightCount;
        Vec2 p;
        if (d < w) {
            p = {d, 0};
        } else if ((d -= w) < h) {
            p = {w, d};
        } else if ((d -= h) < w) {
            p = {w - d, h};
        } else {
            // Here d has lost the lengths of the top and the right side but not of the bottom, so
            // w still comes off. Lamp 14 arrives with 1042, and 1028 - (1042 - 848) puts it at a
            // height of about 834, on the way back up.
            p = {0, h - (d - w)};
        }
        SceneObject& lamp = Ui("Light" + std::to_string(i), lamps);
        // Taking off half of the 22 wide disc puts its centre, not its corner, on the path.
        PlaceTopLeft(lamp, p - Vec2{11, 11}, {22, 22});
        Picture(lamp, UiPalette::Gold, 1).SetSprite(UiShapes::Disc());
        panel._lights.push_back(&lamp);
    }

    SceneObject& title = Ui("Title", content);
    LayoutRect::Of(title).Place({0.5f, 1}, {0, -70}, {800, 120});
    FillLabel(title, "Run over", kTitleSize, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);
    // The rows are 110 high and start 120 apart; the rule at 590 comes 10 below the last of the
    // three, and the total starts 30 under the rule.
    panel._distanceText = &ResultRow(content, "Distance", "Distance", 230, UiPalette::Text, kHeadingSize);
    panel._coinsText = &ResultRow(content, "Coins", "Coins", 350, UiPalette::Gold, kHeadingSize);
    panel._comboBonusText = &ResultRow(content, "Bonus", "Score bonus", 470, UiPalette::BarOn, kHeadingSize);
    SceneObject& rule = Ui("Rule", content);
    LayoutRect::Of(rule).Place({0.5f, 1}, {0, -590}, {700, 4});
    Picture(rule, UiPalette::PanelEdge);
    panel._totalScoreText = &ResultRow(content, "Score", "Score", 620, UiPalette::Gold, kTitleSize);

    const Vec2 button{360, 140};
    Button& home = MakeButton(content, "HomeButton", "Home", ButtonStyle::Neutral, button, kBodySize, UiIcon::Home);
    LayoutRect::Of(home.Owner()).Place({0.5f, 0}, {-button.x * 0.5f - 20, 80}, button);
    Button& replay = MakeButton(content, "ReplayButton", "Replay", ButtonStyle::Primary, button, kBodySize, UiIcon::Restart);
    LayoutRect::Of(replay.Owner()).Place({0.5f, 0}, {button.x * 0.5f + 20, 80}, button);

    Button& share = MakeButton(content, "ShareButton", "Share", ButtonStyle::Secondary, {200, 90}, kSmallSize);
    // Under the score, clear of the title and of the two buttons.
    LayoutRect::Of(share.Owner()).Place({0.5f, 0}, {0, 250}, {200, 90});
    root.AddComponent<game::ScreenshotAndShare>()._shareButton = &share;

    panel.IsActiveOnStart = false;
    // The result already waits its second after the end of the run; a short fade keeps it soft
    // without making the way back to the next run longer than it must be.
    panel.FadeInTime = kResultFadeInSeconds;
    // The component was added before the lamps because the loop fills its list; the remaining
    // links are made here, once the widgets exist.
    panel.GameOverContent = &content;
    panel._replayButton = &replay;
    panel._homeButton = &home;
    return root;
}

}  // namespace scenes
