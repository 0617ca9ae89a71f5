#pragma once
// Base64 in the standard alphabet (A-Z a-z 0-9 + /) with '=' padding, no line breaks.
//
// Decoding is strict: the text must be a whole number of 4-character groups, use only the
// alphabet, carry padding only at its end, and leave the unused bits of the last group zero.
// Anything else (whitespace included) is reported as bad input instead of being skipped, so a
// damaged file is noticed rather than half-read.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);

    // The decoded bytes, or nothing when `text` is not canonical Base64.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
