#pragma once
// Submits scores to the games service's leaderboard once the service is ready (its API is
// available and a player is signed in). Requests made while it is not ready are logged as
// "GMS api not available..." and dropped, not queued. This build binds no games service yet,
// so the service is never ready.

#include "game/foundation/GenericManager.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class GPlayLeaderboardHelper : public GenericManager<GPlayLeaderboardHelper> {
public:
    bool CheckGPlayReady() const { return false; }

    // `leaderboardName` names the board in the log line; the id does when it is absent.
    void SubmitLeaderboardData(std::string_view leaderboardId, int value,
                               std::optional<std::string_view> leaderboardName = std::nullopt);
};

}  // namespace game
