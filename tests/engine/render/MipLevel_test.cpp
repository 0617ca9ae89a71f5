#include "engine/render/MipLevel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// An RGBA image whose every channel of texel (x, y) is `value(x, y)`.
template <class F>
std::vector<uint8_t> Grey(int width, int height, F value) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) rgba.push_back(static_cast<uint8_t>(value(x, y)));
    return rgba;
}

TEST(MipLevel, SizesHalveDownToOneTexel) {
    struct Case {
        int width, height, belowWidth, belowHeight;
    };
    for (const Case& c : {Case{256, 64, 128, 32}, Case{5, 3, 2, 1}, Case{1, 8, 1, 4}, Case{2, 1, 1, 1}, Case{1, 1, 1, 1}}) {
        const MipSize size = MipLevel::Below(c.width, c.height);
        EXPECT_EQ(size.width, c.belowWidth) << c.width << "x" << c.height;
        EXPECT_EQ(size.height, c.belowHeight) << c.width << "x" << c.height;
    }
}

TEST(MipLevel, EachTexelIsTheRoundedMeanOfTheFourAbove) {
    // Texels 0, 1 / 2, 4 -> 7 / 4 = 1.75, rounded to 2; a flat 255 stays 255.
    const auto image = Grey(4, 2, [](int x, int y) { return x < 2 ? (y == 0 ? x : 2 + 2 * x) : 255; });
    std::vector<uint8_t> out;
    const MipSize size = MipLevel::Halve(image.data(), 4, 2, out);
    ASSERT_EQ(size.width, 2);
    ASSERT_EQ(size.height, 1);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[3], 2);
    EXPECT_EQ(out[4], 255);
}

TEST(MipLevel, NarrowAndOddSidesStayInsideTheImage) {
    // One column: each texel of the level below is the mean of two rows; the odd last row of five
    // falls out. Reading past the image would show as anything but these means.
    const auto column = Grey(1, 5, [](int, int y) { return 10 * y; });
    std::vector<uint8_t> out;
    const MipSize size = MipLevel::Halve(column.data(), 1, 5, out);
    ASSERT_EQ(size.width, 1);
    ASSERT_EQ(size.height, 2);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(out[4], 25);
}

TEST(MipLevel, AReusedBufferKeepsItsSize) {
    const auto big = Grey(8, 8, [](int, int) { return 100; });
    std::vector<uint8_t> out;
    MipLevel::Halve(big.data(), 8, 8, out);
    const size_t grown = out.size();
    MipLevel::Halve(big.data(), 2, 2, out);
    EXPECT_EQ(out.size(), grown);
    EXPECT_EQ(out[0], 100);
}

}  // namespace
}  // namespace engine
