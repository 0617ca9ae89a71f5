/*
 * Builds the promotion's two panels, full-screen and banner, from one shared recipe and gives them
 * to the promotion system. PromoPanel lays out a root canvas holding a picture, a tap area and a
 * countdown ring, then wires them into a CrossPromoPanel while the root is inactive.
 * BuildCrossPromoPanels runs that recipe twice and stores the results by style, so the system
 * finds a panel by asking for its style.
 */
#include "scenes/ui/CrossPromoLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "game/catalogue/CrossPromoPanel.h"
#include "game/catalogue/CrossPromoSystem.h"
#include "game/catalogue/UIRemoteImage.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

namespace scenes {

namespace {

using namespace engine;
using namespace UiKit;

constexpr int kSortingOrder = 980;  // over the run and its screens, under the standard panels

// Carries the ring's two changing parts from CountdownRing to PromoPanel, which copies the
// pointers into the panel.
struct Timer {
    UiImage* fill = nullptr;
    TextLabel* text = nullptr;
};

// A countdown ring: a dark disc, the fill running round it, the seconds in the middle.
Timer CountdownRing(SceneObject& parent, Vec2 anchor, Vec2 position, float diameter) {
    SceneObject& ring = Ui("Countdown", parent);
    LayoutRect::Of(ring).Place(anchor, position, {diameter, diameter});
    Picture(ring, UiPalette::Panel.WithAlpha(0.9f)).SetSprite(UiShapes::Disc());
    SceneObject& fillObject = Ui("Fill", ring);
    // The inset leaves a dark rim of the disc showing: a 120 ring gets a fill 104 across.
    LayoutRect::Of(fillObject).FillParent({8, 8, 8, 8});
    UiImage& fill = Picture(fillObject, UiPalette::WarmLight);
    fill.SetSprite(UiShapes::RoundedFrame());
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Radial);
    fill.SetFillAmount(0);
    fill.SetPointerTarget(false);
    TextLabel& text = FillLabel(ring, "", diameter * 0.42f, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold);
    return {&fill, &text};
}

// The two forms differ only in scrim, holder size and ring; the wiring below is shared.
game::CrossPromoPanel& PromoPanel(const char* name, bool fullscreen) {
    SceneObject& root = CreateUiObject(name, nullptr);
    root.SetActive(false);  // comes to life once its fields are set
    ScreenCanvas(root, kSortingOrder);
    root.AddComponent<OpacityGroup>();

    if (fullscreen) Scrim(root);  // drawn first, under the promotion
    SceneObject& holder = Ui("Promotion", root);
    if (fullscreen) {
        LayoutRect::Of(holder).Place({0.5f, 0.5f}, {0, 0}, {920, 960});
    } else {
        LayoutRect::Of(holder).Place({0.5f, 0}, {0, 40}, {1000, 220});
    }
    RoundedPanel(holder, UiPalette::PanelRaised);
    // Image, remote loader and button sit on one object, so the tap area is exactly the picture's
    // rectangle.
    SceneObject& picture = Ui("Picture", holder);
    LayoutRect::Of(picture).FillParent({16, 16, 16, 16});
    UiImage& image = picture.AddComponent<UiImage>();
    image.SetPreserveAspect(true);
    auto& remote = picture.AddComponent<game::UIRemoteImage>();
    remote._loadOnReceive = true;
    auto& area = picture.AddComponent<Button>();

    const Timer timer = fullscreen ? CountdownRing(holder, {1, 1}, {-24, -24}, 120)
                                   : CountdownRing(holder, {1, 0.5f}, {-20, 0}, 96);

    auto& panel = root.AddComponent<game::CrossPromoPanel>();
    // Set before the root is activated, so the panel already knows to stay closed when it first
    // wakes.
    panel.IsActiveOnStart = false;
    panel.Image = &remote;
    panel.ClickArea = &area;
    panel.TimerImage = timer.fill;
    panel.TimerText = timer.text;
    root.SetActive(true);
    return panel;
}

}  // namespace

void BuildCrossPromoPanels() {
    game::CrossPromoSystem& system = game::CrossPromoSystem::Instance();
    system.AvailableAdsType = {{game::PromoAdsStyle::Fullscreen, &PromoPanel("CrossPromoFullscreen", true)},
                               {game::PromoAdsStyle::Banner, &PromoPanel("CrossPromoBanner", false)}};
}

}  // namespace scenes
