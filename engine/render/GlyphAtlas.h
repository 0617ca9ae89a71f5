#pragma once
// One texture holding every glyph drawn so far, at the pixel sizes they were drawn at, plus a
// small white block so that plain rectangles batch with text in the same draw call.
//
// Glyphs are rasterized on first use and packed in shelves. When the atlas is full it is wiped
// and `Generation()` changes: text layouts holding old texture coordinates see the change and
// lay themselves out again. Sizes are rounded to whole pixels so text stays crisp.
//
// The shared atlas is 512 x 512: a session's text fills about a third of it (the busiest
// screens some 150 glyphs), and its pixels are held twice in a window (here, since glyphs are
// added one by one, and on the GPU), so a larger one would only hold empty space.

#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Font;

struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates of the bitmap
    float offsetX = 0, offsetY = 0;        // bitmap's top-left from the pen on the baseline
    float width = 0, height = 0;           // bitmap size in pixels (0 for blanks)
};

class GlyphAtlas {
public:
    static constexpr int kSharedSize = 512;

    explicit GlyphAtlas(int size = kSharedSize);

    // The atlas shared by the 2D batch and every text layout.
    static GlyphAtlas& Shared();

    // The glyph for `codepoint` of `font` at `pixelSize` (rounded), rasterizing it if needed.
    // May wipe the atlas first when it is full.
    const AtlasGlyph& Get(const Font& font, uint32_t codepoint, float pixelSize);
    // Texture coordinate of a white texel.
    Vec2 WhiteUV() const { return _whiteUV; }

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    uint32_t Generation() const { return _generation; }
    int GlyphCount() const { return static_cast<int>(_glyphs.size()); }

    static int RoundSize(float pixelSize);

private:
    void Reset();

    std::shared_ptr<Texture> _texture;
    std::unordered_map<uint64_t, AtlasGlyph> _glyphs;
    int _size = 0;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    Vec2 _whiteUV{};
    uint32_t _generation = 1;
    std::vector<uint8_t> _scratch;
};

}  // namespace engine
