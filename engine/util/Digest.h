#pragma once
// MD5 and SHA-256 digests of byte strings, computed by OpenSSL's EVP interface.
//
// MD5 is kept only where a stored format demands it (the save file's integrity record); it is no
// protection against anyone who means harm, just a check that a file was not changed by hand or
// cut short. Use SHA-256 for anything new. The functions are one-shot: the whole input is in
// memory, which is all the save file and the cache names ever need.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

using Md5Digest = std::array<uint8_t, 16>;
using Sha256Digest = std::array<uint8_t, 32>;

class Digest {
public:
    static Md5Digest Md5(std::span<const uint8_t> bytes);
    static Md5Digest Md5(std::string_view bytes);
    static Sha256Digest Sha256(std::span<const uint8_t> bytes);
    static Sha256Digest Sha256(std::string_view bytes);

    // Two hexadecimal digits per byte, in order; lower case unless asked otherwise.
    static std::string ToHex(std::span<const uint8_t> bytes, bool upperCase = false);
};

}  // namespace engine
