/*
 * Builds each pattern as a small function from a position to a colour, which `Generate` runs for
 * every pixel and packs into a new texture. Positions are fractions of the image, so a pattern
 * scales them by its own cell count and works from the whole part (which cell) and the remainder
 * (where in it). Irregularity comes from `Hash`, directly or blended by `ValueNoise`, and no state
 * is kept between calls, so equal arguments give equal pixels.
 */
#include "engine/render/TextureFactory.h"

#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

template <typename F>
std::shared_ptr<Texture> Generate(const char* name, int width, int height, F&& colorAt) {
    // A size of zero or less becomes one pixel, which also keeps the divisions below valid.
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sample at the pixel centre, in 0..1.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            const uint32_t packed = PackColor(colorAt(u, v, x, y));
            std::memcpy(&rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4], &packed, 4);
        }
    }
    return Texture::Create(name, width, height, std::move(rgba));
}

// Eases 0..1 with a flat slope at both ends, so neighbouring noise cells join without a crease;
// 0.25 becomes 0.15625.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise on a lattice of `cells` cells that wraps at the edge, so the texture tiles.
float ValueNoise(float u, float v, int cells, uint32_t seed) {
    const float x = u * static_cast<float>(cells);
    const float y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0));
    const float fy = Smooth(y - static_cast<float>(y0));
    auto at = [&](int ix, int iy) {
        // The double remainder brings negative indices into range as well. With 4 cells, the
        // corner after cell 3 is corner 0 again, which makes the right edge meet the left. `cells`
        // must be above zero.
        return TextureFactory::Hash(((ix % cells) + cells) % cells, ((iy % cells) + cells) % cells, seed);
    };
    const float top = Lerp(at(x0, y0), at(x0 + 1, y0), fx);
    const float bottom = Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return Lerp(top, bottom, fy);
}

}  // namespace

float TextureFactory::Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // Only 24 bits are kept because a float holds them exactly; converting all 32 could round up
    // to 1.0.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

std::shared_ptr<Texture> TextureFactory::Checker(int size, int cells, Color a, Color b) {
    cells = std::max(1, cells);
    auto texture = Generate("Checker", size, size, [&](float u, float v, int, int) {
        // With size 8 and 2 cells, pixel 3 gives 0.875 and falls in cell 0, pixel 4 gives 1.125
        // and falls in cell 1. Cell (0, 0) has an even sum and takes `a`.
        const int cx = static_cast<int>(u * static_cast<float>(cells));
        const int cy = static_cast<int>(v * static_cast<float>(cells));
        return ((cx + cy) % 2 == 0) ? a : b;
    });
    return texture;
}

std::shared_ptr<Texture> TextureFactory::Stripes(int size, int count, Color a, Color b, float fraction, bool vertical) {
    count = std::max(1, count);
    return Generate("Stripes", size, size, [&](float u, float v, int, int) {
        const float t = (vertical ? u : v) * static_cast<float>(count);
        // A `fraction` of 0 leaves only `b`, and 1 only `a`.
        return (t - std::floor(t)) < fraction ? a : b;
    });
}

std::shared_ptr<Texture> TextureFactory::Noise(int size, int cells, Color a, Color b, uint32_t seed, int octaves) {
    cells = std::max(1, cells);
    octaves = std::clamp(octaves, 1, 8);
    return Generate("Noise", size, size, [&](float u, float v, int, int) {
        float sum = 0;
        float amplitude = 1;
        float total = 0;
        int layerCells = cells;
        for (int o = 0; o < octaves; ++o) {
            // Each layer has twice the cells and half the weight of the one before, and its own
            // seed so that the layers do not repeat one lattice. Whole cell counts keep each layer
            // wrapping at the edge.
            sum += ValueNoise(u, v, layerCells, seed + static_cast<uint32_t>(o) * 101u) * amplitude;
            total += amplitude;
            amplitude *= 0.5f;
            layerCells *= 2;
        }
        // Dividing by the summed weights brings the result back to 0..1; four layers add up to
        // 1.875.
        return Lerp(a, b, sum / total);
    });
}

std::shared_ptr<Texture> TextureFactory::Gradient(int height, Color top, Color bottom) {
    auto texture = Generate("Gradient", 1, height, [&](float, float v, int, int) { return Lerp(top, bottom, v); });
    // With repeat wrapping, filtering would blend the bottom row into the top one.
    texture->SetWrap(TextureWrap::Clamp);
    return texture;
}

std::shared_ptr<Texture> TextureFactory::Bricks(int size, int rows, int columns, Color brick, Color mortar,
                                                float mortarWidth, float variation, uint32_t seed) {
    rows = std::max(1, rows);
    columns = std::max(1, columns);
    return Generate("Bricks", size, size, [&](float u, float v, int, int) {
        const float y = v * static_cast<float>(rows);
        const int row = static_cast<int>(y);
        // Every other course is shifted by half a brick.
        const float x = u * static_cast<float>(columns) + ((row % 2) ? 0.5f : 0.0f);
        const int column = static_cast<int>(std::floor(x));
        const float fy = y - static_cast<float>(row);
        const float fx = x - std::floor(x);
        // Mortar width is given in brick heights; convert the horizontal part to brick widths.
        const float aspect = static_cast<float>(columns) / static_cast<float>(rows);
        const float mx = mortarWidth * 0.5f / aspect;
        // Half the line lies on each side of a joint: 0.12 gives 0.06 at the bottom of one course
        // and 0.06 at the top of the next.
        const float my = mortarWidth * 0.5f;
        if (fy < my || fy > 1 - my || fx < mx || fx > 1 - mx) return mortar;
        // A shifted course ends in half a brick whose column equals `columns`; wrapping it to 0
        // gives it the shade of the half at the left edge, so the two match when tiled. A hash of
        // 0.75 with a variation of 0.12 gives a shade of 1.06.
        const float shade = 1.0f + (Hash(((column % columns) + columns) % columns, row, seed) - 0.5f) * 2.0f * variation;
        // A faint grain inside each brick.
        const float grain = 1.0f + (ValueNoise(u, v, 32, seed + 7) - 0.5f) * 0.12f;
        return Color{brick.r * shade * grain, brick.g * shade * grain, brick.b * shade * grain, brick.a};
    });
}

std::shared_ptr<Texture> TextureFactory::Tiles(int size, int cells, Color tile, Color grout, float groutWidth) {
    cells = std::max(1, cells);
    return Generate("Tiles", size, size, [&](float u, float v, int, int) {
        const float x = u * static_cast<float>(cells);
        const float y = v * static_cast<float>(cells);
        const float fx = x - std::floor(x);
        const float fy = y - std::floor(y);
        const float g = groutWidth * 0.5f;
        if (fx < g || fx > 1 - g || fy < g || fy > 1 - g) return grout;
        // Lighter towards the top-left edges, darker towards the bottom-right: a bevel under a
        // light from above.
        const float edge = std::min({fx - g, 1 - g - fx, fy - g, 1 - g - fy});
        const float bevel = std::clamp(edge / 0.08f, 0.0f, 1.0f);
        const float light = (fy - g < 0.08f || fx - g < 0.08f) ? 1.08f : 0.92f;
        const float shade = Lerp(light, 1.0f, bevel);
        return Color{tile.r * shade, tile.g * shade, tile.b * shade, tile.a};
    });
}

std::shared_ptr<Texture> TextureFactory::RadialGlow(int size, Color center, Color edge, float falloff) {
    auto texture = Generate("RadialGlow", size, size, [&](float u, float v, int, int) {
        const float dx = (u - 0.5f) * 2.0f;
        const float dy = (v - 0.5f) * 2.0f;
        // The corners lie about 1.41 from the middle and are held at 1, so they take the `edge`
        // colour.
        const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        // The exponent is kept above zero because 0 to the power 0 is 1, which would paint the rim
        // in `center`. Halfway out, a falloff of 2 leaves a quarter of `center`.
        return Lerp(edge, center, std::pow(1.0f - d, std::max(0.01f, falloff)));
    });
    texture->SetWrap(TextureWrap::Clamp);
    return texture;
}

}  // namespace engine
