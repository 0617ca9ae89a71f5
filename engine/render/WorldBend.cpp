#include "engine/render/WorldBend.h"

#include <cmath>

namespace engine {

float WorldBend::Spread(Vec3 center, float radius) const {
    if (!IsActive()) return 0;
    // |(dz + t)^2 - dz^2| for |t| <= r is at most 2 |dz| r + r^2.
    const float dz = std::fabs(center.z - pivot.z);
    const float size = std::sqrt(horizontalSize * horizontalSize + verticalSize * verticalSize);
    return size * kScale * (2.0f * dz * radius + radius * radius);
}

}  // namespace engine
