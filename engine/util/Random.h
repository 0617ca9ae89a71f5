#pragma once
// The game's seeded random generator (PCG32). Every draw of the run and its world goes through
// Random, so a seed replays a run exactly; headless runs print their seed in the summary.
// RandomStream is the same generator as a value, for draws that must not shift the run's
// sequence (what is drawn between runs, whose count depends on stored state).

#include <cstdint>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t CurrentSeed() const { return _seed; }
    uint32_t Next();
    float Value();
    float Range(float min, float max);
    int Range(int min, int max);

private:
    uint64_t _state = 0;
    uint64_t _inc = 0;
    uint64_t _seed = 0;
};

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();

    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform int in [min, max): the upper end is excluded; returns min when max <= min.
    static int Range(int min, int max);
    // Raw 32 random bits.
    static uint32_t Next();
};

}  // namespace engine
