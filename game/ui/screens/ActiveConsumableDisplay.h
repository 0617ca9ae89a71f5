#pragma once
// One consumable's place in the run HUD: its icon's node, shown from the choice until the
// consumable takes effect. (FillImage is part of the record; the HUD does not drain it.)

#include "engine/core/Object.h"
#include "game/progression/EConsumables.h"

namespace engine {
class SceneObject;
class UiImage;
}  // namespace engine

namespace game {

struct ActiveConsumableDisplay {
    EConsumables ConsumableType = EConsumables::None;
    engine::Ref<engine::SceneObject> Transform;
    engine::Ref<engine::UiImage> FillImage;
};

}  // namespace game
