#include "scenes/world/BoardArtwork.h"

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/util/Math.h"
#include "engine/util/WorkAhead.h"
#include "game/world/EBrandingType.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace scenes {

namespace {

using engine::Color;

constexpr std::string_view kName = "Zarvo Run";

struct Scheme {
    Color top, bottom, frame, text;
};

// Deep blue, sunset orange and night purple, each with the coin's gold or white lettering.
constexpr Scheme kSchemes[] = {
    {Color::Hex(0x1f4fa8), Color::Hex(0x12a3b8), Color::Hex(0xffc83a), Color::Hex(0xffd54a)},
    {Color::Hex(0xff8a2a), Color::Hex(0xd9362b), Color::Hex(0xfff4dc), Color::Hex(0xffffff)},
    {Color::Hex(0x4b2a8c), Color::Hex(0x1c2350), Color::Hex(0x7fe0ff), Color::Hex(0xffd54a)},
};
constexpr Color kCoin = Color::Hex(0xffc83a);
constexpr Color kCoinRim = Color::Hex(0xc98a12);
constexpr Color kFigure = Color::Hex(0x10131c);

// The three shapes of board, in pixels.
struct BoardSize {
    const char* name;
    int width, height;
};
constexpr BoardSize kWide{"Board Wide", 640, 128};
constexpr BoardSize kHoarding{"Board Hoarding", 512, 256};
constexpr BoardSize kPillar{"Board Pillar", 96, 448};

// A board's picture (width x height x 4 bytes), painted off the main thread or on its first
// read; it becomes a texture's pixels on the main thread.
using Painting = std::vector<uint8_t>;

// A floating-point canvas; shapes are drawn with a pixel of soft edge.
class Canvas {
public:
    Canvas(int width, int height) : _width(width), _height(height), _pixels(static_cast<size_t>(width * height)) {}

    int Width() const { return _width; }
    int Height() const { return _height; }

    void Gradient(Color top, Color bottom) {
        for (int y = 0; y < _height; ++y) {
            const float t = static_cast<float>(y) / static_cast<float>(std::max(1, _height - 1));
            for (int x = 0; x < _width; ++x) At(x, y) = Mix(top, bottom, t);
        }
    }
    // A band `thickness` wide just inside the edge.
    void Frame(float thickness, Color color) {
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                const float d = std::min({x + 0.5f, y + 0.5f, _width - x - 0.5f, _height - y - 0.5f});
                Blend(x, y, color, Edge(thickness - d));
            }
        }
    }
    void Disc(float cx, float cy, float r, Color color) {
        Shape(cx - r, cy - r, cx + r, cy + r, color, [&](float x, float y) { return r - std::hypot(x - cx, y - cy); });
    }
    // A thick line with round ends.
    void Capsule(float ax, float ay, float bx, float by, float r, Color color) {
        Shape(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r, color,
              [&](float x, float y) {
                  const float dx = bx - ax, dy = by - ay;
                  const float len2 = dx * dx + dy * dy;
                  const float t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
                  return r - std::hypot(x - (ax + t * dx), y - (ay + t * dy));
              });
    }
    // Glyph coverage at its place.
    void Coverage(const engine::GlyphBitmap& glyph, int left, int top, Color color) {
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                const float a = glyph.coverage[static_cast<size_t>(y * glyph.width + x)] / 255.0f;
                Blend(left + x, top + y, color, a);
            }
        }
    }

    Painting ToPainting() const {
        Painting rgba(_pixels.size() * 4);
        for (size_t i = 0; i < _pixels.size(); ++i) {
            const Color& c = _pixels[i];
            rgba[i * 4 + 0] = Byte(c.r);
            rgba[i * 4 + 1] = Byte(c.g);
            rgba[i * 4 + 2] = Byte(c.b);
            rgba[i * 4 + 3] = 255;
        }
        return rgba;
    }

private:
    static float Edge(float signedDistance) { return std::clamp(signedDistance + 0.5f, 0.0f, 1.0f); }
    static Color Mix(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
    }
    static uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

    Color& At(int x, int y) { return _pixels[static_cast<size_t>(y * _width + x)]; }
    void Blend(int x, int y, Color color, float a) {
        if (a <= 0 || x < 0 || y < 0 || x >= _width || y >= _height) return;
        At(x, y) = Mix(At(x, y), color, a);
    }
    template <typename Distance>
    void Shape(float x0, float y0, float x1, float y1, Color color, Distance&& inside) {
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
        const int ix1 = std::min(_width - 1, static_cast<int>(std::ceil(x1)) + 1);
        const int iy1 = std::min(_height - 1, static_cast<int>(std::ceil(y1)) + 1);
        for (int y = iy0; y <= iy1; ++y) {
            for (int x = ix0; x <= ix1; ++x) Blend(x, y, color, Edge(inside(x + 0.5f, y + 0.5f)));
        }
    }

    int _width;
    int _height;
    std::vector<Color> _pixels;
};

// A coin of radius r: rim, face and a raised inner ring with a shine.
void Coin(Canvas& c, float cx, float cy, float r) {
    c.Disc(cx, cy, r, kCoinRim);
    c.Disc(cx, cy, r * 0.86f, kCoin);
    c.Disc(cx, cy, r * 0.62f, kCoinRim);
    c.Disc(cx, cy, r * 0.54f, kCoin);
    c.Capsule(cx - r * 0.12f, cy - r * 0.3f, cx - r * 0.12f, cy + r * 0.3f, r * 0.09f, Color::Hex(0xfff1b0));
}

// A figure in mid-stride, `h` tall, its feet at (x, feet): head, body leaning into the run, one
// arm forward and one back, one knee up and one leg pushing off.
void Runner(Canvas& c, float x, float feet, float h) {
    const float u = h / 10.0f;
    const float hipX = x, hipY = feet - 4.6f * u;
    const float neckX = x + 1.1f * u, neckY = feet - 8.0f * u;
    const float limb = 0.55f * u;
    c.Disc(neckX + 0.5f * u, neckY - 1.1f * u, 0.95f * u, kFigure);
    c.Capsule(hipX, hipY, neckX, neckY, 0.8f * u, kFigure);
    // Arms: forward bent up, back bent down.
    c.Capsule(neckX, neckY + 0.4f * u, neckX + 1.8f * u, neckY + 1.9f * u, limb, kFigure);
    c.Capsule(neckX + 1.8f * u, neckY + 1.9f * u, neckX + 3.0f * u, neckY + 0.6f * u, limb, kFigure);
    c.Capsule(neckX, neckY + 0.4f * u, neckX - 1.7f * u, neckY + 1.8f * u, limb, kFigure);
    c.Capsule(neckX - 1.7f * u, neckY + 1.8f * u, neckX - 2.4f * u, neckY + 3.3f * u, limb, kFigure);
    // Legs: the knee up in front, the other pushing off behind.
    c.Capsule(hipX, hipY, hipX + 2.2f * u, hipY + 1.2f * u, 0.65f * u, kFigure);
    c.Capsule(hipX + 2.2f * u, hipY + 1.2f * u, hipX + 1.6f * u, hipY + 3.6f * u, limb, kFigure);
    c.Capsule(hipX, hipY, hipX - 1.4f * u, hipY + 2.3f * u, 0.65f * u, kFigure);
    c.Capsule(hipX - 1.4f * u, hipY + 2.3f * u, hipX - 3.3f * u, hipY + 4.3f * u, limb, kFigure);
}

// The game's name, `size` pixels high, centred at (cx, the baseline y), with a dark drop shadow.
void Name(Canvas& c, float cx, float baseline, float size, Color color) {
    const engine::Font* font = engine::Font::Bold();
    if (!font) return;
    float width = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < kName.size();) {
        const uint32_t cp = engine::NextCodepoint(kName, i);
        if (previous) width += font->Kerning(previous, cp, size);
        width += font->Advance(cp, size);
        previous = cp;
    }
    const float shadow = std::max(1.0f, size * 0.06f);
    for (const auto& [offset, shade] : {std::pair{shadow, Color::Hex(0x0a0c14)}, std::pair{0.0f, color}}) {
        float pen = cx - width * 0.5f + offset;
        previous = 0;
        for (size_t i = 0; i < kName.size();) {
            const uint32_t cp = engine::NextCodepoint(kName, i);
            if (previous) pen += font->Kerning(previous, cp, size);
            const engine::GlyphBitmap glyph = font->Rasterize(cp, size);
            c.Coverage(glyph, static_cast<int>(std::lround(pen)) + glyph.offsetX,
                       static_cast<int>(std::lround(baseline + offset)) + glyph.offsetY, shade);
            pen += font->Advance(cp, size);
            previous = cp;
        }
    }
}

// Long board over the track: coin, name, figure in a row.
Painting Wide(const Scheme& s) {
    Canvas c(kWide.width, kWide.height);
    c.Gradient(s.top, s.bottom);
    c.Frame(6, s.frame);
    Coin(c, 70, 64, 40);
    Name(c, 320, 90, 72, s.text);
    Runner(c, 565, 112, 96);
    return c.ToPainting();
}

// Hoarding or shop front: the name across the top, coin and figure below.
Painting Hoarding(const Scheme& s) {
    Canvas c(kHoarding.width, kHoarding.height);
    c.Gradient(s.top, s.bottom);
    c.Frame(8, s.frame);
    Name(c, 256, 96, 80, s.text);
    Coin(c, 170, 172, 52);
    Coin(c, 108, 196, 30);
    Runner(c, 350, 236, 118);
    return c.ToPainting();
}

// Slim pillar panel: the coin above the figure.
Painting Pillar(const Scheme& s) {
    Canvas c(kPillar.width, kPillar.height);
    c.Gradient(s.top, s.bottom);
    c.Frame(5, s.frame);
    Coin(c, 48, 90, 34);
    Runner(c, 46, 400, 190);
    return c.ToPainting();
}

// Every board: per scheme, wide, hoarding, pillar (the order BoardArtwork() indexes them by).
std::vector<Painting> PaintAll() {
    std::vector<Painting> all;
    for (const Scheme& scheme : kSchemes) {
        all.push_back(Wide(scheme));
        all.push_back(Hoarding(scheme));
        all.push_back(Pillar(scheme));
    }
    return all;
}

engine::WorkAhead<std::vector<Painting>>& Paintings() {
    static engine::WorkAhead<std::vector<Painting>> work(PaintAll);
    return work;
}

// The texture of the board `index` of PaintAll(), painted when first read: a headless run, which
// reads no pixels, paints none; a window takes the pictures PrepareBoardArtwork() set going.
std::shared_ptr<engine::Texture> BoardTexture(const BoardSize& size, int variant, size_t index) {
    auto texture = engine::Texture::Deferred(std::string(size.name) + " " + std::to_string(variant), size.width, size.height,
                                             [index] { return std::move(Paintings().Get()[index]); });
    texture->SetWrap(engine::TextureWrap::Clamp);
    texture->SetFilter(engine::TextureFilter::Trilinear);
    return texture;
}

}  // namespace

void PrepareBoardArtwork() { Paintings().Start(); }

const BoardArtworkSet& BoardArtwork() {
    static const BoardArtworkSet set = [] {
        BoardArtworkSet s;
        size_t index = 0;
        for (int variant = 0; variant < static_cast<int>(std::size(kSchemes)); ++variant) {
            const auto wide = BoardTexture(kWide, variant, index++);
            const auto hoarding = BoardTexture(kHoarding, variant, index++);
            const auto pillar = BoardTexture(kPillar, variant, index++);
            s[static_cast<size_t>(game::EBrandingType::BridgeBoard)].push_back(wide);
            s[static_cast<size_t>(game::EBrandingType::Hoarding)].push_back(hoarding);
            s[static_cast<size_t>(game::EBrandingType::Shop)].push_back(hoarding);
            s[static_cast<size_t>(game::EBrandingType::Pillar)].push_back(pillar);
        }
        return s;
    }();
    return set;
}

}  // namespace scenes
