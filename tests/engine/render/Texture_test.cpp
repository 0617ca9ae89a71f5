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

}  // namespace
