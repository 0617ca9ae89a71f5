/*
 * Answers whether a pooled obstacle is free, judged by its active state alone, and whether its
 * template's limits allow a given tile.
 */
#include "game/world/Obstacle.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace game {

bool Obstacle::IsFree() const { return !Owner().ActiveSelf(); }

bool Obstacle::CanSpawnAt(EPlatformTypes platformType, int lane) const {
    if (std::find(_avoidPlatformTypes.begin(), _avoidPlatformTypes.end(), platformType) != _avoidPlatformTypes.end()) {
        return false;
    }
    // Lane 0 is looked up as 1.
    return std::find(_lanesToAvoid.begin(), _lanesToAvoid.end(), lane + 1) == _lanesToAvoid.end();
}

void Obstacle::Enable(bool isEnable) { Owner().SetActive(isEnable); }

}  // namespace game
