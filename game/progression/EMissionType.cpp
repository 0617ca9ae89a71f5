/*
 * Names the mission types and turns stored numbers back into them.
 */
#include "game/progression/EMissionType.h"

namespace game {

std::string_view ToString(EMissionType type) {
    switch (type) {
        case EMissionType::Distance: return "Distance";
        case EMissionType::Jump: return "Jump";
        case EMissionType::Slide: return "Slide";
        case EMissionType::Stumble: return "Stumble";
        case EMissionType::CollectCoins: return "CollectCoins";
        case EMissionType::CollectPowerUps: return "CollectPowerUps";
        case EMissionType::UseConsumables: return "UseConsumables";
    }
    return {};
}

std::optional<EMissionType> MissionTypeFromNumber(long long number) {
    // The array's size serves as the upper bound because the values run from 0 without gaps: 6
    // passes, 7 does not.
    if (number < 0 || number >= static_cast<long long>(kAllMissionTypes.size())) return std::nullopt;
    return static_cast<EMissionType>(number);
}

}  // namespace game
