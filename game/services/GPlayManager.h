#pragma once
// The game's side of the games service: posts run scores to the one leaderboard and turns
// reported progress into achievement increments against the local achievement progression.
//
// The progression is absent until it is loaded at the first successful sign-in; until then
// reported progress changes nothing. This build has no sign-in yet, so no progression is ever
// loaded, and scores go to the leaderboard helper, which drops them while the service is not
// ready.

#include "game/foundation/GenericManager.h"

#include <string>
#include <string_view>

namespace game {

class GPlayManager : public GenericManager<GPlayManager> {
public:
    // Editor value: the service's id of the leaderboard.
    std::string _leaderboardID;

    void PostScoreToLeaderboard(int score);
    // Adds `addedValue` to the named achievement's progress; nothing while no progression is
    // loaded.
    void CheckAchievementComplete(std::string_view achievementName, int addedValue);
};

}  // namespace game
