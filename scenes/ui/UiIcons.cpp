#include "scenes/ui/UiIcons.h"

#include "engine/render/Texture.h"
#include "engine/util/WorkAhead.h"
#include "scenes/ui/IconDistance.h"
#include "scenes/ui/UiPalette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

namespace scenes {

namespace {

using engine::Vec2;

constexpr int kColumns = 4;
constexpr int kRows = (static_cast<int>(UiIcon::Count) + kColumns - 1) / kColumns;
constexpr int kAtlasWidth = kColumns * UiIcons::kCellSize;
constexpr int kAtlasHeight = kRows * UiIcons::kCellSize;
// Icons are drawn in a unit square (-1..1, y down) inside a cell, with this much margin.
constexpr float kUnitPixels = UiIcons::kCellSize * 0.5f - 4.0f;

using namespace icon_distance;

float Polygon(Vec2 p, std::initializer_list<Vec2> points) {
    const Vec2* v = points.begin();
    const size_t n = points.size();
    float d = (p - v[0]).LengthSquared();
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float t = std::clamp((w.x * e.x + w.y * e.y) / e.LengthSquared(), 0.0f, 1.0f);
        d = std::min(d, (w - e * t).LengthSquared());
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

constexpr int kArcSteps = 24;

// The corners of an arc's segments, worked out once per arc: a shape is measured at every
// pixel of its cell, and its arcs are the same each time.
struct ArcCorners {
    Vec2 c;
    float r, a0, a1;
    std::array<Vec2, kArcSteps + 1> points;
};

const std::array<Vec2, kArcSteps + 1>& CornersOf(Vec2 c, float r, float a0, float a1) {
    static std::vector<ArcCorners> known;  // one per arc the icons draw
    for (const ArcCorners& k : known) {
        if (k.c.x == c.x && k.c.y == c.y && k.r == r && k.a0 == a0 && k.a1 == a1) return k.points;
    }
    ArcCorners& k = known.emplace_back(ArcCorners{c, r, a0, a1, {}});
    for (int i = 0; i <= kArcSteps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / kArcSteps;
        k.points[static_cast<size_t>(i)] = c + Vec2{std::cos(a), std::sin(a)} * r;
    }
    return k.points;
}

// An arc of a circle as a stroke, from angle a0 to a1 (radians, y down), in short segments.
float Arc(Vec2 p, Vec2 c, float r, float a0, float a1, float halfWidth) {
    const auto& corners = CornersOf(c, r, a0, a1);
    float d = 1e9f;
    for (size_t i = 1; i < corners.size(); ++i) d = std::min(d, Segment(p, corners[i - 1], corners[i], halfWidth));
    return d;
}

float Union(float a, float b) { return std::min(a, b); }
float Cut(float shape, float hole) { return std::max(shape, -hole); }

float Star(Vec2 p, Vec2 c, float outer, float inner) {
    std::array<Vec2, 10> v;
    for (int i = 0; i < 10; ++i) {
        const float a = -engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 5;
        v[static_cast<size_t>(i)] = c + Vec2{std::cos(a), std::sin(a)} * (i % 2 == 0 ? outer : inner);
    }
    return Polygon(p, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]});
}

float CoinShape(Vec2 p, Vec2 c, float r) {
    const float ring = std::fabs(Circle(p, c, r * 0.68f)) - r * 0.07f;
    return Cut(Circle(p, c, r), ring);
}

float Speaker(Vec2 p) { return Polygon(p, {{-0.85f, -0.3f}, {-0.45f, -0.3f}, {0.05f, -0.75f}, {0.05f, 0.75f}, {-0.45f, 0.3f}, {-0.85f, 0.3f}}); }

// The icon's shape as a signed distance at `p`; a coverage map for the spinner.
float Shape(UiIcon icon, Vec2 p) {
    switch (icon) {
        case UiIcon::Coin: return CoinShape(p, {0, 0}, 0.92f);
        case UiIcon::Magnet: {
            const float bend = Arc(p, {0, 0.05f}, 0.55f, 0, engine::kPi, 0.24f);
            const float arms = Union(Box(p, {-0.55f, -0.35f}, {0.24f, 0.42f}, 0), Box(p, {0.55f, -0.35f}, {0.24f, 0.42f}, 0));
            const float gap = Box(p, {0, -0.5f}, {1, 0.05f}, 0);
            return Cut(Union(bend, arms), gap);
        }
        case UiIcon::CoinDouble: {
            const float back = CoinShape(p, {-0.3f, 0.22f}, 0.66f);
            const float front = CoinShape(p, {0.3f, -0.22f}, 0.66f);
            return Union(Cut(back, Circle(p, {0.3f, -0.22f}, 0.76f)), front);
        }
        case UiIcon::Shield: {
            const float outline = Polygon(p, {{-0.75f, -0.7f}, {0, -0.95f}, {0.75f, -0.7f}, {0.7f, 0.1f}, {0, 0.95f}, {-0.7f, 0.1f}});
            const float inner = Polygon(p, {{-0.5f, -0.53f}, {0, -0.7f}, {0.5f, -0.53f}, {0.46f, 0.04f}, {0, 0.64f}, {-0.46f, 0.04f}});
            return Cut(outline, std::fabs(inner) - 0.07f);
        }
        case UiIcon::Scooter: {
            float d = Segment(p, {-0.7f, 0.45f}, {0.45f, 0.45f}, 0.1f);
            d = Union(d, Segment(p, {0.45f, 0.45f}, {0.25f, -0.65f}, 0.09f));
            d = Union(d, Segment(p, {0.02f, -0.68f}, {0.48f, -0.68f}, 0.09f));
            d = Union(d, Circle(p, {-0.58f, 0.68f}, 0.19f));
            d = Union(d, Circle(p, {0.52f, 0.68f}, 0.19f));
            return d;
        }
        case UiIcon::ExtraLife: {
            const float lobes = Union(Circle(p, {-0.4f, -0.3f}, 0.45f), Circle(p, {0.4f, -0.3f}, 0.45f));
            return Union(lobes, Polygon(p, {{-0.82f, -0.12f}, {0.82f, -0.12f}, {0, 0.88f}}));
        }
        case UiIcon::HeadStart: {
            const float first = Union(Segment(p, {-0.62f, -0.05f}, {0, -0.62f}, 0.15f), Segment(p, {0, -0.62f}, {0.62f, -0.05f}, 0.15f));
            const float second = Union(Segment(p, {-0.62f, 0.52f}, {0, -0.05f}, 0.15f), Segment(p, {0, -0.05f}, {0.62f, 0.52f}, 0.15f));
            return Union(first, second);
        }
        case UiIcon::ScoreDouble: return Star(p, {0, 0.05f}, 0.95f, 0.42f);
        case UiIcon::Pause: return Union(Box(p, {-0.32f, 0}, {0.17f, 0.7f}, 0.08f), Box(p, {0.32f, 0}, {0.17f, 0.7f}, 0.08f));
        case UiIcon::Play: return Polygon(p, {{-0.45f, -0.75f}, {0.75f, 0}, {-0.45f, 0.75f}}) - 0.04f;
        case UiIcon::Restart: {
            const float arc = Arc(p, {0, 0}, 0.62f, -engine::kPi * 0.35f, engine::kPi * 1.45f, 0.12f);
            const Vec2 tip{0.62f * std::cos(-engine::kPi * 0.35f), 0.62f * std::sin(-engine::kPi * 0.35f)};
            return Union(arc, Polygon(p, {tip + Vec2{-0.32f, -0.22f}, tip + Vec2{0.32f, -0.05f}, tip + Vec2{-0.08f, 0.3f}}));
        }
        case UiIcon::Home: {
            const float roof = Polygon(p, {{-0.92f, -0.05f}, {0, -0.85f}, {0.92f, -0.05f}});
            const float body = Box(p, {0, 0.38f}, {0.6f, 0.48f}, 0.04f);
            return Cut(Union(roof, body), Box(p, {0, 0.55f}, {0.17f, 0.32f}, 0.05f));
        }
        case UiIcon::SoundOn: {
            float d = Speaker(p);
            d = Union(d, Arc(p, {0.05f, 0}, 0.38f, -0.9f, 0.9f, 0.08f));
            return Union(d, Arc(p, {0.05f, 0}, 0.72f, -0.85f, 0.85f, 0.08f));
        }
        case UiIcon::SoundOff: {
            const float cross = Union(Segment(p, {0.35f, -0.32f}, {0.92f, 0.32f}, 0.09f), Segment(p, {0.35f, 0.32f}, {0.92f, -0.32f}, 0.09f));
            return Union(Speaker(p), cross);
        }
        case UiIcon::Store: {
            const float bag = Polygon(p, {{-0.72f, -0.35f}, {0.72f, -0.35f}, {0.82f, 0.9f}, {-0.82f, 0.9f}}) - 0.04f;
            const float handle = Arc(p, {0, -0.35f}, 0.36f, engine::kPi, engine::kPi * 2, 0.09f);
            return Union(bag, handle);
        }
        case UiIcon::Leaderboard: {
            // A podium: the winner's block in the middle, second on the left, third on the right.
            float d = Box(p, {0, 0.2f}, {0.3f, 0.72f}, 0.06f);
            d = Union(d, Box(p, {-0.64f, 0.44f}, {0.27f, 0.48f}, 0.06f));
            return Union(d, Box(p, {0.64f, 0.6f}, {0.27f, 0.32f}, 0.06f));
        }
        case UiIcon::Trophy: {
            const float cup = Polygon(p, {{-0.6f, -0.85f}, {0.6f, -0.85f}, {0.42f, -0.05f}, {0, 0.18f}, {-0.42f, -0.05f}});
            const float handles = Union(Arc(p, {-0.56f, -0.5f}, 0.28f, engine::kPi * 0.5f, engine::kPi * 1.5f, 0.08f),
                                        Arc(p, {0.56f, -0.5f}, 0.28f, -engine::kPi * 0.5f, engine::kPi * 0.5f, 0.08f));
            const float stem = Box(p, {0, 0.38f}, {0.1f, 0.25f}, 0);
            const float base = Box(p, {0, 0.78f}, {0.48f, 0.14f}, 0.05f);
            return Union(Union(cup, handles), Union(stem, base));
        }
        case UiIcon::Spinner:
        case UiIcon::Count: break;
    }
    return 1;
}

// Eight dots round a circle, fading from full to faint: turned in steps of 45 degrees it spins.
float SpinnerCoverage(Vec2 p, float pixel) {
    float coverage = 0;
    for (int i = 0; i < 8; ++i) {
        const float a = -engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 4;
        const float d = Circle(p, Vec2{std::cos(a), std::sin(a)} * 0.7f, 0.17f);
        const float c = std::clamp(0.5f - d * pixel, 0.0f, 1.0f) * (1.0f - static_cast<float>(i) * 0.11f);
        coverage = std::max(coverage, c);
    }
    return coverage;
}

// The centre of pixel (px, py) of a cell in unit space.
Vec2 UnitPoint(float px, float py) {
    return {(px + 0.5f - UiIcons::kCellSize * 0.5f) / kUnitPixels, (py + 0.5f - UiIcons::kCellSize * 0.5f) / kUnitPixels};
}

uint8_t Alpha(UiIcon icon, int px, int py) {
    const Vec2 p = UnitPoint(static_cast<float>(px), static_cast<float>(py));
    const float a = icon == UiIcon::Spinner ? SpinnerCoverage(p, kUnitPixels)
                                            : std::clamp(0.5f - Shape(icon, p) * kUnitPixels, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(a * 255.0f));
}

// Cells are drawn in square blocks of pixels, and most blocks lie wholly inside or outside the
// shape: every shape is a true distance or built from them by union, cut and offset, so it
// changes by no more than the distance moved, and one look at a block's centre tells. A block
// that may hold an edge is drawn pixel by pixel; the atlas comes out the same, only sooner.
constexpr int kBlock = 8;
static_assert(UiIcons::kCellSize % kBlock == 0);

// The alpha of a block that is all outside (0) or all inside (255) the shape; none for a block
// that may hold an edge.
std::optional<uint8_t> FlatBlock(UiIcon icon, int bx, int by) {
    const float half = (kBlock - 1) * 0.5f;
    const float d = Shape(icon, UnitPoint(bx + half, by + half)) * kUnitPixels;
    // Beyond the farthest pixel centre, the half pixel of the edge's ramp and a pixel to spare
    // for rounding, alpha is 0 or 1 everywhere in the block.
    const float reach = half * std::sqrt(2.0f) + 1.5f;
    if (d >= reach) return 0;
    if (d <= -reach) return 255;
    return std::nullopt;
}

// Every cell's pixels, white with the shapes' coverage as alpha.
std::vector<uint8_t> PaintAtlas() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
    for (int i = 0; i < static_cast<int>(UiIcon::Count); ++i) {
        const auto icon = static_cast<UiIcon>(i);
        const int x0 = (i % kColumns) * UiIcons::kCellSize;
        const int y0 = (i / kColumns) * UiIcons::kCellSize;
        for (int by = 0; by < UiIcons::kCellSize; by += kBlock) {
            for (int bx = 0; bx < UiIcons::kCellSize; bx += kBlock) {
                // The spinner's dots are no distance: drawn pixel by pixel.
                const std::optional<uint8_t> flat = icon == UiIcon::Spinner ? std::nullopt : FlatBlock(icon, bx, by);
                for (int py = by; py < by + kBlock; ++py) {
                    for (int px = bx; px < bx + kBlock; ++px) {
                        uint8_t* out = &pixels[(static_cast<size_t>(y0 + py) * kAtlasWidth + static_cast<size_t>(x0 + px)) * 4];
                        out[0] = out[1] = out[2] = 255;
                        out[3] = flat ? *flat : Alpha(icon, px, py);
                    }
                }
            }
        }
    }
    return pixels;
}

engine::WorkAhead<std::vector<uint8_t>>& AtlasPixels() {
    static engine::WorkAhead<std::vector<uint8_t>> work(PaintAtlas);
    return work;
}

// The icons' places in the atlas; its pixels are drawn when first read (never, headless), and
// in a window the GPU's copy is the only one kept.
struct IconAtlas {
    std::array<engine::Sprite, static_cast<size_t>(UiIcon::Count)> sprites;

    IconAtlas() {
        auto texture = engine::Texture::Deferred("UiIcons", kAtlasWidth, kAtlasHeight,
                                                  [] { return std::move(AtlasPixels().Get()); });
        texture->SetFilter(engine::TextureFilter::Bilinear);
        texture->SetWrap(engine::TextureWrap::Clamp);
        texture->DropPixelsAfterUpload();
        for (int i = 0; i < static_cast<int>(UiIcon::Count); ++i) {
            const int x0 = (i % kColumns) * UiIcons::kCellSize;
            const int y0 = (i / kColumns) * UiIcons::kCellSize;
            engine::Sprite& s = sprites[static_cast<size_t>(i)];
            s.uv = {static_cast<float>(x0) / kAtlasWidth, static_cast<float>(y0) / kAtlasHeight,
                    static_cast<float>(x0 + UiIcons::kCellSize) / kAtlasWidth,
                    static_cast<float>(y0 + UiIcons::kCellSize) / kAtlasHeight};
            s.size = {static_cast<float>(UiIcons::kCellSize), static_cast<float>(UiIcons::kCellSize)};
            s.texture = texture;
        }
    }
};

}  // namespace

void UiIcons::Prepare() { AtlasPixels().Start(); }

const engine::Sprite& UiIcons::Get(UiIcon icon) {
    static const IconAtlas atlas;
    const auto i = std::min(static_cast<size_t>(icon), atlas.sprites.size() - 1);
    return atlas.sprites[i];
}

UiIcon UiIcons::For(game::EPowerUpType type) {
    switch (type) {
        case game::EPowerUpType::Magnet: return UiIcon::Magnet;
        case game::EPowerUpType::CoinDouble: return UiIcon::CoinDouble;
        case game::EPowerUpType::Shield: return UiIcon::Shield;
        case game::EPowerUpType::Scooter: return UiIcon::Scooter;
        case game::EPowerUpType::None: break;
    }
    return UiIcon::Coin;
}

UiIcon UiIcons::For(game::EConsumables type) {
    switch (type) {
        case game::EConsumables::ExtraLife: return UiIcon::ExtraLife;
        case game::EConsumables::HeadStart: return UiIcon::HeadStart;
        case game::EConsumables::ScoreDouble: return UiIcon::ScoreDouble;
        case game::EConsumables::None: break;
    }
    return UiIcon::Coin;
}

engine::Color UiIcons::ColorOf(game::EPowerUpType type) {
    switch (type) {
        case game::EPowerUpType::Magnet: return UiPalette::Magnet;
        case game::EPowerUpType::CoinDouble: return UiPalette::CoinDouble;
        case game::EPowerUpType::Shield: return UiPalette::Shield;
        case game::EPowerUpType::Scooter: return UiPalette::Scooter;
        case game::EPowerUpType::None: break;
    }
    return UiPalette::Text;
}

engine::Color UiIcons::ColorOf(game::EConsumables type) {
    switch (type) {
        case game::EConsumables::ExtraLife: return UiPalette::ExtraLife;
        case game::EConsumables::HeadStart: return UiPalette::HeadStart;
        case game::EConsumables::ScoreDouble: return UiPalette::ScoreDouble;
        case game::EConsumables::None: break;
    }
    return UiPalette::Text;
}

}  // namespace scenes
