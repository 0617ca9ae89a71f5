#include "game/services/GPlayLeaderboardHelper.h"

#include "engine/util/Log.h"

namespace game {

void GPlayLeaderboardHelper::SubmitLeaderboardData(std::string_view /*leaderboardId*/, int /*value*/,
                                                   std::optional<std::string_view> /*leaderboardName*/) {
    if (!CheckGPlayReady()) {
        engine::Log::Info("GMS api not available...");
        return;
    }
}

}  // namespace game
