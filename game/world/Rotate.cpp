#include "game/world/Rotate.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

#include <cmath>

namespace game {

void Rotate::OnStart() { angle = Node().EulerAngles(); }

void Rotate::OnUpdate() {
    // Kept within one turn, so hours of spinning lose no precision.
    angle.y = std::fmod(angle.y + kDegreesPerSecond * engine::Time::DeltaTime(), 360.0f);
    Node().SetEulerAngles(angle);
}

}  // namespace game
