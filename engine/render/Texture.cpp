#include "engine/render/Texture.h"

#include "engine/render/MeshData.h"
#include "engine/render/ReleasedResources.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
uint32_t NextTextureId() {
    static uint32_t next = 0;
    return ++next;
}
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(rgba)),
      id_(NextTextureId()) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Texture::~Texture() { ReleasedResources::ReleaseTexture(id_); }

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height, std::vector<uint8_t> rgba) {
    return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Filled(std::string name, int width, int height, Color color) {
    const uint32_t packed = PackColor(color);
    std::vector<uint8_t> rgba(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &packed, 4);
    return Create(std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Deferred(std::string name, int width, int height,
                                           std::function<std::vector<uint8_t>()> draw) {
    auto texture = Create(std::move(name), width, height, {});
    texture->pixels_.clear();
    texture->pixels_.shrink_to_fit();
    texture->draw_ = std::move(draw);
    return texture;
}

void Texture::Draw() const {
    const auto draw = std::move(draw_);
    draw_ = nullptr;
    pixels_ = draw();
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    if (draw_) Draw();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (draw_) Draw();
    const uint32_t packed = PackColor(color);
    std::memcpy(&pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4], &packed, 4);
    MarkDirty({x, y, 1, 1});
}

void Texture::WriteRect(const PixelRect& rect, const uint8_t* rgba) {
    // Clip to the image; source rows keep their full stride.
    const int x0 = std::max(0, rect.x);
    const int y0 = std::max(0, rect.y);
    const int x1 = std::min(width_, rect.x + rect.width);
    const int y1 = std::min(height_, rect.y + rect.height);
    if (x1 <= x0 || y1 <= y0) return;
    if (draw_) Draw();
    for (int y = y0; y < y1; ++y) {
        const uint8_t* src = rgba + (static_cast<size_t>(y - rect.y) * static_cast<size_t>(rect.width) +
                                     static_cast<size_t>(x0 - rect.x)) * 4;
        uint8_t* dst = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x0)) * 4];
        std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 4);
    }
    MarkDirty({x0, y0, x1 - x0, y1 - y0});
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    draw_ = nullptr;
    pixels_ = std::move(rgba);
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    fullUpload_ = true;
    dirty_ = {};
    ++version_;
}

void Texture::SetFilter(TextureFilter filter) {
    if (filter_ == filter) return;
    filter_ = filter;
    fullUpload_ = true;
    ++version_;
}

void Texture::SetWrap(TextureWrap wrap) {
    if (wrap_ == wrap) return;
    wrap_ = wrap;
    fullUpload_ = true;
    ++version_;
}

void Texture::ClearDirty() const {
    dirty_ = {};
    fullUpload_ = false;
}

void Texture::MarkDirty(const PixelRect& rect) {
    if (dirty_.IsEmpty()) {
        dirty_ = rect;
    } else {
        const int x0 = std::min(dirty_.x, rect.x);
        const int y0 = std::min(dirty_.y, rect.y);
        const int x1 = std::max(dirty_.x + dirty_.width, rect.x + rect.width);
        const int y1 = std::max(dirty_.y + dirty_.height, rect.y + rect.height);
        dirty_ = {x0, y0, x1 - x0, y1 - y0};
    }
    ++version_;
}

}  // namespace engine
