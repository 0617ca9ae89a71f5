/*
 * Keeps an image in CPU memory together with a record of what the renderer still has to send.
 * Pixel writes check bounds, run a pending deferred draw, change the bytes and merge the touched
 * area into one dirty rectangle; replacing the image or changing its sampling asks for a full
 * upload instead. The backend calls `ClearDirty` after uploading, which may also free the bytes.
 * The size outlives the bytes, so code that indexes `_pixels` has to check `_dropped` and `_draw`
 * first.
 */
#include "engine/render/Texture.h"

#include "engine/render/MeshData.h"
#include "engine/render/ReleasedResources.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
uint32_t NextTextureId() {
    static uint32_t next = 0;
    // Raised before it is returned, so the first texture gets 1, not 0.
    return ++next;
}
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : _name(std::move(name)), _width(std::max(0, width)), _height(std::max(0, height)), _pixels(std::move(rgba)),
      _id(NextTextureId()) {
    // Makes the buffer match the clamped size, cutting a longer one as well: 2 x 2 keeps 16 bytes
    // whatever was passed.
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
}

Texture::~Texture() { ReleasedResources::ReleaseTexture(_id); }

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height, std::vector<uint8_t> rgba) {
    return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Filled(std::string name, int width, int height, Color color) {
    const uint32_t packed = PackColor(color);
    // Each side is clamped before the cast, since a negative one would become a huge unsigned
    // count.
    std::vector<uint8_t> rgba(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &packed, 4);
    return Create(std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Deferred(std::string name, int width, int height,
                                           std::function<std::vector<uint8_t>()> draw) {
    auto texture = Create(std::move(name), width, height, {});
    // `Create` has just filled the buffer with zeros; an undrawn texture should hold no pixel
    // memory.
    texture->_pixels.clear();
    texture->_pixels.shrink_to_fit();
    texture->_draw = std::move(draw);
    return texture;
}

void Texture::Draw() const {
    // `_draw` is emptied before the call, so the callback runs once and its captures are freed on
    // return. The explicit null is needed because a moved-from function is left in an unspecified
    // state.
    const auto draw = std::move(_draw);
    _draw = nullptr;
    _pixels = draw();
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
}

Color Texture::GetPixel(int x, int y) const {
    if (_dropped || x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    if (_draw) Draw();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
    if (_dropped || x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Drawn before the write: the buffer is still empty until then, and a later draw would replace
    // the new pixel.
    if (_draw) Draw();
    const uint32_t packed = PackColor(color);
    std::memcpy(&_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4], &packed, 4);
    MarkDirty({x, y, 1, 1});
}

void Texture::WriteRect(const PixelRect& rect, const uint8_t* rgba) {
    // Clip to the image; source rows keep their full stride.
    const int x0 = std::max(0, rect.x);
    const int y0 = std::max(0, rect.y);
    const int x1 = std::min(_width, rect.x + rect.width);
    const int y1 = std::min(_height, rect.y + rect.height);
    if (_dropped || x1 <= x0 || y1 <= y0) return;
    if (_draw) Draw();
    for (int y = y0; y < y1; ++y) {
        // With `rect.x` -2 and width 5 on an image 4 wide, columns 0 to 2 are written: each source
        // row starts 2 pixels in and 12 bytes are copied.
        const uint8_t* src = rgba + (static_cast<size_t>(y - rect.y) * static_cast<size_t>(rect.width) +
                                     static_cast<size_t>(x0 - rect.x)) * 4;
        uint8_t* dst = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x0)) * 4];
        std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 4);
    }
    MarkDirty({x0, y0, x1 - x0, y1 - y0});
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    // A draw still pending would overwrite the new image at the next read. `_dropAfterUpload`
    // stays set, so this image is dropped after its upload too.
    _draw = nullptr;
    _dropped = false;
    _pixels = std::move(rgba);
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
    _fullUpload = true;
    _dirty = {};
    ++_version;
}

// A dropped texture keeps the filter and wrap it was uploaded with: changing them would need
// the image again.
void Texture::SetFilter(TextureFilter filter) {
    if (_dropped || _filter == filter) return;
    _filter = filter;
    _fullUpload = true;
    ++_version;
}

void Texture::SetWrap(TextureWrap wrap) {
    if (_dropped || _wrap == wrap) return;
    _wrap = wrap;
    _fullUpload = true;
    ++_version;
}

void Texture::ClearDirty() const {
    _dirty = {};
    _fullUpload = false;
    if (_dropAfterUpload && !_dropped) {
        _dropped = true;
        _draw = nullptr;
        // Swapping with a temporary gives the memory back; `clear()` would keep the capacity.
        std::vector<uint8_t>().swap(_pixels);
    }
}

void Texture::MarkDirty(const PixelRect& rect) {
    // An empty rectangle sits at (0, 0) and would stretch the union to that corner. Otherwise the
    // box covers both: {0, 0, 2, 2} and {5, 5, 1, 1} give {0, 0, 6, 6}.
    if (_dirty.IsEmpty()) {
        _dirty = rect;
    } else {
        const int x0 = std::min(_dirty.x, rect.x);
        const int y0 = std::min(_dirty.y, rect.y);
        const int x1 = std::max(_dirty.x + _dirty.width, rect.x + rect.width);
        const int y1 = std::max(_dirty.y + _dirty.height, rect.y + rect.height);
        _dirty = {x0, y0, x1 - x0, y1 - y0};
    }
    ++_version;
}

}  // namespace engine
