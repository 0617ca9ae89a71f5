#include "engine/util/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace engine {

namespace {

// Value of a Base64 digit, or -1.
int DigitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string EncodeRaw(const uint8_t* data, size_t size) {
    std::string out;
    if (size == 0) return out;
    // EVP_EncodeBlock takes an int length; encode in slices that are a multiple of 3 bytes so the
    // pieces join without padding in between.
    constexpr size_t kSlice = (INT_MAX / 4 / 3) * 3;
    out.resize(4 * ((size + 2) / 3));
    size_t written = 0;
    for (size_t offset = 0; offset < size; offset += kSlice) {
        const size_t n = std::min(kSlice, size - offset);
        written += static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                                                       data + offset, static_cast<int>(n)));
    }
    out.resize(written);
    return out;
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) { return EncodeRaw(bytes.data(), bytes.size()); }

std::string Base64::Encode(std::string_view bytes) {
    return EncodeRaw(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::vector<uint8_t>{};
    if (text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;

    size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (DigitValue(text[i]) < 0) return std::nullopt;
    }
    // The bits of the last digit that no output byte uses must be zero: otherwise two different
    // texts would decode to the same bytes, and the text was not written by an encoder.
    const int last = DigitValue(text[text.size() - padding - 1]);
    if (padding == 1 && (last & 0x03) != 0) return std::nullopt;
    if (padding == 2 && (last & 0x0F) != 0) return std::nullopt;

    std::vector<uint8_t> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock decodes the padding as zero bytes; drop them.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace engine
