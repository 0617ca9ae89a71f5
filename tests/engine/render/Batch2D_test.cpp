#include "engine/render/Batch2D.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/MeshData.h"
#include "engine/render/TextureFactory.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Batch2DTest : public ::testing::Test {
protected:
    void SetUp() override { _batch.Begin({540, 960}); }

    // The corners of quad `q` (top-left, top-right, bottom-right, bottom-left).
    const Vertex2D& Corner(int q, int i) const { return _batch.Vertices()[static_cast<size_t>(q * 4 + i)]; }

    GlyphAtlas _atlas{256};
    Batch2D _batch{_atlas};
};

}  // namespace

TEST_F(Batch2DTest, RectanglesAndImagesBecomeQuadsInPainterOrder) {
    _batch.DrawRect({10, 20, 100, 50}, Color(1, 0, 0));
    EXPECT_EQ(_batch.QuadCount(), 1);
    EXPECT_EQ(Corner(0, 0).position, Vec2(10, 20));
    EXPECT_EQ(Corner(0, 2).position, Vec2(110, 70));
    EXPECT_EQ(UnpackColor(Corner(0, 0).color), Color(1, 0, 0));
    // A rectangle samples the atlas's white block.
    EXPECT_EQ(Corner(0, 0).uv, _atlas.WhiteUV());
    ASSERT_EQ(_batch.Commands().size(), 1u);
    EXPECT_EQ(_batch.Commands()[0].texture, _atlas.GetTexture().get());

    _batch.DrawRect({0, 0, 10, 10}, Color(1, 1, 1, 0));  // invisible: nothing added
    _batch.DrawRect({0, 0, 0, 10}, Color::White());      // empty: nothing added
    EXPECT_EQ(_batch.QuadCount(), 1);

    _batch.DrawRectOutline({0, 0, 100, 100}, 2, Color::White());
    EXPECT_EQ(_batch.QuadCount(), 5);
}

TEST_F(Batch2DTest, CommandsSplitOnlyWhereTheTextureChanges) {
    auto icon = TextureFactory::Checker(16, 2, Color::White(), Color::Black());
    const Font* font = Font::Default();
    _batch.DrawRect({0, 0, 50, 50}, Color::White());
    if (font) {
        TextStyle style;
        style.font = font;
        style.size = 24;
        _batch.DrawText("12", style, {0, 0, 200, 40}, Color::Black());
    }
    _batch.DrawRect({0, 60, 50, 50}, Color::White());
    EXPECT_EQ(_batch.Commands().size(), 1u);  // boxes and text share the atlas
    _batch.DrawImage({0, 120, 32, 32}, icon.get());
    _batch.DrawImage({40, 120, 32, 32}, icon.get());
    _batch.DrawRect({0, 140, 50, 50}, Color::White());  // over the icons: drawn after them
    ASSERT_EQ(_batch.Commands().size(), 3u);
    EXPECT_EQ(_batch.Commands()[1].texture, icon.get());
    EXPECT_EQ(_batch.Commands()[1].indexCount, 12);
    int indices = 0;
    for (const DrawCommand2D& c : _batch.Commands()) {
        EXPECT_EQ(c.firstIndex, indices);
        indices += c.indexCount;
    }
    EXPECT_EQ(indices, static_cast<int>(_batch.Indices().size()));
}

// A quad that covers nothing drawn since the last command of its texture joins that command; one
// that covers something drawn since starts a new command, so what covers what never changes.
TEST_F(Batch2DTest, AQuadJoinsAnEarlierCommandOnlyPastWhatItDoesNotCover) {
    auto icon = TextureFactory::Checker(16, 2, Color::White(), Color::Black());
    struct Case {
        const char* what;
        Rect last;         // a rectangle drawn after a box and an icon at (100, 100, 32, 32)
        size_t commands;
        int joined;        // the command the rectangle's quad is drawn in
    };
    const Case cases[] = {
        {"beside the icon", {200, 100, 50, 50}, 2, 0},
        {"touching the icon's edge", {132, 100, 50, 50}, 2, 0},
        {"over the icon", {120, 110, 50, 50}, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _batch.Begin({540, 960});
        _batch.DrawRect({0, 0, 50, 50}, Color::White());
        _batch.DrawImage({100, 100, 32, 32}, icon.get());
        _batch.DrawRect(c.last, Color(1, 0, 0));
        ASSERT_EQ(_batch.Commands().size(), c.commands);
        const DrawCommand2D& joined = _batch.Commands()[static_cast<size_t>(c.joined)];
        EXPECT_EQ(joined.texture, _atlas.GetTexture().get());
        // The rectangle's quad (the third made) is the last of that command's quads.
        EXPECT_EQ(_batch.Indices()[static_cast<size_t>(joined.firstIndex + joined.indexCount - 6)], 8u);
        int indices = 0;
        for (const DrawCommand2D& command : _batch.Commands()) {
            EXPECT_EQ(command.firstIndex, indices);
            indices += command.indexCount;
        }
        EXPECT_EQ(indices, static_cast<int>(_batch.Indices().size()));
    }
}

TEST_F(Batch2DTest, ClipRectanglesCutQuadsAndTheirTextureCoordinates) {
    auto image = TextureFactory::Checker(16, 2, Color::White(), Color::Black());
    _batch.PushClip({50, 50, 100, 100});
    _batch.PushClip({0, 0, 100, 1000});  // nested: the intersection, x 50..100
    EXPECT_EQ(_batch.CurrentClip(), Rect(50, 50, 50, 100));
    _batch.DrawImage({0, 0, 200, 200}, image.get());
    ASSERT_EQ(_batch.QuadCount(), 1);
    EXPECT_EQ(Corner(0, 0).position, Vec2(50, 50));
    EXPECT_EQ(Corner(0, 2).position, Vec2(100, 150));
    EXPECT_FLOAT_EQ(Corner(0, 0).uv.x, 0.25f);
    EXPECT_FLOAT_EQ(Corner(0, 0).uv.y, 0.25f);
    EXPECT_FLOAT_EQ(Corner(0, 2).uv.x, 0.5f);
    EXPECT_FLOAT_EQ(Corner(0, 2).uv.y, 0.75f);
    _batch.DrawRect({300, 300, 10, 10}, Color::White());  // outside: dropped
    EXPECT_EQ(_batch.QuadCount(), 1);
    _batch.PopClip();
    _batch.PopClip();
    EXPECT_EQ(_batch.CurrentClip(), Rect(0, 0, 540, 960));
    EXPECT_FALSE(_batch.Commands().back().scissor);
}

TEST_F(Batch2DTest, RotatedQuadsUseAScissorOnlyWhenTheyCrossTheClip) {
    _batch.PushClip({0, 0, 100, 100});
    _batch.DrawRotatedImage({40, 40, 20, 20}, 45, nullptr, Color::White());  // inside
    EXPECT_FALSE(_batch.Commands().back().scissor);
    _batch.DrawRotatedImage({80, 80, 40, 40}, 30, nullptr, Color::White());  // crosses the edge
    ASSERT_EQ(_batch.Commands().size(), 2u);
    EXPECT_TRUE(_batch.Commands().back().scissor);
    EXPECT_EQ(_batch.Commands().back().scissorRect, Rect(0, 0, 100, 100));
    _batch.DrawRotatedImage({400, 400, 20, 20}, 10, nullptr, Color::White());  // outside
    EXPECT_EQ(_batch.QuadCount(), 2);

    // Rotation is clockwise on screen (y down): the top-left corner swings up and right.
    _batch.PopClip();
    _batch.Begin({540, 960});
    _batch.DrawRotatedImage({0, 0, 2, 2}, 90, nullptr, Color::White());
    EXPECT_NEAR(Corner(0, 0).position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(Corner(0, 0).position.y, 0.0f, 1e-5f);
}

TEST_F(Batch2DTest, TextQuadsFollowTheLayoutAtTheOrigin) {
    const Font* font = Font::Default();
    if (!font) GTEST_SKIP() << "no system font";
    TextStyle style;
    style.font = font;
    style.size = 32;
    TextLayout layout;
    layout.Set("Hi", style, {200, 50}, _atlas);
    _batch.DrawText(layout, {100, 300}, Color::White());
    ASSERT_EQ(_batch.QuadCount(), 2);
    EXPECT_FLOAT_EQ(Corner(0, 0).position.x, layout.Quads()[0].rect.x + 100);
    EXPECT_FLOAT_EQ(Corner(0, 0).position.y, layout.Quads()[0].rect.y + 300);
    EXPECT_FLOAT_EQ(Corner(0, 0).uv.x, layout.Quads()[0].u0);
}
