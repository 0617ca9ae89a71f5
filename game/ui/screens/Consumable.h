#pragma once
// One button of the consumable offer: the consumable it spends and the label with the count owned.

#include "engine/core/Object.h"
#include "game/progression/EConsumables.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

struct Consumable {
    EConsumables EConsumableType = EConsumables::None;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::TextLabel> CountText;
};

}  // namespace game
