/*
 * Halves an RGBA8 image by averaging blocks of 2 x 2 texels, channel by channel, into a buffer the
 * caller can reuse from level to level.
 */
#include "engine/render/MipLevel.h"

#include <algorithm>
#include <cstddef>

namespace engine {

MipSize MipLevel::Below(int width, int height) { return {std::max(1, width / 2), std::max(1, height / 2)}; }

MipSize MipLevel::Halve(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out) {
    const MipSize size = Below(width, height);
    const size_t bytes = static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4;
    // The buffer may stay larger than this level, so callers must go by the returned size, not by
    // out.size().
    if (out.size() < bytes) out.resize(bytes);
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < size.height; ++y) {
        // The clamps here and below matter only for a side of 1, where both samples land on texel
        // 0.
        const uint8_t* row0 = rgba + static_cast<size_t>(std::min(2 * y, height - 1)) * stride;
        const uint8_t* row1 = rgba + static_cast<size_t>(std::min(2 * y + 1, height - 1)) * stride;
        uint8_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(size.width) * 4;
        for (int x = 0; x < size.width; ++x) {
            const size_t a = static_cast<size_t>(std::min(2 * x, width - 1)) * 4;
            const size_t b = static_cast<size_t>(std::min(2 * x + 1, width - 1)) * 4;
            for (int c = 0; c < 4; ++c) {
                const int sum = row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c];
                // Adding 2 rounds to nearest: 1, 2, 2, 2 sum to 7 and give 2. Four 255s still give
                // 255.
                dst[static_cast<size_t>(x) * 4 + static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return size;
}

}  // namespace engine
