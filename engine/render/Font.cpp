/*
 * Finds font files through fontconfig, parses them with stb_truetype and answers metric and bitmap
 * queries at any pixel size, and also decodes UTF-8 into the code points those queries take.
 * Loading runs from a pattern to a path, to bytes, to a parsed face, and a failure at any of these
 * steps is logged and gives null. The two system faces are built once, on first use, and shared
 * from then on.
 */
#include "engine/render/Font.h"

#include "engine/util/Log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <future>

namespace engine {

struct Font::State {
    // `info` points into these bytes, so they must live as long as it does and must not be changed
    // or reallocated after parsing.
    std::vector<uint8_t> data;
    stbtt_fontinfo info{};
    float unitsPerPixelHeight = 1;  // scale for a pixel size of 1
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

namespace {

// Faces may be loaded off the main thread (start-up paints with one ahead of time).
uint32_t NextFontId() {
    // The counter is incremented before it is returned, so the first id is 1.
    static std::atomic<uint32_t> next{0};
    return ++next;
}

// Where the Debian package puts the faces, used when fontconfig finds nothing.
constexpr const char* kFallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::unique_ptr<Font> LoadSystem(const char* pattern, const char* fallback) {
    std::string path = Font::FindSystemFont(pattern);
    // The fallback replaces only an empty lookup result. A path that fontconfig returned but that
    // cannot be opened is an error, and the fallback is not tried.
    if (path.empty()) path = fallback;
    std::ifstream probe(path, std::ios::binary);
    if (!probe) {
        Log::Error("No font found for '{}'; text will not be drawn", pattern);
        return nullptr;
    }
    return Font::Load(path);
}

}  // namespace

Font::Font(std::unique_ptr<State> state, std::string name)
    : _state(std::move(state)), _name(std::move(name)), _id(NextFontId()) {}

Font::~Font() = default;

Font* Font::Default() {
    // Initialisation of a local static is thread-safe: a caller that arrives while another thread
    // is loading waits for it. A failed load is remembered as null and not tried again.
    static std::unique_ptr<Font> font = LoadSystem("DejaVu Sans", kFallbackRegular);
    return font.get();
}

Font* Font::Bold() {
    static std::unique_ptr<Font> font = LoadSystem("DejaVu Sans:bold", kFallbackBold);
    return font.get();
}

void Font::LoadSystemFacesAhead() {
    // Kept until the process ends: a future from std::async waits for its thread when destroyed.
    static std::future<void> loading = std::async(std::launch::async, [] {
        Default();
        Bold();
    });
}

std::string Font::FindSystemFont(std::string_view pattern) {
    // A configuration of our own, released after the lookup: the process-wide one that FcInit
    // makes is never freed.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string result;
    const std::string text(pattern);
    if (FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str()))) {
        // Both substitutions must come before the match: they apply the configuration's rules and
        // fill in the defaults that `FcFontMatch` expects.
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pat, &res)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                // The string belongs to `match`, so it is copied before the pattern is destroyed.
                result = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return result;
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Could not read font {}", path);
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // A failed `tellg` gives -1, which is treated as an empty file; `FromMemory` then rejects the
    // empty data.
    std::vector<uint8_t> data(size > 0 ? static_cast<size_t>(size) : 0);
    if (!data.empty() && !in.read(reinterpret_cast<char*>(data.data()), size)) {
        Log::Error("Could not read font {}", path);
        return nullptr;
    }
    return FromMemory(std::move(data), path);
}

std::unique_ptr<Font> Font::FromMemory(std::vector<uint8_t> data, std::string name) {
    auto state = std::make_unique<State>();
    // The bytes move to their final place before parsing, because `stbtt_InitFont` stores a
    // pointer to them.
    state->data = std::move(data);
    // Index 0 picks the first face when the file is a collection.
    const int offset = state->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(state->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&state->info, state->data.data(), offset)) {
        Log::Error("Could not parse font {}", name);
        return nullptr;
    }
    // The scale is proportional to the pixel size, so storing it for size 1 lets each query just
    // multiply.
    state->unitsPerPixelHeight = stbtt_ScaleForPixelHeight(&state->info, 1.0f);
    stbtt_GetFontVMetrics(&state->info, &state->ascent, &state->descent, &state->lineGap);
    return std::unique_ptr<Font>(new Font(std::move(state), std::move(name)));
}

float Font::Ascent(float pixelSize) const { return static_cast<float>(_state->ascent) * _state->unitsPerPixelHeight * pixelSize; }

float Font::Descent(float pixelSize) const {
    // The font stores its descent as a negative number below the baseline; the result is a
    // positive distance. With ascent 1900 and descent -500 the scale is 1/2400, so at 24 pixels
    // the ascent is 19 and the descent 5.
    return static_cast<float>(-_state->descent) * _state->unitsPerPixelHeight * pixelSize;
}

float Font::LineHeight(float pixelSize) const {
    return static_cast<float>(_state->ascent - _state->descent + _state->lineGap) * _state->unitsPerPixelHeight * pixelSize;
}

float Font::Advance(uint32_t codepoint, float pixelSize) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&_state->info, static_cast<int>(codepoint), &advance, &bearing);
    // The result is not rounded. A code point the font lacks gets the advance of glyph 0, the
    // missing-glyph shape.
    return static_cast<float>(advance) * _state->unitsPerPixelHeight * pixelSize;
}

float Font::Kerning(uint32_t left, uint32_t right, float pixelSize) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&_state->info, static_cast<int>(left), static_cast<int>(right))) *
           _state->unitsPerPixelHeight * pixelSize;
}

bool Font::HasGlyph(uint32_t codepoint) const { return stbtt_FindGlyphIndex(&_state->info, static_cast<int>(codepoint)) != 0; }

GlyphBitmap Font::Rasterize(uint32_t codepoint, float pixelSize) const {
    GlyphBitmap glyph;
    const float scale = _state->unitsPerPixelHeight * pixelSize;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&_state->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    // A blank such as a space has an empty box, so it gets no coverage bytes and the drawing step
    // is skipped.
    glyph.width = std::max(0, x1 - x0);
    glyph.height = std::max(0, y1 - y0);
    // The offsets run from the pen position on the baseline to the bitmap's top-left, with y down,
    // so `offsetY` is negative for a glyph rising above the baseline.
    glyph.offsetX = x0;
    glyph.offsetY = y0;
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
    if (!glyph.coverage.empty()) {
        // The scale must be the one used for the box, or the glyph would not fit the buffer. Rows
        // are packed, so the stride equals the width.
        stbtt_MakeCodepointBitmap(&_state->info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale,
                                  scale, static_cast<int>(codepoint));
    }
    return glyph;
}

// Requires `i < text.size()`. At least one byte is consumed per call, so a loop over broken text
// still ends.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    constexpr uint32_t kReplacement = 0xFFFD;
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t b0 = byte(i++);
    if (b0 < 0x80) return b0;
    int extra = 0;
    uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so a valid character after a truncated sequence is
        // still decoded by the next call.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 AF decode to 0x2F, below the two-byte minimum of 0x80, so they give the
    // replacement character and not a slash.
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

}  // namespace engine
