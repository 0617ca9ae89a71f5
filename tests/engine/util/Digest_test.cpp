/*
 * Compares MD5 and SHA-256 digests, written as hex, with known values for several inputs, and
 * checks that the text and byte-span overloads agree. The hex conversion is tested separately in
 * both letter cases.
 */
#include "engine/util/Digest.h"

#include <gtest/gtest.h>

namespace {

using engine::Digest;

TEST(Digest, KnownVectors) {
    struct Case {
        // A std::string rather than a char pointer, because one input starts with a zero byte and
        // needs its explicit length of 2.
        std::string input;
        const char* md5;
        const char* sha256;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string("\0\xff", 2), "d07d34efac6328007ad67c7e0a985e00", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Digest::ToHex(Digest::Md5(c.input)), c.md5);
        // A null means that the case has no SHA-256 value to compare; the overloads are still
        // compared below.
        if (c.sha256) {
            EXPECT_EQ(Digest::ToHex(Digest::Sha256(c.input)), c.sha256);
        }
        // The byte-span overloads see the same bytes.
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(c.input.data()), c.input.size());
        EXPECT_EQ(Digest::Md5(bytes), Digest::Md5(c.input));
        EXPECT_EQ(Digest::Sha256(bytes), Digest::Sha256(c.input));
    }
}

TEST(Digest, HexCase) {
    // The zero byte shows that each byte gives two digits, leading zeros included.
    const uint8_t bytes[] = {0x00, 0x9a, 0xff};
    EXPECT_EQ(Digest::ToHex(bytes), "009aff");
    EXPECT_EQ(Digest::ToHex(bytes, true), "009AFF");
}

}  // namespace
