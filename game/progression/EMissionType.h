#pragma once
// What a mission counts within one run. The stored mission record and the mission catalogue
// write the numbers, so they are fixed.

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class EMissionType {
    Distance = 0,
    Jump = 1,
    Slide = 2,
    Stumble = 3,
    CollectCoins = 4,
    CollectPowerUps = 5,
    UseConsumables = 6,
};

inline constexpr std::array<EMissionType, 7> kAllMissionTypes = {
    EMissionType::Distance,     EMissionType::Jump,           EMissionType::Slide,          EMissionType::Stumble,
    EMissionType::CollectCoins, EMissionType::CollectPowerUps, EMissionType::UseConsumables};

// The value's name ("CollectCoins"); empty outside the list.
std::string_view ToString(EMissionType type);
// The value of a number 0 to 6; nothing for any other.
std::optional<EMissionType> MissionTypeFromNumber(long long number);

}  // namespace game
