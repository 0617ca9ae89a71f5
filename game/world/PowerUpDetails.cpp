/*
 * Turns the "PowerUpSpawn" resource into the list of pickup weights. Load fetches the text and
 * hands it to Parse, which takes the list as a whole or rejects it at the first bad entry, so a
 * half-read list never reaches the caller. After a rejection Load logs the problem and returns
 * Defaults instead.
 */
#include "game/world/PowerUpDetails.h"

#include "engine/platform/Resources.h"
#include "engine/util/Log.h"
#include "game/foundation/JsonArrayField.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

std::vector<PowerUpDetails> PowerUpSpawnWeights::Defaults() {
    return {{EPowerUpType::Magnet, 0.3f, {}},
            {EPowerUpType::CoinDouble, 0.3f, {}},
            {EPowerUpType::Shield, 0.2f, {}},
            {EPowerUpType::Scooter, 0.2f, {}}};
}

std::optional<std::vector<PowerUpDetails>> PowerUpSpawnWeights::Parse(std::string_view text, std::string* problem) {
    using nlohmann::json;
    // Stores the reason if the caller asked for one and yields the empty result, so a rejection is
    // a single return statement.
    const auto fail = [&](std::string why) -> std::optional<std::vector<PowerUpDetails>> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    const std::optional<json> list = JsonArrayField(text, "PowerUpDetails", "", problem);
    if (!list) return std::nullopt;
    std::vector<PowerUpDetails> details;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // An entry that is not an object gets end() here, fails both type tests and is rejected
        // before its weight is looked up.
        const auto typeIt = entry.is_object() ? entry.find("PowerUpType") : entry.end();
        std::optional<EPowerUpType> type;
        if (typeIt != entry.end() && typeIt->is_string()) type = ParsePowerUpType(typeIt->get<std::string>());
        if (typeIt != entry.end() && typeIt->is_number_integer()) {
            const int n = typeIt->get<int>();
            // A number is taken only from 0 up to, but not including, None, which therefore has to
            // stay behind the real power-ups in the enum.
            if (n >= 0 && n < static_cast<int>(EPowerUpType::None)) type = static_cast<EPowerUpType>(n);
        }
        if (!type || *type == EPowerUpType::None) {
            return fail(fmt::format("PowerUpDetails[{}]: no power-up \"PowerUpType\"", i));
        }
        // The weight becomes a count of draw-list entries: checked while it is still a double.
        const auto weight = entry.find("SpawnProbability");
        // A missing or non-numeric weight becomes -1, which the range test below rejects along
        // with real negatives; 0 passes and gives no draw-list entries.
        const double value = weight != entry.end() && weight->is_number() ? weight->get<double>() : -1;
        if (!(value >= 0 && value <= kMaxWeight)) {
            return fail(fmt::format("PowerUpDetails[{}] ({}): \"SpawnProbability\" is not a number from 0 to {}", i,
                                    ToString(*type), kMaxWeight));
        }
        details.push_back({*type, static_cast<float>(value), {}});
    }
    return details;
}

std::vector<PowerUpDetails> PowerUpSpawnWeights::Load() {
    const std::optional<std::string> text = engine::Resources::LoadText("PowerUpSpawn");
    // Stands for the case without any text; a reason given by Parse replaces it.
    std::string problem = "the resource is missing";
    if (text) {
        if (auto details = Parse(*text, &problem)) return std::move(*details);
    }
    engine::Log::Error("PowerUpSpawn rejected: {}; using the weights Magnet 0.3, CoinDouble 0.3, Shield 0.2, "
                       "Scooter 0.2",
                       problem);
    return Defaults();
}

}  // namespace game
