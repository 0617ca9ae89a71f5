/*
 * Builds the few widgets the overlays share by adding and setting up components on scene objects.
 * Each function returns a reference to what it made, so the caller can go on to place it or change
 * it.
 */
#include "scenes/ServiceOverlayWidgets.h"

#include "engine/ui/Canvas.h"
#include "scenes/ui/UiKit.h"

namespace scenes::overlay {

using namespace engine;

SceneObject& ScreenCanvas(const char* name, SceneObject* parent, int sortingOrder) {
    SceneObject& o = CreateUiObject(name, parent);
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(sortingOrder);
    return o;
}

UiImage& Fill(SceneObject& o, Color color) {
    UiImage& image = o.AddComponent<UiImage>();
    image.SetColor(color);
    return image;
}

Button& CaptionButton(SceneObject& parent, const char* name, std::string_view caption, Color color) {
    SceneObject& o = UiKit::Ui(name, parent);
    // The picture stays white because the caller's colour goes into the button's colour block,
    // which has a shade for each state.
    UiKit::Picture(o, Color::White());
    Button& button = o.AddComponent<Button>();
    ColorBlock colors;
    colors.normal = color;
    // Hover goes a fifth of the way to white and a press a quarter of the way to black: a channel
    // at 0.8 becomes 0.84 and 0.6.
    colors.highlighted = Lerp(color, Color::White(), 0.2f);
    colors.pressed = Lerp(color, Color::Black(), 0.25f);
    colors.selected = color;
    button.SetColors(colors);
    UiKit::FillLabel(o, caption, 44, Color::White(), BoxAlignment::MiddleCenter, FontStyle::Bold);
    return button;
}

}  // namespace scenes::overlay
