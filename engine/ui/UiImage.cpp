/*
 * Draws a sprite, or a plain rectangle without one, stretched, in nine parts or partly filled.
 * Draw picks the path by image type: sliced images with a border go to DrawSliced, filled ones to
 * DrawFilled and from there to DrawRadial for a pie, and the rest become one rectangle. All paths
 * work in local units with y up and leave the mapping to pixels and the group opacity to
 * UiDrawContext. Texture v runs downwards, so each path pairs the rectangle's bottom with v1 and
 * its top with v0.
 */
#include "engine/ui/UiImage.h"

#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiImage::SetNativeSize() {
    if (_sprite.IsValid()) GetLayoutRect().SetSize(_sprite.size);
}

Vec2 UiImage::PreferredSize() { return _sprite.IsValid() ? _sprite.size : Vec2{-1, -1}; }

UiRect UiImage::DrawnArea(const UiRect& rect) const {
    // Without positive sprite sizes and a positive height the ratios below would divide by zero or
    // turn negative, so the rectangle is returned unchanged.
    if (!_preserveAspect || !_sprite.IsValid() || _sprite.size.x <= 0 || _sprite.size.y <= 0 || rect.size.y <= 0) return rect;
    const float spriteAspect = _sprite.size.x / _sprite.size.y;
    const float rectAspect = rect.size.x / rect.size.y;
    Vec2 size = rect.size;
    // The side with room to spare shrinks. A 200 by 100 sprite (aspect 2) in a 300 by 100
    // rectangle (aspect 3) becomes 200 wide with 50 free on either side; in a 100 by 100 rectangle
    // it becomes 50 high.
    if (rectAspect > spriteAspect) {
        size.x = rect.size.y * spriteAspect;
    } else {
        size.y = rect.size.x / spriteAspect;
    }
    return {rect.Center() - size * 0.5f, size};
}

void UiImage::Draw(const UiDrawContext& context) {
    const UiRect& rect = GetLayoutRect().Rect();
    const Color color = DrawColor();
    if (color.a <= 0) return;
    const Texture* texture = _sprite.texture.get();
    switch (_type) {
        case ImageType::Sliced:
            // A sliced image without a border falls through to the plain rectangle below, where
            // the aspect setting applies; with a border it fills the whole rectangle.
            if (_sprite.HasBorder()) {
                DrawSliced(context, rect, color);
                return;
            }
            break;
        case ImageType::Filled:
            DrawFilled(context, DrawnArea(rect), color);
            return;
        case ImageType::Simple:
            break;
    }
    context.DrawRect(DrawnArea(rect), texture, _sprite.uv, color);
}

void UiImage::DrawSliced(const UiDrawContext& context, const UiRect& rect, Color color) const {
    const RectPadding& b = _sprite.border;
    float left = b.left * _sliceScale, right = b.right * _sliceScale;
    float bottom = b.bottom * _sliceScale, top = b.top * _sliceScale;
    // A rectangle smaller than its borders squeezes them rather than overlapping them.
    if (left + right > rect.size.x && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20. The middle
        // column is then about zero wide, and DrawRect skips parts without a positive size.
        const float k = rect.size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.size.y && bottom + top > 0) {
        const float k = rect.size.y / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const UvRect& uv = _sprite.uv;
    // Texture step per sprite pixel, with the divisor held at 1 or more so that an empty size
    // cannot divide by zero. A sprite 100 wide over u 0 to 0.5 has a step of 0.005, so a border of
    // 20 ends at u 0.1. The unscaled border is used here: slice scale and squeezing change the
    // drawn size, not which texels are sampled.
    const float du = (uv.u1 - uv.u0) / std::max(1.0f, _sprite.size.x);
    const float dv = (uv.v1 - uv.v0) / std::max(1.0f, _sprite.size.y);
    const float xs[4] = {rect.min.x, rect.min.x + left, rect.Max().x - right, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + bottom, rect.Max().y - top, rect.Max().y};
    const float us[4] = {uv.u0, uv.u0 + b.left * du, uv.u1 - b.right * du, uv.u1};
    // Texture rows run downwards: the rectangle's bottom edge samples the picture's last row.
    const float vs[4] = {uv.v1, uv.v1 - b.bottom * dv, uv.v0 + b.top * dv, uv.v0};
    const Texture* texture = _sprite.texture.get();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !_fillCenter) continue;
            // Row 0 is the bottom row. Since vs falls as the row rises, vs[row + 1] is the part's
            // upper edge and goes first as v0.
            const UiRect part{{xs[col], ys[row]}, {xs[col + 1] - xs[col], ys[row + 1] - ys[row]}};
            context.DrawRect(part, texture, {us[col], vs[row + 1], us[col + 1], vs[row]}, color);
        }
    }
}

void UiImage::DrawFilled(const UiDrawContext& context, const UiRect& rect, Color color) const {
    if (_fillAmount <= 0) return;
    const Texture* texture = _sprite.texture.get();
    const UvRect& uv = _sprite.uv;
    if (_fillAmount >= 1) {
        context.DrawRect(rect, texture, uv, color);
        return;
    }
    const float f = _fillAmount;
    if (_fillMethod == FillMethod::Horizontal) {
        // The texture is cropped by the same fraction as the rectangle, so the picture is
        // uncovered rather than squashed: 0.25 of a width of 200 draws 50 units with the first
        // quarter of the u range. Any origin other than Right fills from the left.
        const float w = rect.size.x * f;
        const float du = (uv.u1 - uv.u0) * f;
        if (_fillOrigin == FillOrigin::Right) {
            context.DrawRect({{rect.Max().x - w, rect.min.y}, {w, rect.size.y}}, texture, {uv.u1 - du, uv.v0, uv.u1, uv.v1}, color);
        } else {
            context.DrawRect({rect.min, {w, rect.size.y}}, texture, {uv.u0, uv.v0, uv.u0 + du, uv.v1}, color);
        }
        return;
    }
    if (_fillMethod == FillMethod::Vertical) {
        const float h = rect.size.y * f;
        const float dv = (uv.v1 - uv.v0) * f;
        // Filling from the top keeps the v0 end of the texture; any other origin fills from the
        // bottom and keeps the v1 end.
        if (_fillOrigin == FillOrigin::Top) {
            context.DrawRect({{rect.min.x, rect.Max().y - h}, {rect.size.x, h}}, texture, {uv.u0, uv.v0, uv.u1, uv.v0 + dv}, color);
        } else {
            context.DrawRect({rect.min, {rect.size.x, h}}, texture, {uv.u0, uv.v1 - dv, uv.u1, uv.v1}, color);
        }
        return;
    }
    DrawRadial(context, rect, color);
}

void UiImage::DrawRadial(const UiDrawContext& context, const UiRect& rect, Color color) const {
    // Work in 0..1 of the rectangle (y up) around its centre. The pie's edge meets the
    // rectangle's border at P(angle); between two such points the border is straight unless a
    // corner lies between them, and corners sit at 45 + 90k degrees from any start direction.
    // So the filled area is a fan from the centre over at most six border points.
    Vec2 start{0, -1};
    if (_fillOrigin == FillOrigin::Right) start = {1, 0};
    if (_fillOrigin == FillOrigin::Top) start = {0, 1};
    if (_fillOrigin == FillOrigin::Left) start = {-1, 0};
    // Negating the angle mirrors the sweep, so one rotation formula serves both directions.
    const float sign = _fillClockwise ? 1.0f : -1.0f;
    auto borderPoint = [&](float degrees) {
        const float a = degrees * kDegToRad * sign;
        // Clockwise on a y-up plane turns +y towards +x.
        const Vec2 d{start.x * std::cos(a) + start.y * std::sin(a), -start.x * std::sin(a) + start.y * std::cos(a)};
        // Stretches the direction until its larger component reaches 0.5, the distance from the
        // centre to a side. From Bottom, 90 degrees clockwise gives d = (-1, 0) and the point (0,
        // 0.5), the middle of the left side; 45 degrees gives the corner (0, 0). For a unit vector
        // the larger component is at least about 0.7, so the division is sound.
        const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
        return Vec2{0.5f + d.x * t, 0.5f + d.y * t};
    };
    const float total = _fillAmount * 360.0f;
    Vec2 points[6];
    int count = 0;
    points[count++] = borderPoint(0);
    for (int k = 0; k < 4; ++k) {
        const float corner = 45.0f + 90.0f * static_cast<float>(k);
        // The strict comparison keeps a pie ending exactly on a corner from adding that point
        // twice. A fill of 0.5 ends at 180 degrees and takes the corners at 45 and 135, four
        // points in all; just below a full turn all four corners count, which makes six. Full
        // fills never get here, as DrawFilled draws them as a rectangle.
        if (corner < total) points[count++] = borderPoint(corner);
    }
    points[count++] = borderPoint(total);

    const UvRect& uv = _sprite.uv;
    auto toLocal = [&](Vec2 n) { return Vec2{rect.min.x + rect.size.x * n.x, rect.min.y + rect.size.y * n.y}; };
    // The v ends are swapped because n.y points up while v runs down.
    auto toUv = [&](Vec2 n) { return Vec2{Lerp(uv.u0, uv.u1, n.x), Lerp(uv.v1, uv.v0, n.y)}; };
    const Vec2 centre{0.5f, 0.5f};
    // (centre, p0, p1, p2) is drawn as the triangles (centre, p0, p1) and (centre, p1, p2):
    // two steps of the fan per quad.
    for (int i = 0; i + 1 < count; i += 2) {
        const Vec2 a = points[i];
        const Vec2 b = points[i + 1];
        // Consecutive quads share a border point, hence the step of two. With four points the
        // first quad covers points 0, 1 and 2 and the second covers 2 and 3; having no third
        // point, it repeats its last corner and collapses to one triangle.
        const Vec2 c = i + 2 < count ? points[i + 2] : b;
        const Vec2 local[4] = {toLocal(centre), toLocal(a), toLocal(b), toLocal(c)};
        const Vec2 uvs[4] = {toUv(centre), toUv(a), toUv(b), toUv(c)};
        context.DrawQuad(local, uvs, _sprite.texture.get(), color);
    }
}

}  // namespace engine
