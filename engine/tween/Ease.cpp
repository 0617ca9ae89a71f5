/*
 * Turns linear tween progress into eased progress. ApplyEase settles both ends first, then picks
 * one formula for the open range between them; the sine, power and bounce families share small
 * local helpers. Most Out curves are the In curve turned about the centre, 1 - f(1 - t), and the
 * InOut forms fit one half-size piece into each half, meeting at 0.5. Nothing here keeps state, so
 * a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include "engine/util/Math.h"

#include <cmath>

namespace engine {

namespace {

// Sets how far the Back curves overshoot: with this value InBack dips to about -0.1 near t = 0.42,
// and OutBack peaks at about 1.1 near t = 0.58.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
// These are angular factors, not lengths of time. InElastic and OutElastic scale t by 10, so one
// sine cycle takes 3 of those units, or 0.3 of the tween; InOutElastic scales by 20 with a cycle
// of 4.5 units, or 0.225.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticPeriodInOut = 2.0f * kPi / 4.5f;

// sin(t·π/2) for t in [0, 1] as its Taylor polynomial to the 11th power (error below 6e-8,
// under a float's resolution near 1). Sine eases run for most UI tweens every frame, and this
// costs a few multiplications where the library call costs a range reduction.
float SinQuarterTurn(float t) {
    // Estrin's scheme: three short chains instead of one long one.
    const float t2 = t * t;
    const float t4 = t2 * t2;
    const float low = 1.570796327e+00f + t2 * -6.459640975e-01f;
    const float mid = 7.969262625e-02f + t2 * -4.681754135e-03f;
    const float high = 1.604411848e-04f + t2 * -3.598843235e-06f;
    return t * (low + t4 * (mid + t4 * high));
}

// Four parabolas of the same steepness, where n is d squared, so each arc meets the next at
// exactly 1. The second arc, for example, is centred on 1.5 / d with its low point at 0.75; at its
// edges, 0.5 / d away, it adds 0.25 and reaches 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Multiplies n - 1 times, so n must be at least 1; a smaller n returns t unchanged.
float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) { return Power(t, n); }
float OutPow(float t, int n) { return 1 - Power(1 - t, n); }
// With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both branches approach 0.5 at the
// middle, so the curve has no jump there.
float InOutPow(float t, int n) {
    if (t < 0.5f) return Power(2 * t, n) * 0.5f;
    return 1 - Power(2 - 2 * t, n) * 0.5f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - SinQuarterTurn(1 - t);  // 1 - cos(t·π/2)
        case Ease::OutSine: return SinQuarterTurn(t);
        case Ease::InOutSine: {                                // (1 - cos(t·π)) / 2 = sin²(t·π/2)
            const float s = SinQuarterTurn(t);
            return s * s;
        }
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // The exponential curves never quite reach their ends on their own; the clamps above
        // and the exact ends here keep 0 -> 0 and 1 -> 1.
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        // Without the early return, t = 1 would give 1 - 2^-10, about 0.999, and the tween would
        // stop just short of its end value.
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) * 0.5f : (2 - std::pow(2.0f, -20 * t + 10)) * 0.5f;
        // The early returns keep t between 0 and 1, so the roots of the circle curves get no
        // negative input; t = 0.6 gives 1 - sqrt(0.64) = 0.2.
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) * 0.5f
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) * 0.5f;
        case Ease::InBack: return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackOvershootInOut;
            if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) * 0.5f;
            const float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) * 0.5f;
        }
        // The offsets 10.75 and 0.75 place the sine a quarter cycle from its zero at the outer
        // end, so InElastic tends to 1 as t nears 1 and OutElastic tends to 0 as t nears 0.
        case Ease::InElastic:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
        case Ease::InOutElastic:
            if (t < 0.5f) return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticPeriodInOut)) * 0.5f;
            return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticPeriodInOut) * 0.5f + 1;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : (1 + OutBounce(2 * t - 1)) * 0.5f;
    }
    // Reached only for a value that is not a named curve, which then behaves as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    // The names are in the order of the enum. The array takes its size from kEaseCount, so a curve
    // added without its name here leaves a null entry at the end, not a compile error.
    static constexpr const char* kNames[kEaseCount] = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack",
        "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce",
    };
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "Unknown";
}

}  // namespace engine
