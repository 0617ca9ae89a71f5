#pragma once
// One of nine places in a box: where a label's text sits and where a layout group puts its
// children when they do not fill it.

namespace engine {

enum class BoxAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(BoxAlignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 bottom, 0.5 middle, 1 top (canvas y grows upwards).
constexpr float VerticalFraction(BoxAlignment a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
