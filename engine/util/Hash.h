#pragma once
// Small hashing helpers for keys built from several values (search states, visited sets): mix a
// value into a running hash, and the bits of a float as a value.

#include <cstdint>
#include <cstring>

namespace engine {

inline uint64_t HashMix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash * 0xff51afd7ed558ccdULL;
}

inline uint64_t FloatBits(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace engine
