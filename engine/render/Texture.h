#pragma once
// An RGBA8 image the renderer can sample: generated patterns, the glyph atlas, artwork decoded
// by the platform layer. Rows are stored top first, so texture coordinate (0, 0) is the
// top-left pixel.
//
// The pixels stay on the CPU (tests and headless runs read them; the GPU copy can be rebuilt),
// unless the texture is only ever drawn: `DropPixelsAfterUpload()` lets the CPU copy go once the
// backend has sent it to the GPU, which then holds the only copy (artwork and icons painted at
// start-up, which would otherwise be held twice in a window). Such a texture is final once drawn:
// afterwards its pixels read as empty, and writes, filter and wrap changes are ignored; only
// `SetPixels` gives it an image again. Headless nothing is uploaded, so nothing is dropped.
// A texture drawn in code may defer drawing its pixels to their first read (`Deferred`): a
// headless run, whose renderer never reads them, then never pays for them.
// Every change bumps `Version()`, and the dirty rectangle tells the backend which rows to send
// again, so adding glyphs to an atlas does not re-upload the whole image. Textures are shared
// between materials through std::shared_ptr; the GPU copy is freed with the last owner.

#include "engine/util/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

class Texture {
public:
    // `rgba` holds width x height x 4 bytes; a shorter buffer is padded with transparent black.
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(std::string name, int width, int height, std::vector<uint8_t> rgba);
    // A width x height texture filled with one colour.
    static std::shared_ptr<Texture> Filled(std::string name, int width, int height, Color color);
    // A width x height texture whose pixels `draw` makes (width x height x 4 bytes) the first
    // time anything reads or writes them.
    static std::shared_ptr<Texture> Deferred(std::string name, int width, int height,
                                             std::function<std::vector<uint8_t>()> draw);

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Empty once dropped after upload.
    const std::vector<uint8_t>& Pixels() const {
        if (_draw) Draw();
        return _pixels;
    }
    Color GetPixel(int x, int y) const;

    // Writes one pixel (out-of-range writes are ignored) and marks it dirty.
    void SetPixel(int x, int y, Color color);
    // Writes `rect` from `rgba` (rect.width x rect.height x 4 bytes, rows top first).
    void WriteRect(const PixelRect& rect, const uint8_t* rgba);
    // Replaces the whole image (and possibly its size).
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);

    // The GPU copy becomes the only one at the next upload (see above).
    void DropPixelsAfterUpload() { _dropAfterUpload = true; }
    // The pixels were dropped after upload: only the GPU holds the image.
    bool PixelsDropped() const { return _dropped; }

    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter);
    TextureWrap Wrap() const { return _wrap; }
    void SetWrap(TextureWrap wrap);

    uint32_t Id() const { return _id; }
    uint32_t Version() const { return _version; }
    // The part changed since the backend last uploaded; empty after a full replacement (the
    // backend then sends everything, as it does for a texture it has never seen).
    const PixelRect& DirtyRect() const { return _dirty; }
    bool NeedsFullUpload() const { return _fullUpload; }
    // Called by the backend once it has sent the changes to the GPU; drops the pixels of a
    // texture that asked for it.
    void ClearDirty() const;

private:
    void MarkDirty(const PixelRect& rect);
    // Makes a deferred texture's pixels.
    void Draw() const;

    std::string _name;
    int _width = 0;
    int _height = 0;
    // Empty while a deferred texture has not been drawn yet; drawing it changes no image state.
    mutable std::vector<uint8_t> _pixels;
    mutable std::function<std::vector<uint8_t>()> _draw;
    TextureFilter _filter = TextureFilter::Trilinear;
    TextureWrap _wrap = TextureWrap::Repeat;
    uint32_t _id = 0;
    uint32_t _version = 1;
    // Upload bookkeeping, not image state: the backend clears it through a const texture.
    mutable PixelRect _dirty{};
    mutable bool _fullUpload = true;
    bool _dropAfterUpload = false;
    mutable bool _dropped = false;
};

}  // namespace engine
