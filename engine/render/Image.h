#pragma once
// A plain RGBA8 picture in memory, rows top first: what a frame capture returns, what is
// written to PNG files, and what downloaded PNG and JPEG artwork decodes into.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Writes the image as a PNG file; false (with an error logged) when it cannot.
    bool WritePng(const std::string& path) const;
    // The image encoded as PNG bytes (empty on failure), for sharing without a file.
    std::vector<uint8_t> EncodePng() const;
    // A PNG or JPEG file's pixels; nothing (with the reason logged) for any other data, a
    // damaged file, or a picture wider or taller than kMaxDecodeSide, which would only be a
    // way to exhaust memory.
    static std::optional<Image> Decode(std::span<const uint8_t> bytes);
    static constexpr int kMaxDecodeSide = 8192;
};

}  // namespace engine
