#pragma once
// One texture holding every glyph drawn so far, at the pixel sizes they were drawn at, plus a
// small white block so that plain rectangles batch with text in the same draw call.
//
// Glyphs are rasterized on first use and packed in shelves. When the atlas is full it is wiped
// and `Generation()` changes: text layouts holding old texture coordinates see the change and
// lay themselves out again. Sizes are rounded to whole pixels so text stays crisp.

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
    explicit GlyphAtlas(int size = 1024);

    // The atlas shared by the 2D batch and every text layout.
    static GlyphAtlas& Shared();

    // The glyph for `codepoint` of `font` at `pixelSize` (rounded), rasterizing it if needed.
    // May wipe the atlas first when it is full.
    const AtlasGlyph& Get(const Font& font, uint32_t codepoint, float pixelSize);
    // Texture coordinate of a white texel.
    Vec2 WhiteUV() const { return whiteUV_; }

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    uint32_t Generation() const { return generation_; }
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

    static int RoundSize(float pixelSize);

private:
    void Reset();

    std::shared_ptr<Texture> texture_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    int size_ = 0;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    Vec2 whiteUV_{};
    uint32_t generation_ = 1;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine
