/*
 * Builds the loading screen's canvas with a progress bar and a percentage, then hands both to a
 * UILoadingScreen on the same root. Nothing here moves the bar: the loader holds the slider and
 * the label, and this code only gives them their starting state.
 */
#include "scenes/ui/LoadingScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "game/ui/screens/UILoadingScreen.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiPalette.h"

namespace scenes {

using namespace engine;
using namespace UiKit;

game::UILoadingScreen& BuildLoadingScreen() {
    SceneObject& root = CreateUiObject("LoadingScreen", nullptr);
    ScreenCanvas(root, kLoadingSortingOrder);
    SceneObject& bar = Ui("ProgressSlider", root);
    LayoutRect::Of(bar).Place({0.5f, 0}, {0, 120}, {600, 12});
    SceneObject& track = Ui("Track", bar);
    LayoutRect::Of(track).FillParent();
    Picture(track, UiPalette::BarOff.WithAlpha(0.6f), 6.0f / 32.0f).SetSprite(UiShapes::RoundedRect());
    SceneObject& fill = Ui("Fill", bar);
    // No size of its own: the slider receives this rectangle below as the part it stretches.
    LayoutRect::Of(fill).SetSizeDelta({0, 0});
    Picture(fill, UiPalette::Gold, 6.0f / 32.0f).SetSprite(UiShapes::RoundedRect());
    Slider& slider = bar.AddComponent<Slider>();
    slider.SetFillRect(&LayoutRect::Of(fill));
    slider.SetRange(0, 1);
    // Matches the "0%" label without raising a change event.
    slider.SetValueWithoutNotify(0);
    // The bar only displays progress, so the player must not be able to drag it.
    slider.SetInteractable(false);
    SceneObject& text = Ui("ProgressText", root);
    LayoutRect::Of(text).Place({0.5f, 0}, {0, 150}, {400, 60});
    TextLabel& label = FillLabel(text, "0%", kSmallSize, UiPalette::TextDim, BoxAlignment::MiddleCenter);

    auto& loader = root.AddComponent<game::UILoadingScreen>();
    loader._progressSlider = &slider;
    loader._progressText = &label;
    return loader;
}

}  // namespace scenes
