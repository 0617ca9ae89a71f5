#include "scenes/OverlayText.h"

namespace scenes {

namespace {

constexpr engine::Color kShadow{0.02f, 0.03f, 0.08f, 1};
constexpr engine::Color kOutline{0.06f, 0.08f, 0.18f, 1};

}  // namespace

float OverlayScale(engine::Vec2 screen) { return screen.y > 0 ? screen.y / kOverlayReferenceHeight : 1.0f; }

void DrawOverlayText(engine::Batch2D& batch, const engine::TextLayout& layout, engine::Vec2 origin, engine::Color color,
                     float alpha, float scale) {
    if (alpha <= 0) return;
    // The shadow: two faint layers below the text, a little apart, read as one soft edge.
    const float drop = 7.0f * scale;
    batch.DrawText(layout, origin + engine::Vec2{drop * 0.4f, drop}, kShadow.WithAlpha(0.22f * alpha));
    batch.DrawText(layout, origin + engine::Vec2{drop * 0.2f, drop * 0.55f}, kShadow.WithAlpha(0.3f * alpha));
    // The outline: the text in the dark colour around its eight neighbours.
    const float o = 4.0f * scale > 1.5f ? 4.0f * scale : 1.5f;
    static constexpr float kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto& d : kAround) {
        batch.DrawText(layout, origin + engine::Vec2{d[0] * o, d[1] * o}, kOutline.WithAlpha(0.9f * alpha));
    }
    batch.DrawText(layout, origin, color.WithAlpha(color.a * alpha));
}

}  // namespace scenes
