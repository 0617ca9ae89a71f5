/*
 * Builds the optional text map that names an advert's placement, and renders such a map for log
 * lines.
 */
#include "game/ads/AdsExtraOptions.h"

#include <nlohmann/json.hpp>

namespace game {

AdsExtraOptions PlacementOptions(std::string_view placementName) {
    StringMap options;
    options.Set(kPlacementNameOption, std::string(placementName));
    return options;
}

std::string OptionsToJson(const AdsExtraOptions& options) {
    if (!options) return "null";
    // ordered_json keeps insertion order, so the log lists keys as the map yields them.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : *options) j[key] = value;
    return j.dump();
}

}  // namespace game
