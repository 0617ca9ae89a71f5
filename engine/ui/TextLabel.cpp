/*
 * Lays out a string as glyph quads and draws it in its rectangle, keeping the layout between
 * frames. Setters that change something mark the drawn layout dirty and, where the measured size
 * is affected, the preferred size too; the work is done later in Draw or PreferredSize. Layout
 * happens in pixels with y running down from the top-left corner, while the rectangle is in local
 * units with y up, so Draw converts between the two.
 */
#include "engine/ui/TextLabel.h"

#include "engine/render/Batch2D.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiDrawContext.h"

#include <cmath>
#include <memory>

namespace engine {

namespace {

// The slanted faces are not among the render module's stock faces; they come from the same
// family through fontconfig, once, and the caller falls back to the upright face without them.
std::unique_ptr<Font> LoadFace(const char* pattern) {
    const std::string path = Font::FindSystemFont(pattern);
    return path.empty() ? nullptr : Font::Load(path);
}

}  // namespace

const Font* TextLabel::FontFor(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return Font::Bold();
        case FontStyle::Italic: {
            // Looked up on first use and kept for the whole run. A failed lookup is kept as well,
            // so the upright fallback then stays in use without searching again.
            static const std::unique_ptr<Font> italic = LoadFace("DejaVu Sans:italic");
            return italic ? italic.get() : Font::Default();
        }
        case FontStyle::BoldItalic: {
            static const std::unique_ptr<Font> boldItalic = LoadFace("DejaVu Sans:bold:italic");
            return boldItalic ? boldItalic.get() : Font::Bold();
        }
        case FontStyle::Normal:
            break;
    }
    return Font::Default();
}

void TextLabel::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    _layoutDirty = true;
    _preferredDirty = true;
}

void TextLabel::SetFontSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size;
    _layoutDirty = true;
    _preferredDirty = true;
}

void TextLabel::SetAlignment(BoxAlignment alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    // The preferred size is left alone, as alignment moves the text without resizing it.
    _layoutDirty = true;
}

void TextLabel::SetStyle(FontStyle style) {
    if (style == _style) return;
    _style = style;
    _layoutDirty = true;
    _preferredDirty = true;
}

void TextLabel::SetWrap(bool wrap) {
    if (wrap == _wrap) return;
    _wrap = wrap;
    _layoutDirty = true;
}

void TextLabel::SetLineSpacing(float spacing) {
    if (spacing == _lineSpacing) return;
    _lineSpacing = spacing;
    _layoutDirty = true;
    _preferredDirty = true;
}

TextStyle TextLabel::MakeStyle(float scale) const {
    TextStyle style;
    style.font = FontFor(_style);
    // Draw passes the pixel scale, so size 14 at scale 2 is laid out at 28; PreferredSize passes 1
    // to stay in local units.
    style.size = _fontSize * scale;
    const float h = HorizontalFraction(_alignment);
    // Fractions of exactly 0 or 1 mean an edge and anything between is centred. Vertically 1 is
    // the top, since y points up here.
    style.align = h == 0 ? TextAlign::Left : (h == 1 ? TextAlign::Right : TextAlign::Center);
    const float v = VerticalFraction(_alignment);
    style.verticalAlign = v == 1 ? TextVerticalAlign::Top : (v == 0 ? TextVerticalAlign::Bottom : TextVerticalAlign::Middle);
    style.wrap = _wrap;
    style.lineSpacing = _lineSpacing;
    return style;
}

Vec2 TextLabel::PreferredSize() {
    if (_preferredDirty) {
        _preferred = TextLayout::Measure(_text, MakeStyle(1), 0);
        _preferredDirty = false;
    }
    return _preferred;
}

void TextLabel::Draw(const UiDrawContext& context) {
    if (_text.empty()) return;
    Color color = DrawColor();
    color.a *= context.Alpha();
    // A fully faded label skips layout as well; the dirty flag stays set until it is drawn again.
    if (color.a <= 0) return;
    const UiRect& rect = GetLayoutRect().Rect();
    const Vec2 scale = context.PixelScale();
    const Vec2 box{rect.size.x * scale.x, rect.size.y * scale.y};
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Besides the label's own changes, a new box, a new scale or a new atlas generation makes the
    // stored quads stale, as they hold pixel positions and atlas coordinates.
    if (_layoutDirty || box != _laidOutBox || scale.y != _laidOutScale || atlas.Generation() != _laidOutAtlas) {
        _layout.Set(_text, MakeStyle(scale.y), box, atlas);
        _laidOutBox = box;
        _laidOutScale = scale.y;
        // Read after Set, which is handed the atlas, so the generation stored is the one in force
        // once the layout is done.
        _laidOutAtlas = atlas.Generation();
        _layoutDirty = false;
    }
    const Vec2 topLeft{rect.min.x, rect.Max().y};
    if (context.IsAxisAligned() && scale.x > 0 && scale.y > 0) {
        // Glyphs are laid out on whole pixels; a box on a fraction would blur every one of them.
        const Vec2 origin = context.ToBatch(topLeft);
        context.Batch().DrawText(_layout, {std::round(origin.x), std::round(origin.y)}, color);
        return;
    }
    // A turned or mirrored label: each glyph becomes a free quad in local units. The context
    // applies the group opacity itself, so hand it the label's own colour.
    Color own = DrawColor();
    const Texture* texture = atlas.GetTexture().get();
    // Turns pixels back into local units. A scale that is not positive gives 0 instead of a
    // division by zero, and the quads collapse on that axis.
    const float sx = scale.x > 0 ? 1.0f / scale.x : 0.0f;
    const float sy = scale.y > 0 ? 1.0f / scale.y : 0.0f;
    for (const GlyphQuad& q : _layout.Quads()) {
        const float x0 = topLeft.x + q.rect.x * sx;
        const float x1 = topLeft.x + q.rect.Right() * sx;
        // Subtracted because layout y runs down: at scale 2, a quad 4 pixels down starts 2 units
        // below the top edge.
        const float y0 = topLeft.y - q.rect.y * sy;
        const float y1 = topLeft.y - q.rect.Bottom() * sy;
        const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const Vec2 uvs[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
        context.DrawQuad(local, uvs, texture, own);
    }
}

}  // namespace engine
