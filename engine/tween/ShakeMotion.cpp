/*
 * Turns progress through a shake into an offset by blending between neighbouring points of a
 * random chain. Configure fixes the segment count and comes first; OffsetAt then draws points
 * through PointFor, each heading built on the one before.
 */
#include "engine/tween/ShakeMotion.h"

#include "engine/util/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A uniform z with a uniform angle spreads directions evenly over the unit sphere.
Vec3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = Random::Range(0.0f, 2.0f * kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

void ShakeMotion::Configure(const ShakeSettings& settings, float duration) {
    _settings = settings;
    // At least one segment out and one back, however short the shake.
    _segments = std::max(2, static_cast<int>(static_cast<float>(settings.vibrato) * duration));
    _segment = -1;
}

Vec3 ShakeMotion::OffsetAt(float progress) {
    progress = Clamp01(progress);
    const float scaled = progress * static_cast<float>(_segments);
    const int target = std::min(static_cast<int>(scaled), _segments - 1);
    if (_segment < 0 || target < _segment) {
        _segment = 0;
        _from = {};
        _heading = RandomDirection();
        _to = PointFor(0);
    }
    // Draws skipped segments too, so a long frame uses the same random sequence as several short
    // ones.
    while (_segment < target) {
        _from = _to;
        ++_segment;
        _to = PointFor(_segment);
    }
    const float local = std::min(1.0f, scaled - static_cast<float>(_segment));
    const float smooth = local * local * (3 - 2 * local);
    return Lerp(_from, _to, smooth);
}

Vec3 ShakeMotion::PointFor(int segment) {
    if (segment >= _segments - 1) return {};
    if (segment > 0) {
        // Swing back past the centre, strayed by up to `randomness` degrees about a random axis.
        const float stray = Random::Range(-_settings.randomness, _settings.randomness);
        _heading = Quat::AngleAxis(stray, RandomDirection()) * -_heading;
    }
    // With 10 segments, segment 0 keeps its full strength and segment 3 gets 6/9. The minimum of
    // two segments keeps the divisor above zero.
    const float fade = _settings.fadeOut
                           ? static_cast<float>(_segments - 1 - segment) / static_cast<float>(_segments - 1)
                           : 1.0f;
    return Scale(_heading, _settings.strength) * fade;
}

}  // namespace engine
