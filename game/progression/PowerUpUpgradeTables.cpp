/*
 * Turns the text of the upgrade tables resource into checked tables, or falls back on a built-in
 * set. Load fetches the text and hands it to LoadText, which calls Parse and either passes its
 * result on or logs the problem and returns Defaults. Parse stops at the first broken rule, so a
 * caller gets whole tables or nothing. The functions keep no state between calls, and each call
 * reads its text anew.
 */
#include "game/progression/PowerUpUpgradeTables.h"

#include "engine/platform/Resources.h"
#include "engine/util/Log.h"
#include "game/foundation/JsonArrayField.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <limits>

namespace game {

namespace {

using nlohmann::json;

// Durations grow by 2.5 s a level (2 s for the shield and the scooter, which are worth more a
// second), so every upgrade is felt; at the start speed 10 s is about three segments of track.
// The shortest scooter flight still leaves 4.5 s in the sky before its landing begins. Prices
// roughly double a level: the first upgrade comes within a run or two, the top level (9550 coins
// a power-up in all) stays a goal for many runs.
constexpr int kLevels = 6;
// The costs and each row of durations are indexed by the same level. Raising Magnet from level 1
// to level 2 costs kCosts[2] = 600 coins and lengthens it from 12.5 to 15 s.
constexpr std::array<int, kLevels> kCosts = {0, 250, 600, 1200, 2500, 5000};
struct DefaultTable {
    EPowerUpType type;
    // A row with fewer than kLevels values still compiles, with 0 filling the rest, and Defaults
    // does not run the checks of Parse, so a new level needs its value written in every row.
    std::array<float, kLevels> durations;
};
constexpr std::array<DefaultTable, 4> kDefaultTables = {{
    {EPowerUpType::Magnet, {10, 12.5f, 15, 17.5f, 20, 22.5f}},
    {EPowerUpType::CoinDouble, {10, 12.5f, 15, 17.5f, 20, 22.5f}},
    {EPowerUpType::Shield, {8, 10, 12, 14, 16, 18}},
    {EPowerUpType::Scooter, {8, 10, 12, 14, 16, 18}},
}};

using Tables = std::optional<std::vector<PowerUpUpgradeDetails>>;

// Lets a check in Parse set the message and return in one statement. With a null `problem` the
// text is rejected without a message.
Tables Fail(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

std::optional<EPowerUpType> ReadType(const json& entry) {
    const auto it = entry.find("EPowerUpType");
    if (it == entry.end()) return std::nullopt;
    std::optional<EPowerUpType> type;
    if (it->is_string()) type = ParsePowerUpType(it->get<std::string>());
    // A number written as 1.0 is a float to the JSON library and is refused. The range is checked
    // before the cast, since n can be any 64-bit value; None itself lies outside it.
    if (it->is_number_integer()) {
        const int64_t n = it->get<int64_t>();
        if (n >= 0 && n < static_cast<int64_t>(EPowerUpType::None)) type = static_cast<EPowerUpType>(n);
    }
    if (type == EPowerUpType::None) return std::nullopt;
    return type;
}

}  // namespace

std::vector<PowerUpUpgradeDetails> PowerUpUpgradeTables::Defaults() {
    std::vector<PowerUpUpgradeDetails> tables;
    for (const DefaultTable& t : kDefaultTables) {
        PowerUpUpgradeDetails& table = tables.emplace_back();
        table.EPowerUpType = t.type;
        for (int level = 0; level < kLevels; ++level) {
            table.PowerupUprades.push_back({t.durations[static_cast<size_t>(level)], kCosts[static_cast<size_t>(level)]});
        }
    }
    return tables;
}

std::optional<std::vector<PowerUpUpgradeDetails>> PowerUpUpgradeTables::Parse(std::string_view text, std::string* problem) {
    const std::optional<json> list = JsonArrayField(text, "PowerUpDetails", "upgrade tables", problem);
    if (!list) return std::nullopt;

    std::vector<PowerUpUpgradeDetails> tables;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::optional<EPowerUpType> type = entry.is_object() ? ReadType(entry) : std::nullopt;
        if (!type) {
            return Fail(problem, fmt::format("PowerUpDetails[{}]: no power-up \"EPowerUpType\" (Magnet, CoinDouble, "
                                             "Shield, Scooter or 0 to 3)",
                                             i));
        }
        const std::string_view name = ToString(*type);
        for (const PowerUpUpgradeDetails& earlier : tables) {
            if (earlier.EPowerUpType == *type) {
                return Fail(problem, fmt::format("PowerUpDetails[{}]: a second table for {}", i, name));
            }
        }
        const auto levels = entry.find("PowerupUprades");
        if (levels == entry.end() || !levels->is_array() || levels->empty()) {
            return Fail(problem, fmt::format("PowerUpDetails[{}] ({}): no \"PowerupUprades\" array of levels", i, name));
        }
        // The reference stays valid for the whole pass because `tables` grows only here, once per
        // entry. The duplicate check above has to come first, or the new table could be compared
        // with itself.
        PowerUpUpgradeDetails& table = tables.emplace_back();
        table.EPowerUpType = *type;
        for (size_t level = 0; level < levels->size(); ++level) {
            const json& data = (*levels)[level];
            // An entry that is not an object, or has no numeric "Value", counts as 0 seconds and
            // so fails the range check below, before "Cost" is looked up.
            const auto value = data.is_object() ? data.find("Value") : data.end();
            const double seconds = value != data.end() && value->is_number() ? value->get<double>() : 0;
            if (!(seconds > 0 && seconds <= kMaxDuration)) {
                return Fail(problem, fmt::format("PowerUpDetails[{}] ({}) level {}: \"Value\" is not a duration above 0 "
                                                 "and up to {} seconds",
                                                 i, name, level, kMaxDuration));
            }
            const auto cost = data.find("Cost");
            const bool wholeCost = cost != data.end() && cost->is_number_integer();
            // Read as 64 bits so that a price too large for int is caught before the cast:
            // 3000000000 is refused instead of wrapping. 250.0 is refused too, as it is not an
            // integer in the JSON.
            const int64_t coins = wholeCost ? cost->get<int64_t>() : -1;
            if (!wholeCost || coins < 0 || coins > std::numeric_limits<int>::max()) {
                return Fail(problem, fmt::format("PowerUpDetails[{}] ({}) level {}: \"Cost\" is not a whole number of "
                                                 "coins of 0 or more",
                                                 i, name, level));
            }
            table.PowerupUprades.push_back({static_cast<float>(seconds), static_cast<int>(coins)});
        }
        // The first table sets the number of levels and passes this test against itself; a table
        // of 5 levels after a first one of 6 rejects the text.
        if (table.PowerupUprades.size() != tables.front().PowerupUprades.size()) {
            return Fail(problem, fmt::format("PowerUpDetails[{}] ({}): {} levels where {} has {}; every power-up has the "
                                             "same number of levels",
                                             i, name, table.PowerupUprades.size(), ToString(tables.front().EPowerUpType),
                                             tables.front().PowerupUprades.size()));
        }
    }
    // Duplicates and None were refused above, so finding each type here means there is exactly one
    // table for each.
    for (EPowerUpType type : kAllPowerUpTypes) {
        bool found = false;
        for (const PowerUpUpgradeDetails& table : tables) found = found || table.EPowerUpType == type;
        if (!found) return Fail(problem, fmt::format("there is no table for {}", ToString(type)));
    }
    return tables;
}

std::vector<PowerUpUpgradeDetails> PowerUpUpgradeTables::LoadText(std::string_view text, std::string_view source) {
    std::string problem;
    if (auto tables = Parse(text, &problem)) return std::move(*tables);
    engine::Log::Error("{} rejected ({}): {}; using the built-in upgrade tables", kResourceName, source, problem);
    return Defaults();
}

std::vector<PowerUpUpgradeDetails> PowerUpUpgradeTables::Load() {
    const std::string source = fmt::format("resource \"{}\"", kResourceName);
    const std::optional<std::string> text = engine::Resources::LoadText(kResourceName);
    if (!text) {
        engine::Log::Error("{} rejected ({}): the resource is missing; using the built-in upgrade tables", kResourceName,
                           source);
        return Defaults();
    }
    return LoadText(*text, source);
}

}  // namespace game
