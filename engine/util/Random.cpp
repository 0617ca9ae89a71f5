/*
 * Steps one 64-bit state for every kind of draw, and keeps the one shared stream behind the static
 * `Random` calls. `Value()` and both `Range()` overloads draw through `Next()`, so any call that
 * draws moves the sequence for those after it.
 */
#include "engine/util/Random.h"

namespace engine {

namespace {

// Built on first use with seed 0, which holds until `Random::Seed` replaces it.
RandomStream& Generator() {
    static RandomStream gen;
    return gen;
}

}  // namespace

void RandomStream::Seed(uint64_t seed) {
    _seed = seed;
    _state = 0;
    // The increment must be odd for the state to run through its full period.
    _inc = (seed << 1u) | 1u;
    Next();
    _state += 0x853c49e6748fea9bULL ^ seed;
    Next();
}

uint32_t RandomStream::Next() {
    const uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when `rot` is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomStream::Value() {
    // 24 bits of mantissa over [0, 2^24] so that 1.0 itself can be drawn.
    const uint32_t bits = Next() % ((1u << 24) + 1u);
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps the draw unbiased.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    // For a span of 10 the limit is 4294967290: the six draws from there up are redrawn, leaving
    // each remainder equally many.
    uint32_t r = Next();
    while (r >= limit) r = Next();
    return min + static_cast<int>(r % span);
}

void Random::Seed(uint64_t seed) { Generator().Seed(seed); }

uint64_t Random::CurrentSeed() { return Generator().CurrentSeed(); }

uint32_t Random::Next() { return Generator().Next(); }

float Random::Value() { return Generator().Value(); }

float Random::Range(float min, float max) { return Generator().Range(min, max); }

int Random::Range(int min, int max) { return Generator().Range(min, max); }

}  // namespace engine
