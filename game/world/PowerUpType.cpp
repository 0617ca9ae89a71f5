/*
 * Turns a pickup about its own up axis, 3.6 degrees in a frame of 0.02 s, starting unrotated each
 * time it is enabled.
 */
#include "game/world/PowerUpType.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

void PowerUpType::OnEnable() { Node().SetLocalRotation(engine::Quat::Identity()); }

void PowerUpType::OnUpdate() {
    const float degrees = kTurnDegreesPerSecond * engine::Time::DeltaTime();
    Node().SetLocalRotation(Node().LocalRotation() * engine::Quat::AngleAxis(degrees, engine::Vec3::Up()));
}

}  // namespace game
