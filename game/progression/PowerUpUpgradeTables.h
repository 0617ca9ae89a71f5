#pragma once
// Reads the power-up upgrade tables, the data behind every power-up's duration and upgrade price
// (resource "PowerUpUpgrades"):
//
//   {"PowerUpDetails": [
//     {"EPowerUpType": "Magnet", "PowerupUprades": [{"Value": 10, "Cost": 0}, {"Value": 12.5, "Cost": 250}, ...]},
//     ...]}
//
// A text is taken only when it is valid JSON and holds exactly one table for each of the four
// power-ups (the type by name, or by number 0 to 3), every table has the same number of levels
// (at least one), every duration is a number above 0 and at most kMaxDuration seconds, and every
// cost a whole number of 0 or more. Anything else rejects the whole text with a sentence saying what is wrong and where, and
// the game plays the built-in tables (Defaults) instead, so an edited file can never leave a
// power-up without a duration or make an upgrade pay coins out. Tables come out in file order.

#include "game/progression/PowerUpUpgradeDetails.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PowerUpUpgradeTables {
public:
    // The resource's name.
    static constexpr std::string_view kResourceName = "PowerUpUpgrades";
    // The longest duration a level may have, in seconds: an hour, far beyond any run's use, and
    // a value a float timer counts down exactly enough.
    static constexpr double kMaxDuration = 3600;

    // The tables the game was released with: six levels for every power-up.
    static std::vector<PowerUpUpgradeDetails> Defaults();
    // The tables of `json`, or nothing with `problem` saying what is wrong and where.
    static std::optional<std::vector<PowerUpUpgradeDetails>> Parse(std::string_view json, std::string* problem = nullptr);
    // The tables of the resource; when it is missing or rejected, a log line says why and the
    // defaults are used.
    static std::vector<PowerUpUpgradeDetails> Load();
    // The same for a given text; `source` names it in the log line.
    static std::vector<PowerUpUpgradeDetails> LoadText(std::string_view json, std::string_view source);
};

}  // namespace game
