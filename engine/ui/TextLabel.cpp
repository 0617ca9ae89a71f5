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
    if (text == text_) return;
    text_.assign(text);
    layoutDirty_ = true;
    preferredDirty_ = true;
}

void TextLabel::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    layoutDirty_ = true;
    preferredDirty_ = true;
}

void TextLabel::SetAlignment(BoxAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    layoutDirty_ = true;
}

void TextLabel::SetStyle(FontStyle style) {
    if (style == style_) return;
    style_ = style;
    layoutDirty_ = true;
    preferredDirty_ = true;
}

void TextLabel::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    layoutDirty_ = true;
}

void TextLabel::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    layoutDirty_ = true;
    preferredDirty_ = true;
}

TextStyle TextLabel::MakeStyle(float scale) const {
    TextStyle style;
    style.font = FontFor(style_);
    style.size = fontSize_ * scale;
    const float h = HorizontalFraction(alignment_);
    style.align = h == 0 ? TextAlign::Left : (h == 1 ? TextAlign::Right : TextAlign::Center);
    const float v = VerticalFraction(alignment_);
    style.verticalAlign = v == 1 ? TextVerticalAlign::Top : (v == 0 ? TextVerticalAlign::Bottom : TextVerticalAlign::Middle);
    style.wrap = wrap_;
    style.lineSpacing = lineSpacing_;
    return style;
}

Vec2 TextLabel::PreferredSize() {
    if (preferredDirty_) {
        preferred_ = TextLayout::Measure(text_, MakeStyle(1), 0);
        preferredDirty_ = false;
    }
    return preferred_;
}

void TextLabel::Draw(const UiDrawContext& context) {
    if (text_.empty()) return;
    Color color = DrawColor();
    color.a *= context.Alpha();
    if (color.a <= 0) return;
    const UiRect& rect = GetLayoutRect().Rect();
    const Vec2 scale = context.PixelScale();
    const Vec2 box{rect.size.x * scale.x, rect.size.y * scale.y};
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    if (layoutDirty_ || box != laidOutBox_ || scale.y != laidOutScale_ || atlas.Generation() != laidOutAtlas_) {
        layout_.Set(text_, MakeStyle(scale.y), box, atlas);
        laidOutBox_ = box;
        laidOutScale_ = scale.y;
        laidOutAtlas_ = atlas.Generation();
        layoutDirty_ = false;
    }
    const Vec2 topLeft{rect.min.x, rect.Max().y};
    if (context.IsAxisAligned() && scale.x > 0 && scale.y > 0) {
        // Glyphs are laid out on whole pixels; a box on a fraction would blur every one of them.
        const Vec2 origin = context.ToBatch(topLeft);
        context.Batch().DrawText(layout_, {std::round(origin.x), std::round(origin.y)}, color);
        return;
    }
    // A turned or mirrored label: each glyph becomes a free quad in local units. The context
    // applies the group opacity itself, so hand it the label's own colour.
    Color own = DrawColor();
    const Texture* texture = atlas.GetTexture().get();
    const float sx = scale.x > 0 ? 1.0f / scale.x : 0.0f;
    const float sy = scale.y > 0 ? 1.0f / scale.y : 0.0f;
    for (const GlyphQuad& q : layout_.Quads()) {
        const float x0 = topLeft.x + q.rect.x * sx;
        const float x1 = topLeft.x + q.rect.Right() * sx;
        const float y0 = topLeft.y - q.rect.y * sy;
        const float y1 = topLeft.y - q.rect.Bottom() * sy;
        const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const Vec2 uvs[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
        context.DrawQuad(local, uvs, texture, own);
    }
}

}  // namespace engine
