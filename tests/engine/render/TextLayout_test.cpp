/*
 * Checks the path from bytes to placed glyphs: decoding UTF-8, measuring with the font's advances
 * and kerning, breaking lines, aligning them in a box and caching the result. A layout keeps its
 * lines and quads between calls to Set and rebuilds them only when the input or the atlas's
 * generation has changed. Quads hold texture coordinates into a glyph atlas, so wiping the atlas
 * makes them stale until the next Set. Expected widths come from the font itself, so the tests do
 * not depend on which font the system provides.
 */
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        _font = Font::Default();
        // Skipping in SetUp also keeps the test body from running, so the tests may use the font
        // without a null check.
        if (!_font) GTEST_SKIP() << "no system font";
        _style.font = _font;
        _style.size = 20;
    }
    // The text of a line, trimmed of the spaces it broke at.
    static std::string LineText(const TextLayout& layout, int i) {
        // A line holds byte offsets into the layout's whole text, not a string of its own.
        const TextLine& line = layout.Lines()[static_cast<size_t>(i)];
        std::string s = layout.Text().substr(static_cast<size_t>(line.byteBegin),
                                             static_cast<size_t>(line.byteEnd - line.byteBegin));
        while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
        return s;
    }

    Font* _font = nullptr;
    TextStyle _style;
    GlyphAtlas _atlas{512};
};

}  // namespace

TEST(Utf8, DecodesCodePointsAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    };
    // Two bytes C3 A9 carry the bits 3 and 0x29: 3 * 64 + 0x29 = 0xE9. A malformed sequence gives
    // one replacement for all its bytes, not one for each: C0 AF would decode to '/', which fits
    // in one byte, and ED A0 80 to 0xD800, which is reserved for surrogates.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},    // été
        {"\xE2\x82\xAC", {0x20AC}},                  // euro sign
        {"\xF0\x9F\x98\x80", {0x1F600}},             // outside the basic plane
        {"\xC3", {0xFFFD}},                          // cut short
        {"\xC0\xAF", {0xFFFD}},                      // overlong '/'
        {"\xED\xA0\x80", {0xFFFD}},                  // a surrogate
        {"\xFFx", {0xFFFD, 'x'}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // NextCodepoint moves this index past the bytes it used. It has to advance on malformed
        // input too, or the loop would never end.
        size_t i = 0;
        while (i < c.text.size()) got.push_back(NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

TEST_F(TextTest, MeasuresFromTheFontsAdvancesAndKerning) {
    const float px = 20;
    // Kerning belongs to the pair, so two letters have two advances and one kerning between them.
    const float expected = _font->Advance('A', px) + _font->Kerning('A', 'V', px) + _font->Advance('V', px);
    EXPECT_NEAR(TextLayout::MeasureWidth("AV", *_font, px), expected, 1e-3f);
    // Trailing spaces do not count; the height is one line.
    EXPECT_NEAR(TextLayout::MeasureWidth("AV  ", *_font, px), expected, 1e-3f);
    const Vec2 size = TextLayout::Measure("AV", _style);
    EXPECT_NEAR(size.x, expected, 1e-3f);
    EXPECT_NEAR(size.y, _font->LineHeight(px), 1e-3f);
    // Twice the size, twice the width.
    EXPECT_NEAR(TextLayout::MeasureWidth("Distance", *_font, 40), 2 * TextLayout::MeasureWidth("Distance", *_font, 20), 0.5f);
}

TEST_F(TextTest, WrapsAtSpacesNewlinesAndInsideOverlongWords) {
    const std::string text = "Collect the coins along the track and dodge the trains";
    // One pixel of slack keeps rounding from pushing the third word down; the fourth still does
    // not fit. The box height of 0 used below sets no limit on the number of lines.
    const float width = TextLayout::MeasureWidth("Collect the coins", *_font, 20) + 1;
    TextLayout layout;
    layout.Set(text, _style, {width, 0}, _atlas);
    ASSERT_GE(layout.LineCount(), 3);
    EXPECT_EQ(LineText(layout, 0), "Collect the coins");
    std::string joined;
    for (int i = 0; i < layout.LineCount(); ++i) {
        EXPECT_LE(layout.Lines()[static_cast<size_t>(i)].width, width);
        // Putting one space back at each break must give the original text, which shows that
        // wrapping neither loses nor repeats a word.
        joined += (i ? " " : "") + LineText(layout, i);
    }
    EXPECT_EQ(joined, text);

    layout.Set("one\ntwo", _style, {1000, 0}, _atlas);
    ASSERT_EQ(layout.LineCount(), 2);
    EXPECT_EQ(LineText(layout, 1), "two");
    EXPECT_NEAR(layout.Size().y, _font->LineHeight(20) * 2, 1e-3f);

    // A word wider than the box breaks between letters instead of overflowing.
    const float narrow = TextLayout::MeasureWidth("WWW", *_font, 20) + 1;
    layout.Set("WWWWWWWW", _style, {narrow, 0}, _atlas);
    // Three letters fit in a line, so eight break as 3 + 3 + 2.
    EXPECT_EQ(layout.LineCount(), 3);
    for (const TextLine& line : layout.Lines()) EXPECT_LE(line.width, narrow);

    TextStyle noWrap = _style;
    noWrap.wrap = false;
    layout.Set(text, noWrap, {width, 0}, _atlas);
    // Same text and width as at the start, but with wrapping off it stays on one line and may run
    // past the box.
    EXPECT_EQ(layout.LineCount(), 1);
}

TEST_F(TextTest, AlignsLinesInsideTheBox) {
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        float expectLeft;  // as a fraction of the free width
        float expectTop;   // as a fraction of the free height
    };
    const Vec2 box{300, 200};
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 0, 0},
        {TextAlign::Center, TextVerticalAlign::Middle, 0.5f, 0.5f},
        {TextAlign::Right, TextVerticalAlign::Bottom, 1, 1},
    };
    for (const Case& c : cases) {
        TextStyle style = _style;
        style.align = c.align;
        style.verticalAlign = c.vertical;
        TextLayout layout;
        layout.Set("1234 m", style, box, _atlas);
        const Rect b = layout.Bounds();
        // The free width is what the text leaves over in the box. Centred, a text 60 wide would
        // start at (300 - 60) * 0.5 = 120.
        EXPECT_NEAR(b.x, (box.x - b.width) * c.expectLeft, 1.0f);
        EXPECT_NEAR(b.y, (box.y - b.height) * c.expectTop, 1.0f);
        ASSERT_FALSE(layout.Quads().empty());
        // Glyphs sit inside the line's area, give or take the font's overhangs.
        EXPECT_GE(layout.Quads().front().rect.x, b.x - 2);
        EXPECT_LE(layout.Quads().back().rect.Right(), b.Right() + 2);
    }
}

TEST_F(TextTest, LayoutIsRebuiltOnlyWhenSomethingChanges) {
    TextLayout layout;
    layout.Set("Coins 12", _style, {200, 40}, _atlas);
    const int builds = layout.BuildCount();
    const size_t quads = layout.Quads().size();
    EXPECT_EQ(quads, 7u);  // the space has no quad
    layout.Set("Coins 12", _style, {200, 40}, _atlas);
    EXPECT_EQ(layout.BuildCount(), builds);
    layout.Set("Coins 13", _style, {200, 40}, _atlas);
    EXPECT_EQ(layout.BuildCount(), builds + 1);
    layout.Set("Coins 13", _style, {201, 40}, _atlas);
    // The box is part of the comparison: one unit more width causes a rebuild even though the text
    // is the same.
    EXPECT_EQ(layout.BuildCount(), builds + 2);
    TextStyle bigger = _style;
    bigger.size = 30;
    layout.Set("Coins 13", bigger, {201, 40}, _atlas);
    EXPECT_EQ(layout.BuildCount(), builds + 3);
}

TEST_F(TextTest, AFullAtlasIsWipedAndLayoutsRebuildTheirCoordinates) {
    GlyphAtlas small(128);
    TextLayout layout;
    layout.Set("Hello", _style, {500, 50}, small);
    const uint32_t generation = small.Generation();
    const int builds = layout.BuildCount();
    // Large glyphs of other letters fill the small atlas and wipe it.
    TextStyle huge = _style;
    huge.size = 60;
    TextLayout filler;
    filler.Set("ABCDEFGHIJKLMNOPQRSTUVWXYZ", huge, {5000, 100}, small);
    // Only a difference is asked for, since the many large letters may wipe the atlas more than
    // once.
    EXPECT_NE(small.Generation(), generation);
    // Text, style and box are the same as in the first call, so only the atlas's new generation
    // can cause this rebuild. Without it the quads would keep pointing at places now free for
    // other glyphs.
    layout.Set("Hello", _style, {500, 50}, small);
    EXPECT_GT(layout.BuildCount(), builds);
    // After the rebuild the coordinates point at freshly rasterized glyphs again.
    const GlyphQuad& h = layout.Quads().front();
    // Looks up the atlas's current entry for the first letter at the size of the style, to compare
    // with the first quad.
    const AtlasGlyph& g = small.Get(*_font, 'H', 20);
    EXPECT_FLOAT_EQ(h.u0, g.u0);
    EXPECT_FLOAT_EQ(h.v0, g.v0);
}
