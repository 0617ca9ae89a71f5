#pragma once
// The game's side of the games service: posts run scores to the one leaderboard, opens the
// service's screens, and turns reported progress into achievement unlocks and increments
// against the local achievement progression.
//
// The progression is absent until it is loaded at a successful sign-in (each one loads it again
// from the preference "AchieveProgress", or builds a fresh list: "Welcome", then one entry per
// completion-details entry); until then reported progress changes nothing. It is saved when the
// app is paused and when it quits, and never while it is absent, so a pause before any sign-in
// keeps what an earlier launch stored. A stored list that does not read is logged and replaced
// by a fresh one.
//
// Each achievement has thresholds (`CompletionValues`); `IncrementLevel` is the next one to
// reach. When the accumulated `Value` reaches it, one step is sent to the service and the level
// moves on to the next threshold, as often as the value allows.

#include "game/foundation/GenericManager.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct AchievementIDs {
    std::string Name;  // the game's name
    std::string ID;    // the service's id
};

struct AchievementCompletionDetails {
    std::string Name;
    std::vector<int> CompletionValues;
};

struct AchievementData {
    int Value = 0;
    int IncrementLevel = 0;
    std::string Name;

    bool operator==(const AchievementData&) const = default;
};

class GPlayManager : public GenericManager<GPlayManager> {
public:
    static constexpr const char* kProgressKey = "AchieveProgress";

    // Editor values.
    std::string _leaderboardID;
    std::vector<AchievementIDs> _achievementIds;
    std::vector<AchievementCompletionDetails> _achievementCompletionDetails;

    void PostScoreToLeaderboard(int score);
    void ShowLeaderboard();
    void ShowAchievements();
    // Unlocks the named achievement while its progress is still 0; nothing before a sign-in.
    void UnlockAchievement(std::string_view achievementName);
    // Adds `addedValue` to the named achievement's progress; nothing while no progression is
    // loaded.
    void CheckAchievementComplete(std::string_view achievementName, int addedValue);
    // The service id of the name; empty when none is mapped.
    const std::string& GetAchievementID(std::string_view name) const;

    void LoadAchievementProgression();
    void SaveAchievementProgression();
    const std::optional<std::vector<AchievementData>>& Progression() const { return _achievementProgression; }

    // The progression as stored: [{"Value":0,"IncrementLevel":0,"Name":"Welcome"}, ...].
    static std::string ProgressionToJson(const std::vector<AchievementData>& progression);
    static std::optional<std::vector<AchievementData>> ProgressionFromJson(std::string_view text);

    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

private:
    std::vector<AchievementData> FreshProgression() const;

    std::optional<std::vector<AchievementData>> _achievementProgression;
};

}  // namespace game
