#pragma once
// Submits scores to the games service's leaderboard and opens its leaderboard screen. Requests
// made while the service is not ready (usable, a player signed in) are logged as "GMS api not
// available..." and dropped, not queued.

#include "game/foundation/GenericManager.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class GPlayLeaderboardHelper : public GenericManager<GPlayLeaderboardHelper> {
public:
    bool CheckGPlayReady() const;

    // `leaderboardName` names the board in the log line; the id does when it is absent.
    void SubmitLeaderboardData(std::string_view leaderboardId, int value,
                               std::optional<std::string_view> leaderboardName = std::nullopt);
    // Signs in first when needed (see GPlayScreenRoutine.h).
    void ShowDefaultLeaderboardUI();
};

}  // namespace game
