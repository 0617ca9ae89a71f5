#include "engine/render/GlyphAtlas.h"

#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kPadding = 1;     // empty pixels around each glyph so filtering does not bleed
constexpr int kWhiteBlock = 4;  // the white block in the top-left corner
constexpr int kMinSize = 4;
constexpr int kMaxSize = 256;
}  // namespace

GlyphAtlas::GlyphAtlas(int size) : _size(std::max(64, size)) {
    // Sized by Reset(), which fills the image once.
    _texture = Texture::Create("GlyphAtlas", 0, 0, {});
    _texture->SetWrap(TextureWrap::Clamp);
    _texture->SetFilter(TextureFilter::Bilinear);
    _glyphs.reserve(512);
    Reset();
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

int GlyphAtlas::RoundSize(float pixelSize) {
    return std::clamp(static_cast<int>(std::lround(pixelSize)), kMinSize, kMaxSize);
}

void GlyphAtlas::Reset() {
    _glyphs.clear();
    _texture->SetPixels(_size, _size, std::vector<uint8_t>(static_cast<size_t>(_size) * static_cast<size_t>(_size) * 4, 0));
    // White pixels everywhere in the block, so a rectangle samples pure white even when filtered.
    std::vector<uint8_t> white(kWhiteBlock * kWhiteBlock * 4, 255);
    _texture->WriteRect({0, 0, kWhiteBlock, kWhiteBlock}, white.data());
    _whiteUV = {kWhiteBlock * 0.5f / static_cast<float>(_size), kWhiteBlock * 0.5f / static_cast<float>(_size)};
    _shelfX = kWhiteBlock + kPadding;
    _shelfY = 0;
    _shelfHeight = kWhiteBlock;
    ++_generation;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, uint32_t codepoint, float pixelSize) {
    const int px = RoundSize(pixelSize);
    const uint64_t key = (static_cast<uint64_t>(font.Id()) << 40) | (static_cast<uint64_t>(px) << 24) | (codepoint & 0xFFFFFFu);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

    const GlyphBitmap bitmap = font.Rasterize(codepoint, static_cast<float>(px));
    AtlasGlyph glyph;
    glyph.offsetX = static_cast<float>(bitmap.offsetX);
    glyph.offsetY = static_cast<float>(bitmap.offsetY);
    if (bitmap.width > 0 && bitmap.height > 0) {
        const int w = bitmap.width + kPadding;
        const int h = bitmap.height + kPadding;
        if (_shelfX + w > _size) {
            _shelfY += _shelfHeight + kPadding;
            _shelfX = 0;
            _shelfHeight = 0;
        }
        if (_shelfY + h > _size || w > _size) {
            // Full: start over. Glyphs drawn this frame are re-added as they are asked for.
            Reset();
            if (_shelfX + w > _size || h > _size) return _glyphs.emplace(key, glyph).first->second;
        }
        // White glyph pixels with the coverage as alpha: the batch tints them by vertex colour.
        _scratch.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4);
        for (size_t i = 0; i < bitmap.coverage.size(); ++i) {
            _scratch[i * 4 + 0] = 255;
            _scratch[i * 4 + 1] = 255;
            _scratch[i * 4 + 2] = 255;
            _scratch[i * 4 + 3] = bitmap.coverage[i];
        }
        _texture->WriteRect({_shelfX, _shelfY, bitmap.width, bitmap.height}, _scratch.data());
        const float inv = 1.0f / static_cast<float>(_size);
        glyph.u0 = static_cast<float>(_shelfX) * inv;
        glyph.v0 = static_cast<float>(_shelfY) * inv;
        glyph.u1 = static_cast<float>(_shelfX + bitmap.width) * inv;
        glyph.v1 = static_cast<float>(_shelfY + bitmap.height) * inv;
        glyph.width = static_cast<float>(bitmap.width);
        glyph.height = static_cast<float>(bitmap.height);
        _shelfX += w;
        _shelfHeight = std::max(_shelfHeight, h);
    }
    return _glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine
