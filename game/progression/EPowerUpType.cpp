/*
 * Maps power-ups to their names and back, with ToString as the single source of the names.
 */
#include "game/progression/EPowerUpType.h"

namespace game {

std::string_view ToString(EPowerUpType type) {
    switch (type) {
        case EPowerUpType::Magnet: return "Magnet";
        case EPowerUpType::CoinDouble: return "CoinDouble";
        case EPowerUpType::Shield: return "Shield";
        case EPowerUpType::Scooter: return "Scooter";
        case EPowerUpType::None: return "None";
    }
    // Reached only by a number cast to the enum that matches no listed value.
    return {};
}

std::optional<EPowerUpType> ParsePowerUpType(std::string_view name) {
    for (EPowerUpType type : kAllPowerUpTypes) {
        if (ToString(type) == name) return type;
    }
    if (name == ToString(EPowerUpType::None)) return EPowerUpType::None;
    return std::nullopt;
}

}  // namespace game
