#pragma once
// The game's one seeded random generator (PCG32). Every random draw of the game goes through it,
// so a seed replays a run exactly; headless runs print the seed in their summary.

#include <cstdint>

namespace engine {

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
