#include "engine/util/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

namespace {

// EVP_Digest only fails when the library cannot allocate its context; there is no sensible
// digest to return then, so it is reported like any other allocation failure.
template <size_t N>
std::array<uint8_t, N> Compute(const EVP_MD* md, const void* data, size_t size) {
    std::array<uint8_t, N> out{};
    unsigned int written = 0;
    if (EVP_Digest(data, size, out.data(), &written, md, nullptr) != 1 || written != N) {
        throw std::runtime_error("digest computation failed");
    }
    return out;
}

}  // namespace

Md5Digest Digest::Md5(std::span<const uint8_t> bytes) {
    return Compute<16>(EVP_md5(), bytes.data(), bytes.size());
}

Md5Digest Digest::Md5(std::string_view bytes) {
    return Compute<16>(EVP_md5(), bytes.data(), bytes.size());
}

Sha256Digest Digest::Sha256(std::span<const uint8_t> bytes) {
    return Compute<32>(EVP_sha256(), bytes.data(), bytes.size());
}

Sha256Digest Digest::Sha256(std::string_view bytes) {
    return Compute<32>(EVP_sha256(), bytes.data(), bytes.size());
}

std::string Digest::ToHex(std::span<const uint8_t> bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

}  // namespace engine
