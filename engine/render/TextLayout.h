#pragma once
// Text laid out for drawing: lines broken to a width, aligned inside a box, each glyph a quad
// with its atlas coordinates. A label keeps one TextLayout and calls `Set` every frame; the work
// is only redone when the text, the style or the box changes (or the glyph atlas was wiped), so
// unchanged text costs a string comparison.
//
// Coordinates are screen pixels relative to the box's top-left corner, y down. Lines break at
// spaces and at '\n'; a word wider than the box is broken between characters. Alignment uses
// each line's own width without its trailing spaces.

#include "engine/render/Rect.h"
#include "engine/util/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class GlyphAtlas;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    const Font* font = nullptr;  // null: Font::Default()
    float size = 16;             // pixel size (descender to ascender)
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;            // break lines at the box width (a box width of 0 never breaks)
    float lineSpacing = 1.0f;    // multiple of the font's line height

    bool operator==(const TextStyle&) const = default;
};

struct GlyphQuad {
    Rect rect;                   // in pixels, relative to the box
    float u0, v0, u1, v1;
};

struct TextLine {
    int firstQuad = 0;
    int quadCount = 0;
    float width = 0;             // without trailing spaces
    int byteBegin = 0;           // the line's text within the string
    int byteEnd = 0;
};

class TextLayout {
public:
    // Lays `text` out in a box of `boxSize` (if it changed since the last call).
    void Set(std::string_view text, const TextStyle& style, Vec2 boxSize);
    // Same as Set, with the shared glyph atlas replaced by `atlas` (tests).
    void Set(std::string_view text, const TextStyle& style, Vec2 boxSize, GlyphAtlas& atlas);

    const std::string& Text() const { return _text; }
    // Width of the widest line and height of all lines.
    Vec2 Size() const { return _size; }
    // The area the lines cover inside the box, after alignment.
    Rect Bounds() const { return _bounds; }
    int LineCount() const { return static_cast<int>(_lines.size()); }
    const std::vector<TextLine>& Lines() const { return _lines; }
    const std::vector<GlyphQuad>& Quads() const { return _quads; }
    // How many times the layout has been rebuilt (to see that unchanged text is not redone).
    int BuildCount() const { return _builds; }

    // Size of `text` in `style` wrapped to `maxWidth` (0: no wrapping), without building quads.
    static Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth = 0);
    // Width of one line of text, ignoring line breaks.
    static float MeasureWidth(std::string_view text, const Font& font, float size);

private:
    void Build(GlyphAtlas& atlas);

    std::string _text;
    TextStyle _style{};
    Vec2 _box{};
    uint32_t _atlasGeneration = 0;
    const GlyphAtlas* _atlas = nullptr;
    bool _built = false;
    int _builds = 0;

    Vec2 _size{};
    Rect _bounds{};
    static constexpr size_t kQuadsAtFirst = 24;

    std::vector<TextLine> _lines;
    std::vector<GlyphQuad> _quads;
};

}  // namespace engine
