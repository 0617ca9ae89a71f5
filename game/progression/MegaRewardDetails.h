#pragma once
// How many of one consumable the missions' final reward gives when that consumable is drawn.

#include "game/progression/EConsumables.h"

#include <cstdint>

namespace game {

struct MegaRewardDetails {
    EConsumables EConsumableType = EConsumables::None;
    int32_t Count = 0;
};

}  // namespace game
