#pragma once
// Text drawn straight over the game view, readable on any part of it: a soft drop shadow, a
// thin dark outline, then the text. The game view behind such text runs from the white
// platform to the dark roof, so neither a light nor a dark text alone would do.
//
// Sizes are given at the interface's reference height of 1920 pixels and scaled to the screen,
// like the canvases.

#include "engine/render/Batch2D.h"
#include "engine/render/TextLayout.h"
#include "engine/util/Math.h"

namespace scenes {

inline constexpr float kOverlayReferenceHeight = 1920.0f;

// Screen pixels per reference pixel for a screen of `screen` pixels.
float OverlayScale(engine::Vec2 screen);

// Draws `layout` with its box's top-left at `origin`, at opacity `alpha`. `scale` sizes the
// shadow and the outline.
void DrawOverlayText(engine::Batch2D& batch, const engine::TextLayout& layout, engine::Vec2 origin, engine::Color color,
                     float alpha, float scale);

}  // namespace scenes
