/*
 * Pins the byte layout of the binary records that wrap one string or one byte array, and the
 * conditions under which Parse refuses them. A record is a 17-byte header, a kind byte, a
 * four-byte object id, the length and content, and an end byte of 0x0B. Expected bytes are given
 * as hex, so writer and reader are checked against fixed data as well as against each other.
 */
#include "game/foundation/SerializationRecord.h"
#include "game/foundation/VxUtilities.h"

#include "tests/game/foundation/FoundationFixture.h"

#include <gtest/gtest.h>

namespace {

using foundation_test::Bytes;
using foundation_test::FromHex;
using game::SerializationRecord;
using game::VxUtilities;

// Kind 06 is a string with a varint length. Kind 0f is a byte array with a four-byte little-endian
// count, here 10000000 for 16, followed by the element type 02.
TEST(SerializationRecord, StringAndByteArrayLayouts) {
    EXPECT_EQ(VxUtilities::ObjectToByteArray(std::string_view("abc")),
              FromHex("0001000000ffffffff01000000000000000601000000036162630b"));
    const std::vector<uint8_t> digest = FromHex("bb6cb5c68df4652941caf652a366f2d8");
    EXPECT_EQ(VxUtilities::ObjectToByteArray(std::span<const uint8_t>(digest)),
              FromHex("0001000000ffffffff01000000000000000f010000001000000002bb6cb5c68df4652941caf652a366f2d80b"));
}

TEST(SerializationRecord, StringLengthIsASevenBitVarint) {
    // The length sits after the 17-byte header, the kind byte and the object id.
    const std::pair<size_t, const char*> cases[] = {{0, "00"}, {127, "7f"}, {128, "8001"}, {300, "ac02"}, {16384, "808001"}};
    // Each byte carries seven bits, lowest first, with the top bit set while more follow. For 300
    // the low bits are 44, giving ac, and the remaining 2 gives 02; the record is then 22 + 2 +
    // 300 + 1 = 325 bytes.
    for (const auto& [length, varint] : cases) {
        SCOPED_TRACE(length);
        const std::string text(length, 'x');
        const auto record = SerializationRecord::OfString(text);
        const auto expected = FromHex(varint);
        // The comparison below reads from offset 22 on, so a shorter record has to end the test
        // first.
        ASSERT_GE(record.size(), 22 + expected.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), record.begin() + 22));
        EXPECT_EQ(record.size(), 22 + expected.size() + length + 1);

        const auto read = SerializationRecord::Parse(record);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(std::get<std::string>(read->value), text);
        EXPECT_EQ(read->length, record.size());
    }
}

TEST(SerializationRecord, ReadingStopsAtTheEndByte) {
    auto bytes = SerializationRecord::OfString("héllo");
    const size_t length = bytes.size();
    // The appended bytes start with another end byte, so the end must be found from the stored
    // length and not by searching for the last 0x0B.
    bytes.insert(bytes.end(), {0x0B, 0x42, 0x00});
    const auto read = VxUtilities::ByteArrayToObject(bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(std::get<std::string>(*read), "héllo");
    EXPECT_EQ(SerializationRecord::Parse(bytes)->length, length);

    const std::vector<uint8_t> payload = {1, 2, 3, 0, 255};
    const auto array = VxUtilities::ByteArrayToObject(VxUtilities::ObjectToByteArray(std::span<const uint8_t>(payload)));
    ASSERT_TRUE(array.has_value());
    EXPECT_EQ(std::get<std::vector<uint8_t>>(*array), payload);
}

TEST(SerializationRecord, MalformedRecordsAreRefused) {
    const auto good = SerializationRecord::OfString("abc");
    // Copies the good record and changes one byte. Its 27 bytes have the major version at 9, the
    // kind at 17, the length at 22 and the end byte at 26.
    auto with = [&](size_t at, uint8_t value) {
        auto b = good;
        b[at] = value;
        return b;
    };
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 17)},
        {"cut inside the text", std::vector<uint8_t>(good.begin(), good.end() - 2)},
        {"no end byte", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"wrong end byte", with(good.size() - 1, 0x0C)},
        {"wrong first byte", with(0, 0x01)},
        {"wrong major version", with(9, 2)},
        {"unknown value kind", with(17, 0x07)},
        {"length past the end", with(22, 0x7F)},
        {"six varint groups", FromHex("0001000000ffffffff0100000000000000060100000080808080800061")},
        {"negative array count", FromHex("0001000000ffffffff01000000000000000f01000000ffffffff020b")},
        {"wrong element type", FromHex("0001000000ffffffff01000000000000000f0100000001000000030a0b")},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(SerializationRecord::Parse(bytes).has_value());
    }
}

}  // namespace
