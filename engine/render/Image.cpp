/*
 * Converts PNG or JPEG bytes to RGBA8 pixels and back to PNG, with the stb code compiled in as
 * static functions. WritePng encodes through EncodePng, so a file holds the same bytes a caller
 * would get in memory.
 */
#include "engine/render/Image.h"

#include "engine/util/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Has to come before the stb_image.h include to take effect; Decode asserts that it equals
// kMaxDecodeSide.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstdio>

namespace engine {

namespace {
// Appends, so the result is right however many pieces the encoder delivers.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes) {
    static_assert(kMaxDecodeSide == STBI_MAX_DIMENSIONS);
    // The decoder takes its length as an int, so a larger size would not survive the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Warning("Image could not be decoded: {} bytes", bytes.size());
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 requests RGBA whatever the file holds; the file's own channel count is not used.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Warning("Image could not be decoded: {}", stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

std::vector<uint8_t> Image::EncodePng() const {
    std::vector<uint8_t> out;
    // Keeps the encoder from reading past the buffer: a 2 x 2 image needs 16 bytes.
    if (IsEmpty() || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return out;
    if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba.data(), width * 4)) out.clear();
    return out;
}

bool Image::WritePng(const std::string& path) const {
    const std::vector<uint8_t> png = EncodePng();
    if (png.empty()) {
        Log::Error("Could not encode a {}x{} image as PNG", width, height);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::Error("Could not write {}", path);
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first so the file is closed even after a short write, and its result counts
    // because buffered data may fail only when flushed.
    if (std::fclose(file) != 0 || !ok) {
        Log::Error("Could not write {}", path);
        return false;
    }
    return true;
}

}  // namespace engine
