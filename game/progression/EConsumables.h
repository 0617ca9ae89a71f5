#pragma once
// The three consumables a player can own and choose before a run, and None. The saved player
// record writes the value names ("ExtraLife", "HeadStart", "ScoreDouble"), so they are fixed.

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class EConsumables { ExtraLife = 0, HeadStart = 1, ScoreDouble = 2, None = 3 };

// The three real consumables, in value order.
inline constexpr std::array<EConsumables, 3> kAllConsumables = {EConsumables::ExtraLife, EConsumables::HeadStart,
                                                                EConsumables::ScoreDouble};

// The value's name ("ExtraLife"); empty for a value outside the list.
std::string_view ToString(EConsumables type);
// The value of a name, None included; nothing for any other text.
std::optional<EConsumables> ParseConsumable(std::string_view name);

}  // namespace game
