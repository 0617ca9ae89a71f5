#pragma once
// A TrueType font: metrics for laying out text at any pixel size, and glyph bitmaps for the
// atlas. The system fonts are found through fontconfig ("DejaVu Sans" and its bold face);
// `Load` reads any .ttf file.
//
// Metrics are exact and independent of any GPU, so text measures the same in headless and
// windowed runs. Rasterizing is done by the glyph atlas (GlyphAtlas), not here. The stb_truetype
// state stays inside Font.cpp so that its header is not part of every user's build.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;  // from the pen position to the bitmap's left edge
    int offsetY = 0;  // from the baseline to the bitmap's top edge (negative: above)
    std::vector<uint8_t> coverage;  // width x height, 0..255
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The regular and bold system faces, loaded on first use; null (with an error logged once)
    // when no font can be found.
    static Font* Default();
    static Font* Bold();
    // Loads both system faces on a thread of its own, so that their first use finds them loaded
    // (or waits for the rest of the load); call it early, from the main thread.
    static void LoadSystemFacesAhead();
    // Path of the font file fontconfig picks for a pattern such as "DejaVu Sans:bold"
    // ("" when none).
    static std::string FindSystemFont(std::string_view pattern);
    // Loads a font file; null (with an error logged) when it cannot be read or parsed.
    static std::unique_ptr<Font> Load(const std::string& path);
    static std::unique_ptr<Font> FromMemory(std::vector<uint8_t> data, std::string name);

    const std::string& Name() const { return _name; }
    // A process-unique id (glyph atlas keys use it).
    uint32_t Id() const { return _id; }

    // Vertical metrics at `pixelSize` (the height from descender to ascender), in pixels.
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;  // positive, below the baseline
    float LineHeight(float pixelSize) const;
    // Horizontal advance of a code point, and the kerning between two.
    float Advance(uint32_t codepoint, float pixelSize) const;
    float Kerning(uint32_t left, uint32_t right, float pixelSize) const;
    bool HasGlyph(uint32_t codepoint) const;

    GlyphBitmap Rasterize(uint32_t codepoint, float pixelSize) const;

private:
    struct State;
    Font(std::unique_ptr<State> state, std::string name);

    std::unique_ptr<State> _state;
    std::string _name;
    uint32_t _id = 0;
};

// Decodes the next UTF-8 code point at `i`, advancing it; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace engine
