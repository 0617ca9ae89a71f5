#pragma once
// One power-up's place in the run HUD: its icon's node (shown while the power-up runs) and the
// fill that drains from 1 to 0 over its duration.

#include "engine/core/Object.h"
#include "game/progression/EPowerUpType.h"

namespace engine {
class SceneObject;
class UiImage;
}  // namespace engine

namespace game {

struct ActivePowerUpDisplay {
    EPowerUpType PowerUpType = EPowerUpType::None;
    engine::Ref<engine::SceneObject> Transform;
    engine::Ref<engine::UiImage> FillImage;
};

}  // namespace game
