#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using engine::Texture;

// A deferred texture draws its pixels once, at the first read or write, and never before.
TEST(Texture, DeferredPixelsAreDrawnOnceAtTheFirstUse) {
    int draws = 0;
    const auto draw = [&draws] {
        ++draws;
        return std::vector<uint8_t>(2 * 2 * 4, 200);
    };
    struct Case {
        const char* name;
        void (*use)(Texture&);
        uint8_t expectedFirstByte;
    };
    const Case cases[] = {
        {"pixels", [](Texture& t) { (void)t.Pixels(); }, 200},
        {"get", [](Texture& t) { (void)t.GetPixel(1, 1); }, 200},
        {"set", [](Texture& t) { t.SetPixel(0, 0, engine::Color{0, 0, 0, 0}); }, 0},
        {"replace", [](Texture& t) { t.SetPixels(2, 2, std::vector<uint8_t>(16, 7)); }, 7},
    };
    for (const Case& c : cases) {
        draws = 0;
        auto texture = Texture::Deferred("Deferred", 2, 2, draw);
        EXPECT_EQ(draws, 0) << c.name;
        EXPECT_EQ(texture->Width(), 2) << c.name;
        c.use(*texture);
        EXPECT_EQ(texture->Pixels().size(), 16u) << c.name;
        EXPECT_EQ(texture->Pixels()[0], c.expectedFirstByte) << c.name;
        // A full replacement never needs the drawing.
        EXPECT_EQ(draws, std::string_view(c.name) == "replace" ? 0 : 1) << c.name;
    }
}

// A texture that asked to drop its pixels keeps them until the backend has uploaded it, then
// holds none: it reads as empty and transparent, ignores writes and filter or wrap changes
// (which would need the image again), and takes a new image only from a full replacement, which
// is dropped again at its upload. Other textures keep their pixels through uploads.
TEST(Texture, PixelsDroppedAfterUploadOnlyWhenAskedAndFinalUntilReplaced) {
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "dropping" : "keeping");
        auto texture = Texture::Create("Art", 2, 2, std::vector<uint8_t>(16, 200));
        texture->SetFilter(engine::TextureFilter::Bilinear);
        if (drop) texture->DropPixelsAfterUpload();
        EXPECT_EQ(texture->Pixels().size(), 16u) << "nothing goes before the upload";

        texture->ClearDirty();  // the backend's upload
        EXPECT_EQ(texture->PixelsDropped(), drop);
        EXPECT_EQ(texture->Pixels().size(), drop ? 0u : 16u);
        EXPECT_EQ(texture->Width(), 2) << "the size stays";
        EXPECT_FLOAT_EQ(texture->GetPixel(1, 1).a, drop ? 0.0f : 200 / 255.0f);

        const uint32_t version = texture->Version();
        texture->SetPixel(0, 0, engine::Color{0, 0, 0, 1});
        const uint8_t block[4] = {1, 2, 3, 4};
        texture->WriteRect({1, 1, 1, 1}, block);
        texture->SetFilter(engine::TextureFilter::Point);
        texture->SetWrap(engine::TextureWrap::Clamp);
        EXPECT_EQ(texture->Version() == version, drop) << "a dropped texture changes nothing";
        EXPECT_EQ(texture->Filter(), drop ? engine::TextureFilter::Bilinear : engine::TextureFilter::Point);

        texture->SetPixels(2, 2, std::vector<uint8_t>(16, 9));
        EXPECT_FALSE(texture->PixelsDropped());
        ASSERT_EQ(texture->Pixels().size(), 16u);
        EXPECT_EQ(texture->Pixels()[0], 9);
        EXPECT_TRUE(texture->NeedsFullUpload());
        texture->ClearDirty();
        EXPECT_EQ(texture->Pixels().size(), drop ? 0u : 16u);
    }
}

// A deferred texture that drops its pixels draws them for the upload and lets them go after it.
TEST(Texture, ADeferredTextureDroppedAfterUploadIsDrawnOnce) {
    int draws = 0;
    auto texture = Texture::Deferred("Icons", 2, 2, [&draws] {
        ++draws;
        return std::vector<uint8_t>(16, 50);
    });
    texture->DropPixelsAfterUpload();
    EXPECT_EQ(texture->Pixels()[0], 50);  // what the backend sends
    texture->ClearDirty();
    EXPECT_TRUE(texture->Pixels().empty());
    EXPECT_EQ(draws, 1) << "a dropped texture is not drawn again on a later read";
}

}  // namespace
