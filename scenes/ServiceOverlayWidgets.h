#pragma once
// What the platform services' overlays (the advert, the banner, the games service's screens)
// have of their own beside the interface kit they are laid out with (UiKit's objects, rounded
// pictures and labels): their colours, a canvas scaled with the screen rather than fitted whole,
// a plain backdrop and a caption button without the game's press feedback. They stand apart
// from the game's panels on purpose: these screens belong to the services.

#include "engine/core/SceneObject.h"
#include "engine/ui/BoxAlignment.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiImage.h"

#include <string_view>

namespace scenes::overlay {

inline constexpr engine::Color kBackdrop = engine::Color::Hex(0x070b16, 0.94f);
inline constexpr engine::Color kCard = engine::Color::Hex(0x1c2640);
inline constexpr engine::Color kRow = engine::Color::Hex(0x26314f);
inline constexpr engine::Color kText = engine::Color::Hex(0xe9edf7);
inline constexpr engine::Color kDim = engine::Color::Hex(0x8894b6);
inline constexpr engine::Color kAccent = engine::Color::Hex(0x3d7cff);
inline constexpr engine::Color kWarm = engine::Color::Hex(0xffb340);
inline constexpr engine::Color kGreen = engine::Color::Hex(0x5ee3a1);

// A root canvas over the whole screen at `sortingOrder`, under `parent`.
engine::SceneObject& ScreenCanvas(const char* name, engine::SceneObject* parent, int sortingOrder);
// A plain rectangle (the backdrop).
engine::UiImage& Fill(engine::SceneObject& o, engine::Color color);
// A rounded button with a caption, placed by the caller.
engine::Button& CaptionButton(engine::SceneObject& parent, const char* name, std::string_view caption,
                              engine::Color color);

}  // namespace scenes::overlay
