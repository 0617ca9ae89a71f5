#pragma once
// One consumable's count on the store's booster page.

#include "engine/core/Object.h"
#include "game/progression/EConsumables.h"

namespace engine {
class TextLabel;
}

namespace game {

struct ConsumableCountText {
    EConsumables Type = EConsumables::None;
    engine::Ref<engine::TextLabel> Text;
};

}  // namespace game
