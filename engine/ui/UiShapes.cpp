/*
 * Paints the stock UI shapes into one pixel buffer the first time a sprite is asked for, then
 * makes a single texture that they share. Each shape is a distance function turned into opacity:
 * 0.5 minus the distance gives a one-pixel soft edge, while the shadow uses a wider fade. Paint
 * writes the pixels and returns the sprite for that region, but the sprites receive their texture
 * only at the end, since it is made from the finished buffer.
 */
#include "engine/ui/UiShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {

namespace {

constexpr int kAtlasSize = 256;

// Signed distance from `p` to a box of half-size `half` with corners rounded by `radius`,
// centred at the origin (negative inside).
float RoundedBoxDistance(Vec2 p, Vec2 half, float radius) {
    const float qx = std::fabs(p.x) - (half.x - radius);
    const float qy = std::fabs(p.y) - (half.y - radius);
    const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    // With half 36 and radius 32, the centre gives 0 - 4 - 32 = -36, and the edge point (36, 0)
    // gives 32 + 0 - 32 = 0.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const Vec2 ap = p - a;
    // Clamping t to the ends gives strokes their round caps. The points a and b must differ, as
    // their squared distance is the divisor.
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / ab.LengthSquared(), 0.0f, 1.0f);
    return (ap - ab * t).Length();
}

struct Atlas {
    std::shared_ptr<Texture> texture;
    Sprite roundedRect, roundedFrame, disc, checkmark, shadow;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kAtlasSize * kAtlasSize * 4, 0);

    // Fills a `w` x `h` region at (x, y) with white whose opacity is `coverage` of the pixel
    // centre, given relative to the region's centre (y down).
    Sprite Paint(int x, int y, int w, int h, float border, const std::function<float(Vec2)>& coverage) {
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                const Vec2 p{px + 0.5f - w * 0.5f, py + 0.5f - h * 0.5f};
                const float a = std::clamp(coverage(p), 0.0f, 1.0f);
                uint8_t* out = &pixels[(static_cast<size_t>(y + py) * kAtlasSize + static_cast<size_t>(x + px)) * 4];
                // White even at zero opacity, so filtering inside the region blends alpha without
                // darkening the edge.
                out[0] = out[1] = out[2] = 255;
                out[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
            }
        }
        Sprite s;
        const float inv = 1.0f / kAtlasSize;
        s.uv = {x * inv, y * inv, (x + w) * inv, (y + h) * inv};
        s.size = {static_cast<float>(w), static_cast<float>(h)};
        s.border = {border, border, border, border};
        return s;
    }

    Atlas() {
        const float r = UiShapes::kCornerRadius;
        // Regions stay at least two pixels apart to keep bilinear samples off their neighbours;
        // Paint checks neither overlap nor bounds.
        roundedRect = Paint(1, 1, 72, 72, r, [r](Vec2 p) { return 0.5f - RoundedBoxDistance(p, {36, 36}, r); });
        roundedFrame = Paint(75, 1, 72, 72, r, [r](Vec2 p) {
            const float d = RoundedBoxDistance(p, {36, 36}, r);
            // Zero at d = 0 and d = -6, so the band between them is opaque, fullest at d = -3.
            return 0.5f - (std::fabs(d + 3.0f) - 3.0f);
        });
        disc = Paint(149, 1, 64, 64, 0, [](Vec2 p) { return 0.5f - (p.Length() - 32.0f); });
        checkmark = Paint(1, 75, 64, 64, 0, [](Vec2 p) {
            // Two strokes of a tick, 9 pixels wide with round ends.
            const Vec2 a{-19, 2}, b{-6, 15}, c{19, -13};
            const float d = std::min(SegmentDistance(p, a, b), SegmentDistance(p, b, c)) - 4.5f;
            return 0.5f - d;
        });
        // The box is 16 pixels smaller than the region on each side, leaving room for the fade: d
        // = 8 gives t = 0.5 and opacity 0.5.
        shadow = Paint(67, 75, 96, 96, 48, [r](Vec2 p) {
            const float d = RoundedBoxDistance(p, {32, 32}, r * 0.5f);
            const float t = std::clamp(1.0f - d / 16.0f, 0.0f, 1.0f);
            return d <= 0 ? 1.0f : t * t * (3 - 2 * t);
        });
        // The buffer is given away here, so every Paint call must come before this.
        texture = Texture::Create("UiShapes", kAtlasSize, kAtlasSize, std::move(pixels));
        texture->SetFilter(TextureFilter::Bilinear);
        texture->SetWrap(TextureWrap::Clamp);
        for (Sprite* s : {&roundedRect, &roundedFrame, &disc, &checkmark, &shadow}) s->texture = texture;
    }
};

Atlas& Shapes() {
    static Atlas atlas;
    return atlas;
}

}  // namespace

const Sprite& UiShapes::RoundedRect() { return Shapes().roundedRect; }
const Sprite& UiShapes::RoundedFrame() { return Shapes().roundedFrame; }
const Sprite& UiShapes::Disc() { return Shapes().disc; }
const Sprite& UiShapes::Checkmark() { return Shapes().checkmark; }
const Sprite& UiShapes::Shadow() { return Shapes().shadow; }

}  // namespace engine
