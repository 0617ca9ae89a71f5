/*
 * Passes achievement unlocks and step counts on to the platform's games service and logs each
 * request it passes on. Both requests go through the same readiness check first, which also
 * establishes that GamesService::Current() is not null before it is dereferenced. The achievements
 * screen takes another path: a routine that signs in by itself.
 */
#include "game/services/GPlayAchievementHelper.h"

#include "engine/platform/GamesService.h"
#include "engine/util/Log.h"
#include "game/services/GPlayScreenRoutine.h"

namespace game {

bool GPlayAchievementHelper::CheckGPlayReady() const { return IsGPlayReady(); }

void GPlayAchievementHelper::UnlocksAchievement(std::string_view achievementId,
                                                std::optional<std::string_view> achievementName) {
    if (!CheckGPlayReady()) {
        engine::Log::Info("GMS api not available...");
        return;
    }
    engine::GamesService::Current()->UnlockAchievement(achievementId);
    engine::Log::Info("Unlocks Achievement -> {}", achievementName.value_or(achievementId));
}

void GPlayAchievementHelper::IncrementAchievement(std::string_view achievementId, int numSteps,
                                                  std::optional<std::string_view> achievementName) {
    if (!CheckGPlayReady()) {
        engine::Log::Info("GMS api not available...");
        return;
    }
    // Tested after readiness, so a call with 0 steps still logs the unavailable line while the
    // service is not ready.
    if (numSteps <= 0) return;
    engine::GamesService::Current()->IncrementAchievement(achievementId, numSteps);
    engine::Log::Info("Incrementing Achievement -> {}, by: {}", achievementName.value_or(achievementId), numSteps);
}

void GPlayAchievementHelper::ShowDefaultAchievementUI() { StartRoutine(ShowGPlayScreen(GPlayScreen::Achievements)); }

}  // namespace game
