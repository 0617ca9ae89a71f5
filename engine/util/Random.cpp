#include "engine/util/Random.h"

namespace engine {

namespace {

struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    uint64_t seed = 0;

    uint32_t Next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32& Generator() {
    static Pcg32 gen;
    return gen;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Pcg32& g = Generator();
    g.seed = seed;
    g.state = 0;
    g.inc = (seed << 1u) | 1u;
    g.Next();
    g.state += 0x853c49e6748fea9bULL ^ seed;
    g.Next();
}

uint64_t Random::CurrentSeed() { return Generator().seed; }

uint32_t Random::Next() { return Generator().Next(); }

float Random::Value() {
    // 24 bits of mantissa over [0, 2^24] so that 1.0 itself can be drawn.
    const uint32_t bits = Next() % ((1u << 24) + 1u);
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps the draw unbiased.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    uint32_t r = Next();
    while (r >= limit) r = Next();
    return min + static_cast<int>(r % span);
}

}  // namespace engine
