#pragma once
// The extra options a caller passes through the ads manager to an ad system unchanged: absent, or
// a map of text keys to values. The only key the game uses is "PlacementName", the placement
// configured with the ad network ("Retry", "MainMenu"), a text; so the values are texts here.

#include "game/foundation/OrderedMap.h"

#include <optional>
#include <string>

namespace game {

using AdsExtraOptions = std::optional<StringMap>;

inline constexpr const char* kPlacementNameOption = "PlacementName";

// Options holding only a placement name.
AdsExtraOptions PlacementOptions(std::string_view placementName);
// The options as JSON for log lines: "null" when absent, else an object of texts.
std::string OptionsToJson(const AdsExtraOptions& options);

}  // namespace game
