#pragma once
// A plain RGBA8 picture in memory, rows top first: what a frame capture returns and what is
// written to PNG files.

#include <cstdint>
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
};

}  // namespace engine
