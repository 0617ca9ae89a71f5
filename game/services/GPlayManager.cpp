#include "game/services/GPlayManager.h"

#include "game/services/GPlayLeaderboardHelper.h"

namespace game {

void GPlayManager::PostScoreToLeaderboard(int score) {
    GPlayLeaderboardHelper::Instance().SubmitLeaderboardData(_leaderboardID, score);
}

void GPlayManager::CheckAchievementComplete(std::string_view /*achievementName*/, int /*addedValue*/) {
    // No progression list is loaded before the first sign-in, and this build has none.
}

}  // namespace game
