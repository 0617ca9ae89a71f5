/*
 * Sends a score to the games service under a leaderboard id and starts the routine that opens the
 * leaderboard screen.
 */
#include "game/services/GPlayLeaderboardHelper.h"

#include "engine/platform/GamesService.h"
#include "engine/util/Log.h"
#include "game/services/GPlayScreenRoutine.h"

namespace game {

bool GPlayLeaderboardHelper::CheckGPlayReady() const { return IsGPlayReady(); }

void GPlayLeaderboardHelper::SubmitLeaderboardData(std::string_view leaderboardId, int value,
                                                   std::optional<std::string_view> leaderboardName) {
    if (!CheckGPlayReady()) {
        engine::Log::Info("GMS api not available...");
        return;
    }
    // CheckGPlayReady has just found Current() non-null, so it is dereferenced here without a
    // second test; keep the two together.
    engine::GamesService::Current()->SubmitScore(leaderboardId, value, "");
    engine::Log::Info("Leaderboard Submit -> {}, value: {}", leaderboardName.value_or(leaderboardId), value);
}

void GPlayLeaderboardHelper::ShowDefaultLeaderboardUI() { StartRoutine(ShowGPlayScreen(GPlayScreen::Leaderboards)); }

}  // namespace game
