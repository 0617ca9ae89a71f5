#pragma once
// Unlocks and increments the games service's achievements and opens its achievements screen.
// Requests made while the service is not ready (usable, a player signed in) are logged as "GMS
// api not available..." and dropped, not queued.

#include "game/foundation/GenericManager.h"

#include <optional>
#include <string_view>

namespace game {

class GPlayAchievementHelper : public GenericManager<GPlayAchievementHelper> {
public:
    bool CheckGPlayReady() const;

    // `achievementName` names the achievement in the log line; the id does when it is absent.
    void UnlocksAchievement(std::string_view achievementId, std::optional<std::string_view> achievementName = std::nullopt);
    // Nothing for 0 steps or fewer.
    void IncrementAchievement(std::string_view achievementId, int numSteps,
                              std::optional<std::string_view> achievementName = std::nullopt);
    // Signs in first when needed (see GPlayScreenRoutine.h).
    void ShowDefaultAchievementUI();
};

}  // namespace game
