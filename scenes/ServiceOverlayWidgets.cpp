#include "scenes/ServiceOverlayWidgets.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiShapes.h"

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

SceneObject& Child(const char* name, SceneObject& parent) { return CreateUiObject(name, &parent); }

UiImage& Panel(SceneObject& o, Color color) {
    UiImage& image = o.AddComponent<UiImage>();
    image.SetSprite(UiShapes::RoundedRect());
    image.SetType(ImageType::Sliced);
    image.SetSliceScale(0.75f);
    image.SetColor(color);
    return image;
}

UiImage& Fill(SceneObject& o, Color color) {
    UiImage& image = o.AddComponent<UiImage>();
    image.SetColor(color);
    return image;
}

TextLabel& Label(SceneObject& parent, std::string_view text, float size, Color color, BoxAlignment alignment,
                 FontStyle style, const RectPadding& padding) {
    SceneObject& o = CreateUiObject("Label", &parent);
    LayoutRect::Of(o).FillParent(padding);
    TextLabel& label = o.AddComponent<TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetStyle(style);
    label.SetPointerTarget(false);
    return label;
}

Button& CaptionButton(SceneObject& parent, const char* name, std::string_view caption, Color color) {
    SceneObject& o = CreateUiObject(name, &parent);
    Panel(o, Color::White());
    Button& button = o.AddComponent<Button>();
    ColorBlock colors;
    colors.normal = color;
    colors.highlighted = Lerp(color, Color::White(), 0.2f);
    colors.pressed = Lerp(color, Color::Black(), 0.25f);
    colors.selected = color;
    button.SetColors(colors);
    Label(o, caption, 44, Color::White(), BoxAlignment::MiddleCenter, FontStyle::Bold);
    return button;
}

}  // namespace scenes::overlay
