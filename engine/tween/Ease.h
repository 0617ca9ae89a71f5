#pragma once
// Easing curves: how a tween's progress (0..1 of its duration) maps to progress of its value.
//
// Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between. A custom curve is a
// plain function pointer, so choosing one costs nothing to store and never allocates. Sequences
// have no ease of their own: they time their children as they are.

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The number of curves above, for tables that cover them all.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The ease a tween gets unless it asks for another: quick start, gentle arrival.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// A caller-supplied curve; it should map 0 to 0 and 1 to 1 like the built-in ones.
using EaseCurve = float (*)(float);

// The eased progress for linear progress `t` (clamped to 0..1).
float ApplyEase(Ease ease, float t);

// The curve's name as written above ("InOutSine"), for logs and tests.
const char* EaseName(Ease ease);

}  // namespace engine
