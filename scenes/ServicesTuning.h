#pragma once
// The games service's editor data: the one leaderboard, the achievements the game reports and
// the progress thresholds at which each advances by a step. The same table tells the local games
// service what the achievements are called and how many steps each takes (what a real service's
// console holds), so the two cannot disagree.
//
// Thresholds: distance and coins are summed over runs, so they grow by about a run's worth, then
// a session's, then a week's play; a power-up's use counts once per activation; "Upgrade" counts
// power-ups brought to their top level, of which there are four.

#include "engine/platform/LocalGamesService.h"
#include "game/services/GPlayManager.h"

#include <vector>

namespace scenes {

inline constexpr const char* kLeaderboardId = "leaderboard_best_runs";
inline constexpr const char* kLeaderboardName = "Best runs";

struct AchievementTuning {
    const char* name;   // the game's name
    const char* id;     // the service's id
    const char* title;  // shown on the achievements screen
    std::vector<int> thresholds;  // empty: unlocked at once
};

inline const std::vector<AchievementTuning>& AchievementTable() {
    static const std::vector<AchievementTuning> table = {
        {"Welcome", "achievement_welcome", "Welcome aboard", {}},
        {"Distance", "achievement_distance", "Long-distance runner", {1000, 10000, 50000}},
        {"CollectCoins", "achievement_collect_coins", "Coin collector", {100, 1000, 5000}},
        {"Slide", "achievement_slide", "Low rider", {10, 100, 500}},
        {"UseMagnet", "achievement_use_magnet", "Magnetic", {1, 10, 50}},
        {"UseDoubleCoin", "achievement_use_double_coin", "Double or nothing", {1, 10, 50}},
        {"UseShield", "achievement_use_shield", "Shielded", {1, 10, 50}},
        {"UseScooter", "achievement_use_scooter", "Scooter rider", {1, 10, 50}},
        {"Upgrade", "achievement_upgrade", "Fully charged", {1, 4}},
    };
    return table;
}

// The manager's editor values.
inline void ApplyServicesTuning(game::GPlayManager& manager) {
    manager._leaderboardID = kLeaderboardId;
    manager._achievementIds.clear();
    manager._achievementCompletionDetails.clear();
    for (const AchievementTuning& a : AchievementTable()) {
        manager._achievementIds.push_back({a.name, a.id});
        if (!a.thresholds.empty()) manager._achievementCompletionDetails.push_back({a.name, a.thresholds});
    }
}

inline std::vector<engine::AchievementDefinition> LocalAchievementDefinitions() {
    std::vector<engine::AchievementDefinition> definitions;
    for (const AchievementTuning& a : AchievementTable()) {
        definitions.push_back({a.id, a.title, static_cast<int>(a.thresholds.size())});
    }
    return definitions;
}

}  // namespace scenes
