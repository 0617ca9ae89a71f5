#pragma once
// The missions the game draws from, and how it draws (resource "Missions"):
//
//   {"ActiveMissionCount": 3,
//    "ResetTime": {"Hours": 4, "Minutes": 0, "Seconds": 0},
//    "Missions": [{"MissionType": 0, "Target": 500, "RewardGold": 100}, ...],
//    "MegaRewards": [{"EConsumableType": 0, "Count": 1}, ...]}
//
// Mission types are numbers 0 to 6, consumables 0 to 2. A text is taken only when the set size
// is at least 1 and the catalogue holds at least that many distinct mission types, the period is
// above 0 seconds, every target is above 0, every reward a whole number of 0 or more coins, and
// there is exactly one final reward count (1 or more) for each consumable. Anything else rejects
// the whole text with a log line saying what is wrong, and the game plays the built-in
// catalogue (Defaults) instead, so an edited file can never leave the player without missions.

#include "game/progression/CustomTime.h"
#include "game/progression/MegaRewardDetails.h"
#include "game/progression/MissionDetails.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct MissionCatalogue {
    static constexpr std::string_view kResourceName = "Missions";

    int ActiveMissionCount = 3;
    CustomTime ResetTime;
    std::vector<MissionDetails> Missions;
    std::vector<MegaRewardDetails> MegaRewards;

    // The catalogue the game was released with.
    static MissionCatalogue Defaults();
    static std::optional<MissionCatalogue> Parse(std::string_view json, std::string* problem = nullptr);
    // The resource's catalogue, or the defaults with a log line saying why.
    static MissionCatalogue Load();
    static MissionCatalogue LoadText(std::string_view json, std::string_view source);
};

}  // namespace game
