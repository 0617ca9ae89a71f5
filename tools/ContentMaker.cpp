// Renders the media of the bundled content from the engine's own generators: the brand artwork,
// app icons and catalogue thumbnails as PNG files, and the voice-overs of each language as WAV
// files, which tools/make-content.sh turns into the MP3 files the content ships.
//
//   zarvo-content-maker <content folder>
//
// Everything is drawn from fixed seeds, so a rebuild gives the same files.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/render/Image.h"
#include "engine/render/TextureFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Image;
using engine::TextureFactory;

// A picture to draw on, from a generated texture (tiled to the size).
Image From(const engine::Texture& t, int width, int height) {
    Image img{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = t.GetPixel(x % t.Width(), y * t.Height() / height);
            uint8_t* p = &img.rgba[static_cast<size_t>((y * width + x) * 4)];
            p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
            p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
            p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
            p[3] = 255;
        }
    }
    return img;
}

void Blend(Image& img, int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    uint8_t* p = &img.rgba[static_cast<size_t>((y * img.width + x) * 4)];
    const float src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(p[i] * (1 - a) + std::clamp(src[i], 0.0f, 1.0f) * 255 * a);
}

// A filled disc with a soft, anti-aliased rim.
void Disc(Image& img, float cx, float cy, float r, Color c) {
    for (int y = static_cast<int>(cy - r - 2); y <= static_cast<int>(cy + r + 2); ++y) {
        for (int x = static_cast<int>(cx - r - 2); x <= static_cast<int>(cx + r + 2); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            Blend(img, x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
        }
    }
}

// A rounded rectangle.
void Panel(Image& img, float x0, float y0, float x1, float y1, float radius, Color c) {
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float qx = std::max({x0 + radius - px, px - (x1 - radius), 0.0f});
            const float qy = std::max({y0 + radius - py, py - (y1 - radius), 0.0f});
            Blend(img, x, y, c, std::clamp(radius - std::hypot(qx, qy) + 0.5f, 0.0f, 1.0f));
        }
    }
}

// A chevron pointing right: the runner's mark.
void Chevron(Image& img, float cx, float cy, float size, float thickness, Color c) {
    for (int y = static_cast<int>(cy - size); y <= static_cast<int>(cy + size); ++y) {
        for (int x = static_cast<int>(cx - size); x <= static_cast<int>(cx + size); ++x) {
            const float dx = x + 0.5f - cx, dy = std::fabs(y + 0.5f - cy);
            const float d = std::fabs((dx + dy * 0.9f) - size * 0.3f) / 1.35f;
            if (dy < size * 0.85f && dx > -size && dx < size * 0.6f) Blend(img, x, y, c, std::clamp(thickness - d, 0.0f, 1.0f));
        }
    }
}

bool Save(const Image& img, const fs::path& path) {
    fs::create_directories(path.parent_path());
    return img.WritePng(path.string());
}

struct Palette {
    Color dark, light, accent;
};

const Palette kPalettes[] = {
    {Color::Hex(0x1b2a4a), Color::Hex(0x3f6fd1), Color::Hex(0xffc933)},
    {Color::Hex(0x4a1b2e), Color::Hex(0xd13f6f), Color::Hex(0x66e0ff)},
    {Color::Hex(0x1b4a30), Color::Hex(0x3fd17a), Color::Hex(0xfff1a8)},
    {Color::Hex(0x3a2a12), Color::Hex(0xe08a2c), Color::Hex(0xffffff)},
    {Color::Hex(0x2e1b4a), Color::Hex(0x8a5cf0), Color::Hex(0xffd9f2)},
    {Color::Hex(0x123a3a), Color::Hex(0x2cc7c0), Color::Hex(0xfff6c2)},
    {Color::Hex(0x4a3a1b), Color::Hex(0xd1b43f), Color::Hex(0x1b2a4a)},
    {Color::Hex(0x3a1212), Color::Hex(0xe0452c), Color::Hex(0xffffff)},
    {Color::Hex(0x1b3a4a), Color::Hex(0x5cb8f0), Color::Hex(0xffe066)},
    {Color::Hex(0x222222), Color::Hex(0x6b6b6b), Color::Hex(0xff5d73)},
};
constexpr int kApps = 10;

// Three by three tiles, one left out: a puzzle's mark.
void Tiles(Image& img, float cx, float cy, float size, Color c, Color hole) {
    const float cell = size / 3;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const float x = cx - size / 2 + i * cell, y = cy - size / 2 + j * cell;
            Panel(img, x + 2, y + 2, x + cell - 2, y + cell - 2, 4, (i + j * 3) == 5 ? hole : c);
        }
    }
}

// A chequered flag on a pole: a race's mark.
void Flag(Image& img, float cx, float cy, float size, Color c, Color pole) {
    Panel(img, cx - size / 2 - 6, cy - size / 2, cx - size / 2, cy + size / 2 + 8, 2, pole);
    const float cell = size / 4;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 4; ++i) {
            if ((i + j) % 2) continue;
            const float x = cx - size / 2 + i * cell, y = cy - size / 2 + j * cell;
            Panel(img, x, y, x + cell, y + cell, 1, c);
        }
    }
}

// A square app icon: a rounded tile, a glow, and the app's mark.
Image AppIcon(const Palette& p, int variant) {
    const int s = 128;
    Image img = From(*TextureFactory::Gradient(s, p.light, p.dark), s, s);
    const Image glow = From(*TextureFactory::RadialGlow(s, p.accent, Color(p.accent.r, p.accent.g, p.accent.b, 0), 3.0f), s, s);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        for (int k = 0; k < 3; ++k) img.rgba[i + k] = static_cast<uint8_t>(std::min(255, img.rgba[i + k] + glow.rgba[i + k] / 3));
    }
    Panel(img, 10, 10, 118, 118, 22, Color(1, 1, 1, 0.12f));
    // The runners (the first four) take the chevron and the square; the puzzles the tiles; the
    // racers the flag.
    if (variant >= 4 && variant < 7) {
        Tiles(img, 64, 64, 66, p.accent, p.dark);
    } else if (variant >= 7) {
        Flag(img, 66, 62, 56, p.accent, p.dark);
    } else if (variant % 2 == 0) {
        Disc(img, 64, 64, 30, p.accent);
        Chevron(img, 66, 64, 22, 6, p.dark);
    } else {
        Panel(img, 34, 34, 94, 94, 12, p.accent);
        Disc(img, 64, 64, 14, p.dark);
    }
    return img;
}

// A wide hoarding: noise-textured ground, a stripe band, the brand's discs and chevrons.
Image BrandArtwork(const Palette& p, uint32_t seed) {
    const int w = 256, h = 128;
    Image img = From(*TextureFactory::Noise(64, 4, p.dark, p.light, seed, 3), w, h);
    const Image stripes = From(*TextureFactory::Stripes(64, 8, p.accent, p.dark, 0.35f, false), w, h);
    for (int y = 84; y < 104; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = &stripes.rgba[static_cast<size_t>((y * w + x) * 4)];
            Blend(img, x, y, Color(s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f), 0.85f);
        }
    }
    Panel(img, 16, 16, 240, 76, 14, Color(p.dark.r, p.dark.g, p.dark.b, 0.85f));
    for (int i = 0; i < 3; ++i) Chevron(img, 60.0f + 34 * i, 46, 18, 5, p.accent);
    Disc(img, 198, 46, 20, p.accent);
    Disc(img, 198, 46, 10, p.dark);
    return img;
}

// A catalogue thumbnail: a card with a picture area and a caption bar.
Image Thumbnail(const Palette& p, int variant) {
    const int w = 160, h = 120;
    Image img = From(*TextureFactory::Checker(32, 4, p.dark, Color(p.dark.r * 1.2f, p.dark.g * 1.2f, p.dark.b * 1.2f)), w, h);
    Panel(img, 8, 8, 152, 86, 10, p.light);
    Disc(img, 40.0f + 20 * variant, 48, 22, p.accent);
    Panel(img, 8, 92, 152, 112, 6, Color(0, 0, 0, 0.45f));
    for (int i = 0; i < 4 + variant; ++i) Panel(img, 16.0f + 14 * i, 98, 26.0f + 14 * i, 106, 2, p.accent);
    return img;
}

// A catalogue category's picture: the icons of three of its apps, fanned on its colours.
Image CategoryArt(const Palette& p, int firstApp) {
    const int s = 256;
    Image img = From(*TextureFactory::Gradient(s, p.light, p.dark), s, s);
    const Image glow = From(*TextureFactory::RadialGlow(s, p.accent, Color(p.accent.r, p.accent.g, p.accent.b, 0), 2.0f), s, s);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        for (int k = 0; k < 3; ++k) img.rgba[i + k] = static_cast<uint8_t>(std::min(255, img.rgba[i + k] + glow.rgba[i + k] / 4));
    }
    for (int k = 2; k >= 0; --k) {
        const int app = firstApp + k;
        const Image icon = AppIcon(kPalettes[app % kApps], app);
        const int ox = 24 + k * 52, oy = 100 - k * 36;
        Panel(img, ox + 6.0f, oy + 10.0f, ox + 134.0f, oy + 138.0f, 24, Color(0, 0, 0, 0.35f));
        for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
                const uint8_t* c = &icon.rgba[static_cast<size_t>((y * icon.width + x) * 4)];
                Blend(img, ox + x, oy + y, Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f), c[3] / 255.0f);
            }
        }
    }
    return img;
}

// A wallpaper: the brand's artwork, large and square.
Image Wallpaper(const Palette& p, int size) {
    Image img = From(*TextureFactory::Noise(64, 4, p.dark, p.light, 7, 3), size, size);
    const float u = size / 256.0f;
    Panel(img, 24 * u, 24 * u, 232 * u, 232 * u, 28 * u, Color(p.dark.r, p.dark.g, p.dark.b, 0.8f));
    for (int i = 0; i < 3; ++i) Chevron(img, (78 + 44 * i) * u, 112 * u, 26 * u, 7 * u, p.accent);
    Disc(img, 128 * u, 190 * u, 22 * u, p.accent);
    Disc(img, 128 * u, 190 * u, 10 * u, p.dark);
    return img;
}

// A short spoken-style phrase: a run of vowel-like tones whose pitches and pace make each
// language's version of the tag sound its own.
std::shared_ptr<engine::AudioClip> VoiceOver(const std::string& name, std::initializer_list<int> notes, float pace, engine::Waveform wave) {
    engine::SynthBuffer b(0.25f + pace * static_cast<float>(notes.size()));
    float t = 0.02f;
    for (int n : notes) {
        b.Tone(t, pace * 0.9f, engine::SynthBuffer::Note(n), wave, 0.4f, {0.01f, 0.04f, 0.6f, 0.05f});
        b.Tone(t, pace * 0.9f, engine::SynthBuffer::Note(n + 12), engine::Waveform::Sine, 0.12f, {0.01f, 0.04f, 0.5f, 0.05f});
        t += pace;
    }
    b.LowPass(3200).Echo(0.08f, 0.2f, 2).Normalize(0.8f);
    return b.ToClip(name);
}

bool SaveWav(const engine::AudioClip& clip, const fs::path& path) {
    fs::create_directories(path.parent_path());
    const std::vector<uint8_t> bytes = engine::AudioDecoder::EncodeWav(clip);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zarvo-content-maker <content folder>\n");
        return 2;
    }
    const fs::path media = fs::path(argv[1]) / "media";
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        const Palette& p = kPalettes[i];
        const std::string n = std::to_string(i + 1);
        ok &= Save(BrandArtwork(p, 11u + static_cast<uint32_t>(i)), media / "brand" / ("hoarding" + n + ".png"));
        ok &= Save(Thumbnail(p, i), media / "catalogue" / ("app" + n + ".png"));
    }
    for (int i = 0; i < kApps; ++i) ok &= Save(AppIcon(kPalettes[i], i), media / "icons" / ("app" + std::to_string(i + 1) + ".png"));
    ok &= Save(Thumbnail(kPalettes[0], 0), media / "catalogue" / "other_apps.png");
    ok &= Save(Thumbnail(kPalettes[1], 1), media / "catalogue" / "cross_promo.png");
    // The catalogue's categories and its wallpaper (a small picture for its thumbnail, the
    // large one to download).
    ok &= Save(CategoryArt(kPalettes[0], 0), media / "catalogue" / "runners.png");
    ok &= Save(CategoryArt(kPalettes[4], 4), media / "catalogue" / "puzzles.png");
    ok &= Save(CategoryArt(kPalettes[7], 7), media / "catalogue" / "racing.png");
    ok &= Save(CategoryArt(kPalettes[8], 7), media / "catalogue" / "classics.png");
    ok &= Save(Wallpaper(kPalettes[0], 256), media / "catalogue" / "wallpaper_small.png");
    ok &= Save(Wallpaper(kPalettes[0], 1024), media / "catalogue" / "wallpaper.png");

    // The interface sounds' tags, per language (the WAVs become MP3 files).
    ok &= SaveWav(*VoiceOver("OnClick", {72, 76}, 0.09f, engine::Waveform::Triangle), media / "voice" / "en" / "on_click.wav");
    ok &= SaveWav(*VoiceOver("OnArrow", {79, 74, 79}, 0.07f, engine::Waveform::Triangle), media / "voice" / "en" / "on_arrow.wav");
    ok &= SaveWav(*VoiceOver("OnClick", {69, 74, 71}, 0.08f, engine::Waveform::Square), media / "voice" / "fr" / "on_click.wav");
    ok &= SaveWav(*VoiceOver("OnArrow", {76, 71, 76, 79}, 0.06f, engine::Waveform::Square), media / "voice" / "fr" / "on_arrow.wav");
    if (!ok) {
        std::fprintf(stderr, "zarvo-content-maker: some files could not be written\n");
        return 1;
    }
    return 0;
}
