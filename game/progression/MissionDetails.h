#pragma once
// One mission: what is counted, how much of it within one run, and the coins its claim pays.

#include "game/progression/EMissionType.h"

#include <cstdint>

namespace game {

struct MissionDetails {
    EMissionType MissionType = EMissionType::Distance;
    float Target = 0;
    int32_t RewardGold = 0;

    bool operator==(const MissionDetails&) const = default;
};

}  // namespace game
