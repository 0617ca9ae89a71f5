/*
 * Maps local canvas geometry to batch pixels, multiplies in the inherited opacity and hands the
 * result to the 2D batch. DrawRect sends axis-aligned rectangles as images and turned ones as
 * quads, while DrawQuad sends quads; both go through ToBatch. The batch and the matrix are held by
 * reference, so they must outlive the context.
 */
#include "engine/ui/UiDrawContext.h"

#include "engine/render/Batch2D.h"

#include <cmath>

namespace engine {

Vec2 UiDrawContext::ToBatch(Vec2 local) const {
    const float* m = _m.m;
    const float x = m[0] * local.x + m[4] * local.y + m[12];
    const float y = m[1] * local.x + m[5] * local.y + m[13];
    // At a screen height of 1080, a y of 100 becomes 980.
    return {x, _screenHeight - y};
}

Vec2 UiDrawContext::PixelScale() const {
    const float* m = _m.m;
    // Column lengths do not change with rotation: an x column of (3, 4) gives 5.
    return {std::sqrt(m[0] * m[0] + m[1] * m[1]), std::sqrt(m[4] * m[4] + m[5] * m[5])};
}

void UiDrawContext::DrawRect(const UiRect& local, const Texture* texture, const UvRect& uv, Color color) const {
    if (local.size.x <= 0 || local.size.y <= 0) return;
    color.a *= _alpha;
    if (color.a <= 0) return;
    if (_axisAligned) {
        const Vec2 a = ToBatch(local.min);
        const Vec2 b = ToBatch(local.Max());
        const Rect rect = Rect::FromCorners(a, b);
        // A mirrored node (negative scale) swaps the texture's edges with the rectangle's.
        Rect uvRect{uv.u0, uv.v0, uv.u1 - uv.u0, uv.v1 - uv.v0};
        // Unmirrored, the y flip puts the local minimum left and below, so a.x < b.x and a.y >
        // b.y. The opposite order means mirrored, and a negative extent then runs the texture
        // backwards.
        if (a.x > b.x) uvRect = {uv.u1, uvRect.y, -uvRect.width, uvRect.height};
        if (a.y < b.y) uvRect = {uvRect.x, uv.v1, uvRect.width, -uvRect.height};
        _batch.DrawImage(rect, texture, color, uvRect);
        return;
    }
    const Vec2 lo = local.min;
    const Vec2 hi = local.Max();
    // Top-left, top-right, bottom-right, bottom-left: local y up means the top is `hi.y`.
    const Vec2 corners[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
    const Vec2 uvs[4] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
    Vec2 mapped[4];
    for (int i = 0; i < 4; ++i) mapped[i] = ToBatch(corners[i]);
    _batch.DrawQuad(mapped, uvs, texture, color);
}

void UiDrawContext::DrawQuad(const Vec2 (&local)[4], const Vec2 (&uv)[4], const Texture* texture, Color color) const {
    color.a *= _alpha;
    if (color.a <= 0) return;
    Vec2 mapped[4];
    for (int i = 0; i < 4; ++i) mapped[i] = ToBatch(local[i]);
    _batch.DrawQuad(mapped, uv, texture, color);
}

}  // namespace engine
