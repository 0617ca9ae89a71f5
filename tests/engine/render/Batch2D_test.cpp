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
    void SetUp() override { batch_.Begin({540, 960}); }

    // The corners of quad `q` (top-left, top-right, bottom-right, bottom-left).
    const Vertex2D& Corner(int q, int i) const { return batch_.Vertices()[static_cast<size_t>(q * 4 + i)]; }

    GlyphAtlas atlas_{256};
    Batch2D batch_{atlas_};
};

}  // namespace

TEST_F(Batch2DTest, RectanglesAndImagesBecomeQuadsInPainterOrder) {
    batch_.DrawRect({10, 20, 100, 50}, Color(1, 0, 0));
    EXPECT_EQ(batch_.QuadCount(), 1);
    EXPECT_EQ(Corner(0, 0).position, Vec2(10, 20));
    EXPECT_EQ(Corner(0, 2).position, Vec2(110, 70));
    EXPECT_EQ(UnpackColor(Corner(0, 0).color), Color(1, 0, 0));
    // A rectangle samples the atlas's white block.
    EXPECT_EQ(Corner(0, 0).uv, atlas_.WhiteUV());
    ASSERT_EQ(batch_.Commands().size(), 1u);
    EXPECT_EQ(batch_.Commands()[0].texture, atlas_.GetTexture().get());

    batch_.DrawRect({0, 0, 10, 10}, Color(1, 1, 1, 0));  // invisible: nothing added
    batch_.DrawRect({0, 0, 0, 10}, Color::White());      // empty: nothing added
    EXPECT_EQ(batch_.QuadCount(), 1);

    batch_.DrawRectOutline({0, 0, 100, 100}, 2, Color::White());
    EXPECT_EQ(batch_.QuadCount(), 5);
}

TEST_F(Batch2DTest, CommandsSplitOnlyWhereTheTextureChanges) {
    auto icon = TextureFactory::Checker(16, 2, Color::White(), Color::Black());
    const Font* font = Font::Default();
    batch_.DrawRect({0, 0, 50, 50}, Color::White());
    if (font) {
        TextStyle style;
        style.font = font;
        style.size = 24;
        batch_.DrawText("12", style, {0, 0, 200, 40}, Color::Black());
    }
    batch_.DrawRect({0, 60, 50, 50}, Color::White());
    EXPECT_EQ(batch_.Commands().size(), 1u);  // boxes and text share the atlas
    batch_.DrawImage({0, 120, 32, 32}, icon.get());
    batch_.DrawImage({40, 120, 32, 32}, icon.get());
    batch_.DrawRect({0, 140, 50, 50}, Color::White());  // over the icons: drawn after them
    ASSERT_EQ(batch_.Commands().size(), 3u);
    EXPECT_EQ(batch_.Commands()[1].texture, icon.get());
    EXPECT_EQ(batch_.Commands()[1].indexCount, 12);
    int indices = 0;
    for (const DrawCommand2D& c : batch_.Commands()) {
        EXPECT_EQ(c.firstIndex, indices);
        indices += c.indexCount;
    }
    EXPECT_EQ(indices, static_cast<int>(batch_.Indices().size()));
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
        batch_.Begin({540, 960});
        batch_.DrawRect({0, 0, 50, 50}, Color::White());
        batch_.DrawImage({100, 100, 32, 32}, icon.get());
        batch_.DrawRect(c.last, Color(1, 0, 0));
        ASSERT_EQ(batch_.Commands().size(), c.commands);
        const DrawCommand2D& joined = batch_.Commands()[static_cast<size_t>(c.joined)];
        EXPECT_EQ(joined.texture, atlas_.GetTexture().get());
        // The rectangle's quad (the third made) is the last of that command's quads.
        EXPECT_EQ(batch_.Indices()[static_cast<size_t>(joined.firstIndex + joined.indexCount - 6)], 8u);
        int indices = 0;
        for (const DrawCommand2D& command : batch_.Commands()) {
            EXPECT_EQ(command.firstIndex, indices);
            indices += command.indexCount;
        }
        EXPECT_EQ(indices, static_cast<int>(batch_.Indices().size()));
    }
}

TEST_F(Batch2DTest, ClipRectanglesCutQuadsAndTheirTextureCoordinates) {
    auto image = TextureFactory::Checker(16, 2, Color::White(), Color::Black());
    batch_.PushClip({50, 50, 100, 100});
    batch_.PushClip({0, 0, 100, 1000});  // nested: the intersection, x 50..100
    EXPECT_EQ(batch_.CurrentClip(), Rect(50, 50, 50, 100));
    batch_.DrawImage({0, 0, 200, 200}, image.get());
    ASSERT_EQ(batch_.QuadCount(), 1);
    EXPECT_EQ(Corner(0, 0).position, Vec2(50, 50));
    EXPECT_EQ(Corner(0, 2).position, Vec2(100, 150));
    EXPECT_FLOAT_EQ(Corner(0, 0).uv.x, 0.25f);
    EXPECT_FLOAT_EQ(Corner(0, 0).uv.y, 0.25f);
    EXPECT_FLOAT_EQ(Corner(0, 2).uv.x, 0.5f);
    EXPECT_FLOAT_EQ(Corner(0, 2).uv.y, 0.75f);
    batch_.DrawRect({300, 300, 10, 10}, Color::White());  // outside: dropped
    EXPECT_EQ(batch_.QuadCount(), 1);
    batch_.PopClip();
    batch_.PopClip();
    EXPECT_EQ(batch_.CurrentClip(), Rect(0, 0, 540, 960));
    EXPECT_FALSE(batch_.Commands().back().scissor);
}

TEST_F(Batch2DTest, RotatedQuadsUseAScissorOnlyWhenTheyCrossTheClip) {
    batch_.PushClip({0, 0, 100, 100});
    batch_.DrawRotatedImage({40, 40, 20, 20}, 45, nullptr, Color::White());  // inside
    EXPECT_FALSE(batch_.Commands().back().scissor);
    batch_.DrawRotatedImage({80, 80, 40, 40}, 30, nullptr, Color::White());  // crosses the edge
    ASSERT_EQ(batch_.Commands().size(), 2u);
    EXPECT_TRUE(batch_.Commands().back().scissor);
    EXPECT_EQ(batch_.Commands().back().scissorRect, Rect(0, 0, 100, 100));
    batch_.DrawRotatedImage({400, 400, 20, 20}, 10, nullptr, Color::White());  // outside
    EXPECT_EQ(batch_.QuadCount(), 2);

    // Rotation is clockwise on screen (y down): the top-left corner swings up and right.
    batch_.PopClip();
    batch_.Begin({540, 960});
    batch_.DrawRotatedImage({0, 0, 2, 2}, 90, nullptr, Color::White());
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
    layout.Set("Hi", style, {200, 50}, atlas_);
    batch_.DrawText(layout, {100, 300}, Color::White());
    ASSERT_EQ(batch_.QuadCount(), 2);
    EXPECT_FLOAT_EQ(Corner(0, 0).position.x, layout.Quads()[0].rect.x + 100);
    EXPECT_FLOAT_EQ(Corner(0, 0).position.y, layout.Quads()[0].rect.y + 300);
    EXPECT_FLOAT_EQ(Corner(0, 0).uv.x, layout.Quads()[0].u0);
}
