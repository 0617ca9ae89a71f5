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

GlyphAtlas::GlyphAtlas(int size) : size_(std::max(64, size)) {
    texture_ = Texture::Create("GlyphAtlas", size_, size_, {});
    texture_->SetWrap(TextureWrap::Clamp);
    texture_->SetFilter(TextureFilter::Bilinear);
    glyphs_.reserve(512);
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
    glyphs_.clear();
    texture_->SetPixels(size_, size_, std::vector<uint8_t>(static_cast<size_t>(size_) * static_cast<size_t>(size_) * 4, 0));
    // White pixels everywhere in the block, so a rectangle samples pure white even when filtered.
    std::vector<uint8_t> white(kWhiteBlock * kWhiteBlock * 4, 255);
    texture_->WriteRect({0, 0, kWhiteBlock, kWhiteBlock}, white.data());
    whiteUV_ = {kWhiteBlock * 0.5f / static_cast<float>(size_), kWhiteBlock * 0.5f / static_cast<float>(size_)};
    shelfX_ = kWhiteBlock + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kWhiteBlock;
    ++generation_;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, uint32_t codepoint, float pixelSize) {
    const int px = RoundSize(pixelSize);
    const uint64_t key = (static_cast<uint64_t>(font.Id()) << 40) | (static_cast<uint64_t>(px) << 24) | (codepoint & 0xFFFFFFu);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const GlyphBitmap bitmap = font.Rasterize(codepoint, static_cast<float>(px));
    AtlasGlyph glyph;
    glyph.offsetX = static_cast<float>(bitmap.offsetX);
    glyph.offsetY = static_cast<float>(bitmap.offsetY);
    if (bitmap.width > 0 && bitmap.height > 0) {
        const int w = bitmap.width + kPadding;
        const int h = bitmap.height + kPadding;
        if (shelfX_ + w > size_) {
            shelfY_ += shelfHeight_ + kPadding;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h > size_ || w > size_) {
            // Full: start over. Glyphs drawn this frame are re-added as they are asked for.
            Reset();
            if (shelfX_ + w > size_ || h > size_) return glyphs_.emplace(key, glyph).first->second;
        }
        // White glyph pixels with the coverage as alpha: the batch tints them by vertex colour.
        scratch_.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4);
        for (size_t i = 0; i < bitmap.coverage.size(); ++i) {
            scratch_[i * 4 + 0] = 255;
            scratch_[i * 4 + 1] = 255;
            scratch_[i * 4 + 2] = 255;
            scratch_[i * 4 + 3] = bitmap.coverage[i];
        }
        texture_->WriteRect({shelfX_, shelfY_, bitmap.width, bitmap.height}, scratch_.data());
        const float inv = 1.0f / static_cast<float>(size_);
        glyph.u0 = static_cast<float>(shelfX_) * inv;
        glyph.v0 = static_cast<float>(shelfY_) * inv;
        glyph.u1 = static_cast<float>(shelfX_ + bitmap.width) * inv;
        glyph.v1 = static_cast<float>(shelfY_ + bitmap.height) * inv;
        glyph.width = static_cast<float>(bitmap.width);
        glyph.height = static_cast<float>(bitmap.height);
        shelfX_ += w;
        shelfHeight_ = std::max(shelfHeight_, h);
    }
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine
