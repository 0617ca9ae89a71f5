#pragma once
// Spins an object about the vertical axis at 100 degrees per second of game time (pickups,
// signs), starting from the rotation it had when it started. Only the y angle moves.

#include "engine/core/Component.h"
#include "engine/util/Math.h"

namespace game {

class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    // The current rotation angles, degrees.
    engine::Vec3 angle{};

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
