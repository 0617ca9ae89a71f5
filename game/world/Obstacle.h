#pragma once
// A pattern obstacle: the component on the root of every obstacle template. It says what kind of
// obstacle it is and where it may not stand; its colliders (on the obstacle layer, trigger volumes
// for what a slide passes under) are the template's. Instances are pooled by ObstacleGenerator:
// an inactive instance is free.

#include "engine/core/Component.h"
#include "engine/core/ObjectMemory.h"
#include "game/world/EObstacleTypes.h"
#include "game/world/EPlatformTypes.h"

#include <vector>

namespace game {

class Obstacle : public engine::Component {
public:
    // The obstacle's lists live in the object memory, as the obstacle does: every game scene load
    // builds the pools' obstacles again, and they take the blocks the last ones left.
    template <typename T>
    using List = std::vector<T, engine::ObjectAllocator<T>>;

    // --- Template values ---------------------------------------------------------------------
    EObstacleTypes _eType = EObstacleTypes::Jump1x1;
    // Segment types this obstacle must not stand on.
    List<EPlatformTypes> _avoidPlatformTypes;
    // Lanes it must not stand on, numbered from 1 (1 left, 2 middle, 3 right).
    List<int> _lanesToAvoid;

    EObstacleTypes EType() const { return _eType; }
    bool IsFree() const;

    // False on an avoided segment type or lane (`lane` counts from 0).
    bool CanSpawnAt(EPlatformTypes platformType, int lane) const;
    void Enable(bool isEnable);
};

}  // namespace game
