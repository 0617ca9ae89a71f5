#pragma once
// The pieces every screen of the game is laid out from, so that all of them share one look:
// a screen canvas, rounded panels with a soft shadow, buttons (a rounded face that darkens while
// pressed, shrinks a little and clicks), labels in the system font, and tinted icons.
//
// Canvases are laid out on the 1080 x 1920 reference and fitted whole into the window
// (ExpandToFit): in portrait and in landscape nothing is stretched, and what is anchored to a
// corner or an edge stays there.

#include "engine/ui/BoxAlignment.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Math.h"
#include "scenes/ui/UiIcons.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Canvas;
class SceneObject;
class UiImage;
}  // namespace engine

namespace scenes::UiKit {

// Font sizes, reference units.
inline constexpr float kTitleSize = 84;
inline constexpr float kHeadingSize = 54;
inline constexpr float kBodySize = 44;
inline constexpr float kSmallSize = 34;

enum class ButtonStyle { Primary, Secondary, Neutral };

engine::SceneObject& Ui(std::string name, engine::SceneObject& parent);
// A rectangle placed from the parent's top-left corner (x right, y down).
engine::LayoutRect& PlaceTopLeft(engine::SceneObject& o, engine::Vec2 offset, engine::Vec2 size);

// A root canvas object at `sortingOrder`.
engine::Canvas& ScreenCanvas(engine::SceneObject& object, int sortingOrder);
// A full-screen dark layer that catches presses, so nothing below a dialog takes them.
engine::UiImage& Scrim(engine::SceneObject& parent);
// A rounded panel with a shadow, filling `holder` (the shadow is a sibling drawn first).
engine::SceneObject& RoundedPanel(engine::SceneObject& holder, engine::Color color, float cornerScale = 0.9f);
engine::UiImage& Picture(engine::SceneObject& o, engine::Color color, float sliceScale = 0.75f);
engine::UiImage& Icon(engine::SceneObject& o, UiIcon icon, engine::Color color);
engine::TextLabel& Label(engine::SceneObject& o, std::string_view text, float size, engine::Color color,
                         engine::BoxAlignment alignment, engine::FontStyle style = engine::FontStyle::Normal);
// A label filling `parent`, inset by `padding`.
engine::TextLabel& FillLabel(engine::SceneObject& parent, std::string_view text, float size, engine::Color color,
                             engine::BoxAlignment alignment, engine::FontStyle style = engine::FontStyle::Normal,
                             const engine::RectPadding& padding = {});

engine::ColorBlock ButtonColors(ButtonStyle style);
// A button with a caption (and an icon left of it, when given), `size` big; place it after.
engine::Button& MakeButton(engine::SceneObject& parent, std::string name, std::string_view caption, ButtonStyle style,
                           engine::Vec2 size, float captionSize = kBodySize, UiIcon icon = UiIcon::Count);
// A round button showing only an icon.
engine::Button& IconButton(engine::SceneObject& parent, std::string name, UiIcon icon, ButtonStyle style, float diameter);

}  // namespace scenes::UiKit
