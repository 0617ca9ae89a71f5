#pragma once
// The four power-ups a pickup can grant, and None. The numbers are part of the saved player
// record's meaning and of the level content, so they are fixed; the saved record writes the
// value names ("Magnet", "CoinDouble", ...), which are fixed too.

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class EPowerUpType { Magnet = 0, CoinDouble = 1, Shield = 2, Scooter = 3, None = 4 };

// The four real power-ups, in value order.
inline constexpr std::array<EPowerUpType, 4> kAllPowerUpTypes = {EPowerUpType::Magnet, EPowerUpType::CoinDouble,
                                                                 EPowerUpType::Shield, EPowerUpType::Scooter};

// The value's name ("Magnet"); empty for a value outside the list.
std::string_view ToString(EPowerUpType type);
// The value of a name, None included; nothing for any other text.
std::optional<EPowerUpType> ParsePowerUpType(std::string_view name);

}  // namespace game
