#include "engine/tween/ShakeMotion.h"

#include "engine/util/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = Random::Range(0.0f, 2.0f * kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

void ShakeMotion::Configure(const ShakeSettings& settings, float duration) {
    settings_ = settings;
    // At least one segment out and one back, however short the shake.
    segments_ = std::max(2, static_cast<int>(static_cast<float>(settings.vibrato) * duration));
    segment_ = -1;
}

Vec3 ShakeMotion::OffsetAt(float progress) {
    progress = Clamp01(progress);
    const float scaled = progress * static_cast<float>(segments_);
    const int target = std::min(static_cast<int>(scaled), segments_ - 1);
    if (segment_ < 0 || target < segment_) {
        segment_ = 0;
        from_ = {};
        heading_ = RandomDirection();
        to_ = PointFor(0);
    }
    while (segment_ < target) {
        from_ = to_;
        ++segment_;
        to_ = PointFor(segment_);
    }
    const float local = std::min(1.0f, scaled - static_cast<float>(segment_));
    const float smooth = local * local * (3 - 2 * local);
    return Lerp(from_, to_, smooth);
}

Vec3 ShakeMotion::PointFor(int segment) {
    if (segment >= segments_ - 1) return {};
    if (segment > 0) {
        // Swing back past the centre, strayed by up to `randomness` degrees about a random axis.
        const float stray = Random::Range(-settings_.randomness, settings_.randomness);
        heading_ = Quat::AngleAxis(stray, RandomDirection()) * -heading_;
    }
    const float fade = settings_.fadeOut
                           ? static_cast<float>(segments_ - 1 - segment) / static_cast<float>(segments_ - 1)
                           : 1.0f;
    return Scale(heading_, settings_.strength) * fade;
}

}  // namespace engine
