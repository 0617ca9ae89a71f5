/*
 * Checks Base64 in both directions against fixed pairs, then by round trips over all byte values,
 * and last with texts the decoder has to refuse. Decoding is strict: only the exact form the
 * encoder writes is accepted, and anything else gives an empty optional.
 */
#include "engine/util/Base64.h"

#include <gtest/gtest.h>

namespace {

using engine::Base64;

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Base64, StandardVectorsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(encoded);
        // The view ends at the first zero byte, so these inputs cannot contain one; the round
        // trips below cover zero.
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(AsText(*decoded), plain);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    // Lengths 1 and 2 need padding and 3 does not. 256 is 85 whole groups and one byte over.
    for (size_t n : {size_t{1}, size_t{2}, size_t{3}, size_t{256}}) {
        const std::span<const uint8_t> part(all.data(), n);
        const auto back = Base64::Decode(Base64::Encode(part));
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(std::equal(back->begin(), back->end(), part.begin(), part.end()));
    }
}

TEST(Base64, BadInputIsReported) {
    const char* cases[] = {
        "Zg",        // not a whole group
        "Zg=",       // short padding
        "Zg=a",      // data after padding
        "Z===",      // too much padding
        "====",      // padding only
        "Zh==",      // unused bits set: not what an encoder writes
        "Zm9=",      // unused bits set
        "Zm9v\n",    // line break
        "Zm 9",      // space
        "Zm9-",      // URL-safe alphabet
        "Zm9_",
        "Zm9v\x80\x80\x80\x80",
    };
    // The last text has bytes above 0x7f, which are negative where char is signed.
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
}

}  // namespace
