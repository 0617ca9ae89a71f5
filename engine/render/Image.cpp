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
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstdio>

namespace engine {

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> Image::EncodePng() const {
    std::vector<uint8_t> out;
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
    if (std::fclose(file) != 0 || !ok) {
        Log::Error("Could not write {}", path);
        return false;
    }
    return true;
}

}  // namespace engine
