/*
 * Breaks text into byte spans with widths, then aligns each span and turns its glyphs into quads.
 * BreakLines does the breaking for both Build and Measure, so measured and drawn sizes agree. Set
 * decides whether Build must run, comparing its inputs and the atlas generation with those of the
 * last build. Both work at the atlas's rounded pixel size, and widths leave out trailing blanks.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const Font* Resolve(const TextStyle& style) { return style.font ? style.font : Font::Default(); }

struct LineSpan {
    int begin = 0;
    int end = 0;
    float width = 0;
};

// Breaks `text` into lines no wider than `maxWidth` (0: only at '\n'). Spans are appended to
// `out`; returns the widest line's width.
float BreakLines(std::string_view text, const Font& font, float px, float maxWidth, std::vector<LineSpan>& out) {
    float widest = 0;
    size_t i = 0;
    size_t lineStart = 0;
    float x = 0;
    float solidWidth = 0;  // width up to the end of the last non-space glyph
    uint32_t prev = 0;
    size_t breakAt = 0;    // byte after the last space of this line (0: none yet)
    float breakWidth = 0;
    auto push = [&](size_t end, float width) {
        out.push_back({static_cast<int>(lineStart), static_cast<int>(end), width});
        widest = std::max(widest, width);
    };
    auto startLine = [&](size_t at) {
        lineStart = at;
        i = at;
        x = 0;
        solidWidth = 0;
        prev = 0;
        breakAt = 0;
    };
    while (i < text.size()) {
        const size_t start = i;
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            push(start, solidWidth);
            startLine(i);
            continue;
        }
        const float advance = font.Advance(cp, px) + (prev ? font.Kerning(prev, cp, px) : 0.0f);
        // Blanks never cause a break themselves; they may hang past the limit, since they are not
        // counted in the line's width.
        if (cp == ' ' || cp == '\t') {
            breakAt = i;
            breakWidth = solidWidth;
            x += advance;
            prev = cp;
            continue;
        }
        // Requiring a character already on the line means that even a box narrower than one glyph
        // takes one per line, so the loop always moves on.
        if (maxWidth > 0 && x + advance > maxWidth && start > lineStart) {
            if (breakAt > lineStart) {
                push(breakAt, breakWidth);
                startLine(breakAt);
            } else {
                // One word wider than the box: break it between characters.
                push(start, solidWidth);
                startLine(start);
            }
            continue;
        }
        x += advance;
        solidWidth = x;
        prev = cp;
    }
    // Text ending in '\n' gets a last empty line: "a\n" is two lines. Empty text gets none.
    if (lineStart < text.size() || !out.empty()) push(text.size(), solidWidth);
    return widest;
}

}  // namespace

void TextLayout::Set(std::string_view text, const TextStyle& style, Vec2 boxSize) {
    Set(text, style, boxSize, GlyphAtlas::Shared());
}

void TextLayout::Set(std::string_view text, const TextStyle& style, Vec2 boxSize, GlyphAtlas& atlas) {
    if (_built && _atlas == &atlas && _atlasGeneration == atlas.Generation() && style == _style && boxSize == _box &&
        text == _text) {
        return;
    }
    if (text != _text) _text.assign(text);
    _style = style;
    _box = boxSize;
    _atlas = &atlas;
    Build(atlas);
    // Rasterizing may have filled and wiped the atlas halfway; then every quad is stale.
    if (_atlasGeneration != atlas.Generation()) Build(atlas);
}

void TextLayout::Build(GlyphAtlas& atlas) {
    ++_builds;
    _built = true;
    _lines.clear();
    _quads.clear();
    _size = {};
    _bounds = {};
    // Recorded before any glyph is fetched, so that a wipe during this build shows up as a
    // difference in Set.
    _atlasGeneration = atlas.Generation();
    const Font* font = Resolve(_style);
    // The empty result counts as built, so the same input is not tried again on the next call.
    if (!font || _text.empty()) return;

    const float px = static_cast<float>(GlyphAtlas::RoundSize(_style.size));
    // Room for a short text at the first build: a count or a title that grows by a few
    // characters (a distance passing 1000, the next item in a list) keeps the same buffer.
    _quads.reserve(std::max(_text.size(), kQuadsAtFirst));
    thread_local std::vector<LineSpan> spans;
    spans.clear();
    const float widest = BreakLines(_text, *font, px, _style.wrap ? _box.x : 0.0f, spans);
    const float lineHeight = font->LineHeight(px) * _style.lineSpacing;
    // Line spacing applies between lines, not after the last: three lines of height 20 at spacing
    // 1.5 take 2 x 30 + 20 = 80.
    const float height = spans.empty() ? 0.0f : lineHeight * static_cast<float>(spans.size() - 1) + font->LineHeight(px);
    _size = {widest, height};

    float top = 0;
    // Text taller than its box gets a negative top: height 60 in a box of 40 starts at -10 and
    // sticks out equally at both ends.
    if (_style.verticalAlign == TextVerticalAlign::Middle) top = (_box.y - height) * 0.5f;
    if (_style.verticalAlign == TextVerticalAlign::Bottom) top = _box.y - height;
    top = std::round(top);

    // Starts at the box's right edge and drops to the leftmost line start. For centred and
    // right-aligned text that is the widest line's, so it pairs with `widest` in the bounds.
    float left = _box.x;
    for (size_t l = 0; l < spans.size(); ++l) {
        const LineSpan& span = spans[l];
        float x = 0;
        if (_style.align == TextAlign::Center) x = (_box.x - span.width) * 0.5f;
        if (_style.align == TextAlign::Right) x = _box.x - span.width;
        x = std::round(x);
        left = std::min(left, x);
        const float baseline = std::round(top + font->Ascent(px) + lineHeight * static_cast<float>(l));

        TextLine line;
        line.firstQuad = static_cast<int>(_quads.size());
        line.width = span.width;
        line.byteBegin = span.begin;
        line.byteEnd = span.end;
        uint32_t prev = 0;
        size_t i = static_cast<size_t>(span.begin);
        while (i < static_cast<size_t>(span.end)) {
            const uint32_t cp = NextCodepoint(_text, i);
            if (cp == '\n') continue;
            if (prev) x += font->Kerning(prev, cp, px);
            const AtlasGlyph& g = atlas.Get(*font, cp, px);
            if (g.width > 0) {
                // Only the quad's position is rounded; x keeps its fraction, so rounding errors do
                // not add up along the line. Glyphs without a width, such as blanks, only advance
                // x, so a line can have fewer quads than characters.
                _quads.push_back({{std::round(x + g.offsetX), baseline + g.offsetY, g.width, g.height}, g.u0, g.v0, g.u1, g.v1});
            }
            x += font->Advance(cp, px);
            prev = cp;
        }
        line.quadCount = static_cast<int>(_quads.size()) - line.firstQuad;
        _lines.push_back(line);
    }
    _bounds = {spans.empty() ? 0.0f : left, top, widest, height};
}

Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
    const Font* font = Resolve(style);
    if (!font || text.empty()) return {};
    const float px = static_cast<float>(GlyphAtlas::RoundSize(style.size));
    thread_local std::vector<LineSpan> spans;
    spans.clear();
    const float widest = BreakLines(text, *font, px, style.wrap ? maxWidth : 0.0f, spans);
    const float lineHeight = font->LineHeight(px) * style.lineSpacing;
    // Text that is not empty yields at least one span, so the subtraction cannot wrap around.
    return {widest, lineHeight * static_cast<float>(spans.size() - 1) + font->LineHeight(px)};
}

float TextLayout::MeasureWidth(std::string_view text, const Font& font, float size) {
    const float px = static_cast<float>(GlyphAtlas::RoundSize(size));
    float x = 0;
    float solid = 0;
    uint32_t prev = 0;
    size_t i = 0;
    while (i < text.size()) {
        const uint32_t cp = NextCodepoint(text, i);
        // A line break is skipped without resetting the kerning pair, so "a\nb" measures the same
        // as "ab".
        if (cp == '\n') continue;
        x += font.Advance(cp, px) + (prev ? font.Kerning(prev, cp, px) : 0.0f);
        if (cp != ' ' && cp != '\t') solid = x;
        prev = cp;
    }
    return solid;
}

}  // namespace engine
