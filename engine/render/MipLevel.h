#pragma once
// The next smaller mip level of an RGBA8 image, made on the CPU: each texel is the rounded mean
// of the 2 x 2 texels above it, and a level is half the size of the one above (rounded down),
// never less than 1 x 1: a side of one texel is averaged with itself, and the last row or column
// of an odd side falls out, as the driver's own box filter does.
//
// The backend builds trilinear textures' chains with it instead of asking the driver: a software
// rasterizer compiles the shaders of its mipmap blit the first time one is asked for, which costs
// more than the whole filter does here.

#include <cstdint>
#include <vector>

namespace engine {

struct MipSize {
    int width = 0;
    int height = 0;
};

class MipLevel {
public:
    // The size of the level below a width x height one.
    static MipSize Below(int width, int height);
    // Writes the level below `rgba` (width x height x 4 bytes) into `out`, which grows to fit and
    // never shrinks, so a reused buffer stops allocating; returns its size.
    static MipSize Halve(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out);
};

}  // namespace engine
