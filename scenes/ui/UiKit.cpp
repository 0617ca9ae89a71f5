/*
 * Builds the interface's widgets by creating child objects, sizing their LayoutRect and adding
 * image, label and button components. Small builders feed the larger ones: a captioned button is a
 * Picture face with an Icon and a FillLabel as children, coloured by ButtonColors. Draw order
 * follows creation order among siblings, so backgrounds are made before what lies on them.
 * Decoration such as shadows, icons and labels is taken out of pointer handling, which leaves
 * presses to the faces. Nothing is kept here between calls; the returned references let the caller
 * position, fill or wire up the result.
 */
#include "scenes/ui/UiKit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "game/ui/framework/UIButtonFeedback.h"
#include "scenes/ui/UiPalette.h"

namespace scenes::UiKit {

using namespace engine;

SceneObject& Ui(std::string name, SceneObject& parent) { return CreateUiObject(std::move(name), &parent); }

LayoutRect& PlaceTopLeft(SceneObject& o, Vec2 offset, Vec2 size) {
    // Layout y grows upward from the anchor, so the downward offset changes sign: {40, 60} becomes
    // {40, -60} from the corner {0, 1}.
    return LayoutRect::Of(o).Place({0, 1}, {offset.x, -offset.y}, size);
}

Canvas& ScreenCanvas(SceneObject& object, int sortingOrder) {
    LayoutRect::Of(object);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ExpandToFit);
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

// Covers only what was created before it, so add it ahead of the dialog's own objects.
UiImage& Scrim(SceneObject& parent) {
    SceneObject& o = Ui("Scrim", parent);
    LayoutRect::Of(o).FillParent();
    UiImage& image = o.AddComponent<UiImage>();
    image.SetColor(UiPalette::Scrim);
    return image;
}

UiImage& Picture(SceneObject& o, Color color, float sliceScale) {
    UiImage& image = o.AddComponent<UiImage>();
    image.SetSprite(UiShapes::RoundedRect());
    image.SetType(ImageType::Sliced);
    image.SetSliceScale(sliceScale);
    image.SetColor(color);
    return image;
}

SceneObject& RoundedPanel(SceneObject& holder, Color color, float cornerScale) {
    SceneObject& shadow = Ui("Shadow", holder);
    // Negative padding pushes the shadow 12 to 28 units past the holder; at zero the face would
    // hide it. The unequal last two values set it off centre.
    LayoutRect::Of(shadow).FillParent({-18, -18, -12, -28});
    UiImage& shade = shadow.AddComponent<UiImage>();
    shade.SetSprite(UiShapes::Shadow());
    shade.SetType(ImageType::Sliced);
    shade.SetSliceScale(0.8f);
    shade.SetColor(UiPalette::Shadow);
    // The shadow reaches outside the panel, where it would otherwise take presses meant for what
    // lies beside it.
    shade.SetPointerTarget(false);
    SceneObject& face = Ui("Face", holder);
    LayoutRect::Of(face).FillParent();
    Picture(face, color, cornerScale);
    return face;
}

// Reads the icon atlas through UiIcons::Get, so this and the builders that call it with an icon
// belong on the main thread.
UiImage& Icon(SceneObject& o, UiIcon icon, Color color) {
    UiImage& image = o.AddComponent<UiImage>();
    image.SetSprite(UiIcons::Get(icon));
    image.SetPreserveAspect(true);
    image.SetColor(color);
    image.SetPointerTarget(false);
    return image;
}

TextLabel& Label(SceneObject& o, std::string_view text, float size, Color color, BoxAlignment alignment, FontStyle style) {
    TextLabel& label = o.AddComponent<TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetStyle(style);
    label.SetPointerTarget(false);
    return label;
}

TextLabel& FillLabel(SceneObject& parent, std::string_view text, float size, Color color, BoxAlignment alignment,
                     FontStyle style, const RectPadding& padding) {
    SceneObject& o = Ui("Label", parent);
    LayoutRect::Of(o).FillParent(padding);
    return Label(o, text, size, color, alignment, style);
}

ColorBlock ButtonColors(ButtonStyle style) {
    ColorBlock colors;
    switch (style) {
        case ButtonStyle::Primary:
            colors.normal = UiPalette::Accent;
            colors.highlighted = UiPalette::AccentLight;
            colors.pressed = UiPalette::AccentDark;
            colors.selected = UiPalette::AccentLight;
            break;
        case ButtonStyle::Secondary:
            colors.normal = UiPalette::Warm;
            colors.highlighted = UiPalette::WarmLight;
            colors.pressed = UiPalette::WarmDark;
            colors.selected = UiPalette::WarmLight;
            break;
        case ButtonStyle::Neutral:
            colors.normal = UiPalette::Neutral;
            colors.highlighted = UiPalette::NeutralLight;
            colors.pressed = UiPalette::NeutralDark;
            colors.selected = UiPalette::NeutralLight;
            break;
    }
    // Shared by all styles, so a disabled button looks the same whatever its role.
    colors.disabled = UiPalette::Disabled;
    colors.fadeSeconds = 0.08f;
    return colors;
}

Button& MakeButton(SceneObject& parent, std::string name, std::string_view caption, ButtonStyle style, Vec2 size,
                   float captionSize, UiIcon icon) {
    SceneObject& o = Ui(std::move(name), parent);
    LayoutRect::Of(o).SetSizeDelta(size);
    // White leaves the visible colour to the button's ColorBlock. The slice scale follows the
    // height, so corners grow with the button: 64 high gives 0.5, 160 gives 1.25.
    Picture(o, Color::White(), size.y / 128.0f);  // a pill
    Button& button = o.AddComponent<Button>();
    button.SetColors(ButtonColors(style));
    o.AddComponent<game::UIButtonFeedback>();
    float left = 0;
    // Count, the default argument, means no icon; the caption then centres on the whole face.
    if (icon != UiIcon::Count) {
        const float side = size.y * 0.56f;
        SceneObject& i = Ui("Icon", o);
        LayoutRect::Of(i).Place({0, 0.5f}, {size.y * 0.36f, 0}, {side, side});
        Icon(i, icon, UiPalette::Text);
        // The caption centres in the space right of the icon. At height 100 the inset is 36 and
        // the side 56, so its area starts at 92.
        left = size.y * 0.36f + side;
    }
    FillLabel(o, caption, captionSize, UiPalette::Text, BoxAlignment::MiddleCenter, FontStyle::Bold, {left, 0, 0, 0});
    return button;
}

Button& IconButton(SceneObject& parent, std::string name, UiIcon icon, ButtonStyle style, float diameter) {
    SceneObject& o = Ui(std::move(name), parent);
    LayoutRect::Of(o).SetSizeDelta({diameter, diameter});
    UiImage& face = o.AddComponent<UiImage>();
    face.SetSprite(UiShapes::Disc());
    face.SetColor(Color::White());
    Button& button = o.AddComponent<Button>();
    button.SetColors(ButtonColors(style));
    o.AddComponent<game::UIButtonFeedback>();
    SceneObject& i = Ui("Icon", o);
    // Insetting 0.24 on each side leaves 0.52 of the diameter: 100 gives a 52-unit icon, well
    // inside the disc.
    LayoutRect::Of(i).FillParent({diameter * 0.24f, diameter * 0.24f, diameter * 0.24f, diameter * 0.24f});
    Icon(i, icon, UiPalette::Text);
    return button;
}

}  // namespace scenes::UiKit
