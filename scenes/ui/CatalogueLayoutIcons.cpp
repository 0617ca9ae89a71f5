/*
 * Paints the catalogue's pictograms in code, as white shapes whose alpha channel holds the
 * outline, so an image can tint them in any colour. Each icon is a signed distance function: min
 * joins shapes, max intersects them, and max with a negated distance cuts one out. Paint samples
 * the function once per pixel on the first call for an icon, and the sprite is then kept in a
 * static.
 */
#include "scenes/ui/CatalogueLayoutIcons.h"

#include "engine/render/Texture.h"
#include "scenes/ui/IconDistance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace scenes::CatalogueLayoutIcons {

namespace {

using engine::Vec2;

constexpr int kSize = 128;
// One unit is 128 / 2 - 4 = 60 pixels, so a shape reaching 1 still has a margin of 4 pixels for
// its soft edge.
constexpr float kUnitPixels = kSize * 0.5f - 4.0f;

using namespace icon_distance;

// A triangle pointing down (y grows down), apex at `apex`, base `halfWidth` either side at `baseY`.
float DownTriangle(Vec2 p, float baseY, float apexY, float halfWidth) {
    // `across` is 0 at the middle of the base and 1 on the slanted sides. Multiplying by the
    // smaller extent and 0.7 turns it into an approximate distance, close to exact when height and
    // half width are equal. Both must be above zero, so apexY has to be greater than baseY.
    const float height = apexY - baseY;
    const float across = std::fabs(p.x) / halfWidth + (p.y - baseY) / height;
    const float scale = std::min(halfWidth, height);
    return std::max({baseY - p.y, (across - 1.0f) * scale * 0.7f});
}

// A sprite painted from a signed distance in unit space (-1..1, y down; negative inside).
engine::Sprite Paint(const char* name, const std::function<float(Vec2)>& distance) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vec2 p{(x + 0.5f - kSize * 0.5f) / kUnitPixels, (y + 0.5f - kSize * 0.5f) / kUnitPixels};
            // The edge fades over one pixel: alpha is 0.5 on the outline, 1 from half a pixel
            // inside and 0 from half a pixel outside.
            const float alpha = std::clamp(0.5f - distance(p) * kUnitPixels, 0.0f, 1.0f);
            uint8_t* px = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return engine::Sprite::FromTexture(engine::Texture::Create(name, kSize, kSize, std::move(rgba)));
}

}  // namespace

const engine::Sprite& Heart() {
    static const engine::Sprite sprite = Paint("CatalogueHeart", [](Vec2 p) {
        const float lobes = std::min(Circle(p, {-0.42f, -0.28f}, 0.46f), Circle(p, {0.42f, -0.28f}, 0.46f));
        return std::min(lobes, DownTriangle(p, -0.12f, 0.86f, 0.86f));
    });
    return sprite;
}

const engine::Sprite& Magnifier() {
    static const engine::Sprite sprite = Paint("CatalogueMagnifier", [](Vec2 p) {
        // Taking the absolute distance to a circle and subtracting 0.13 leaves a ring, here from
        // radius 0.37 to 0.63. The handle starts inside that band, so the two join without a gap.
        const float ring = std::fabs(Circle(p, {-0.18f, -0.18f}, 0.5f)) - 0.13f;
        return std::min(ring, Segment(p, {0.2f, 0.2f}, {0.78f, 0.78f}, 0.15f));
    });
    return sprite;
}

const engine::Sprite& Lock() {
    static const engine::Sprite sprite = Paint("CatalogueLock", [](Vec2 p) {
        const float body = Box(p, {0, 0.34f}, {0.62f, 0.5f}, 0.14f);
        float shackle = std::fabs(Circle(p, {0, -0.3f}, 0.36f)) - 0.11f;
        // Above y = -0.3 the shackle is the upper half of a ring. Below it the ring is replaced by
        // two straight legs at its sides, x = -0.36 and 0.36, that run down into the body.
        if (p.y > -0.3f) shackle = std::min(Segment(p, {-0.36f, -0.3f}, {-0.36f, 0}, 0.11f), Segment(p, {0.36f, -0.3f}, {0.36f, 0}, 0.11f));
        const float keyhole = Circle(p, {0, 0.3f}, 0.12f);
        return std::max(std::min(body, shackle), -keyhole);
    });
    return sprite;
}

const engine::Sprite& Download() {
    static const engine::Sprite sprite = Paint("CatalogueDownload", [](Vec2 p) {
        const float shaft = Segment(p, {0, -0.82f}, {0, 0.05f}, 0.14f);
        const float head = DownTriangle(p, -0.02f, 0.5f, 0.5f);
        const float tray = Box(p, {0, 0.78f}, {0.72f, 0.1f}, 0.06f);
        return std::min({shaft, head, tray});
    });
    return sprite;
}

const engine::Sprite& Back() {
    static const engine::Sprite sprite = Paint("CatalogueBack", [](Vec2 p) {
        // Both strokes end in the same point on the left, which makes the corner of the chevron.
        return std::min(Segment(p, {0.3f, -0.7f}, {-0.35f, 0}, 0.15f), Segment(p, {-0.35f, 0}, {0.3f, 0.7f}, 0.15f));
    });
    return sprite;
}

const engine::Sprite& Picture() {
    static const engine::Sprite sprite = Paint("CataloguePicture", [](Vec2 p) {
        const float frame = std::fabs(Box(p, {0, 0}, {0.85f, 0.68f}, 0.12f)) - 0.09f;
        const float sun = Circle(p, {0.36f, -0.26f}, 0.15f);
        // The hills are the part of a large circle that lies inside a box, which gives them a
        // curved top and keeps them within the frame.
        const float hills = std::max(Box(p, {0, 0.3f}, {0.7f, 0.3f}, 0.02f), Circle(p, {-0.2f, 0.75f}, 0.75f));
        return std::min({frame, sun, hills});
    });
    return sprite;
}

}  // namespace scenes::CatalogueLayoutIcons
