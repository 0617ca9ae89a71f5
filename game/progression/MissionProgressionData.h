#pragma once
// The stored state of the active missions: when the set is next replaced, the final reward, the
// missions in draw order (a mission's position is its id) and, per id, whether it is completed
// and whether its coins were claimed; and whether the final reward was claimed.
//
// Stored as JSON text under the preference key "MissionProgress", the fields as keys in the
// order below, enumerations as numbers, flags as true/false:
//   {"NextResetTime": "1767225600", "FinalRewardType": 1, "FinalRewardCount": 2,
//    "CurrentActiveMissionList": [{"MissionType": 1, "Target": 20.0, "RewardGold": 50}, ...],
//    "MissionCompletionCheckList": [true, false], "RewardClaimedCheckList": [false, false],
//    "IsFinalRewardClaimed": false}
//
// NextResetTime is the moment of the next reset in whole seconds since the Unix epoch, written
// as decimal text: the same on every device whatever its language or region, so a change of the
// device's settings cannot make it unreadable. A text that is not a record (not JSON, a field
// of the wrong kind, lists of different lengths) is refused whole.

#include "game/progression/EConsumables.h"
#include "game/progression/MissionDetails.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct MissionProgressionData {
    std::string NextResetTime;
    EConsumables FinalRewardType = EConsumables::None;
    int32_t FinalRewardCount = 0;
    std::vector<MissionDetails> CurrentActiveMissionList;
    std::vector<bool> MissionCompletionCheckList;
    std::vector<bool> RewardClaimedCheckList;
    bool IsFinalRewardClaimed = false;

    int CompletedCount() const;
    bool AreAllCompleted() const { return CompletedCount() == static_cast<int>(MissionCompletionCheckList.size()); }
    bool IsValidId(int missionID) const {
        return missionID >= 0 && missionID < static_cast<int>(CurrentActiveMissionList.size());
    }

    bool operator==(const MissionProgressionData&) const = default;
};

std::string ToJsonText(const MissionProgressionData& data);
// False when the text is not a record; `out` is then left as it was.
bool FromJsonText(std::string_view text, MissionProgressionData& out);

// The text NextResetTime holds for a moment, and the moment of a text (nothing when it is not a
// whole number of seconds).
std::string ResetTimeText(int64_t unixSeconds);
std::optional<int64_t> ParseResetTime(std::string_view text);

}  // namespace game
