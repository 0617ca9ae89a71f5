#pragma once
// The object-serialization record that stored files and file ids are built from: one string or
// one byte array, framed exactly as the platform's binary object format frames a single value.
// All integers are little-endian.
//
//   header      0x00, int32 1 (root id), int32 -1 (header id), int32 1 (major), int32 0 (minor)
//   string      0x06, int32 1 (object id), byte length as a 7-bit varint, the UTF-8 bytes
//   byte array  0x0F, int32 1 (object id), int32 count, 0x02 (element type), the bytes
//   end         0x0B
//
// A record is header + value + end. Reading stops after the end byte, so a record may be
// followed by other bytes (an Unreadable save file can carry the tail of an earlier, longer one).
// Only what this layout describes is read: other record kinds are refused, not guessed at.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

using RecordValue = std::variant<std::string, std::vector<uint8_t>>;

class SerializationRecord {
public:
    static std::vector<uint8_t> OfString(std::string_view text);
    static std::vector<uint8_t> OfBytes(std::span<const uint8_t> bytes);

    struct Read {
        RecordValue value;
        size_t length = 0;  // bytes taken by the record, end byte included
    };
    // The record at the start of `bytes`, or nothing when they do not start with a whole,
    // well-formed record.
    static std::optional<Read> Parse(std::span<const uint8_t> bytes);
};

}  // namespace game
