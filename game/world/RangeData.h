#pragma once
// A range of two 32-bit floats, as tuning data writes it ({"Min": 1, "Max": 3}), with the two
// draws the game makes from it. Both draw through the game's one random generator.

namespace game {

struct RangeData {
    float Min = 0;
    float Max = 0;

    // Uniform between Min and Max, both ends included.
    float RandomBetweenRangeInFloat() const;
    // The float draw truncated toward zero, so Max itself comes out only when the draw hits it
    // exactly: a range of 1 to 3 yields 1 or 2 (3 only on that exact draw), 3 to 3 always 3.
    int RandomBetweenRangeInInt() const;
};

}  // namespace game
