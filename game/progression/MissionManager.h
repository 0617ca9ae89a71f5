#pragma once
// The owner of the active missions: it draws a set from the catalogue, keeps the record of what
// is completed and claimed, replaces the set on a fixed period that runs on while the game is
// closed, and stores the record under the preference key "MissionProgress". A per-scene manager:
// each game scene has its own, given the catalogue by the scene (MissionCatalogue).
//
// Drawing picks `_activeMissionCount` missions of different types at random (never more than
// the catalogue has distinct types) and a final reward consumable; the set's reset time is one
// period ahead, less the carry of a missed reset: a reset late by d seconds carries d mod P, so
// the schedule keeps its rhythm for up to five missed periods of length P, and a full period
// follows after longer. A record that cannot be read, or whose reset time cannot, is replaced by
// a fresh draw with a log line; such a record is kept under "MissionProgress.rejected" (later ones beside it, see
// RejectedCopies).
//
// It counts nothing itself: the run's progress checker tells it when a mission's goal is reached
// (SetMissionComplete), the skip offer completes one by an advert (MissionSkipped), and the
// missions screen claims the coins and the final reward. A claim is honoured only for a completed,
// unclaimed mission (the final reward only when all are completed, once), and the record is
// stored at once, so nothing can be claimed twice, not even across a crash right after the claim.
// Other changes are stored when the app loses focus and when the scene goes.
//
// The countdown (MissionResetTimer) runs in real time, only while the missions screen or a
// focus change has started it; HideMissionRequest stops it.

#include "engine/routine/Routine.h"
#include "engine/util/Random.h"
#include "game/foundation/GenericSingleton.h"
#include "game/progression/CustomTime.h"
#include "game/progression/MegaRewardDetails.h"
#include "game/progression/MissionCatalogue.h"
#include "game/progression/MissionDetails.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/MissionProgressionData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class MissionManager : public GenericSingleton<MissionManager> {
public:
    static constexpr const char* kPrefsKey = "MissionProgress";
    // Where a stored record that cannot be used is kept before a fresh draw replaces it.
    static std::string RejectedKey() { return std::string(kPrefsKey) + ".rejected"; }
    // A reset missed by this many periods or more starts a full period.
    static constexpr int64_t kMaxCarriedPeriods = 5;

    // Editor values (the scene sets them from the mission catalogue).
    int _activeMissionCount = 3;
    CustomTime _resetTime{4, 0, 0};
    std::vector<MissionDetails> _missionList;
    std::vector<MegaRewardDetails> _megaRewardList;

    void SetCatalogue(const MissionCatalogue& catalogue);

    const MissionProgressionData& Progress() const { return _missionProgress; }
    bool HasProgress() const { return _hasProgress; }

    void FetchMissionProgress();
    void SaveMissionProgress();
    // Replaces the set when its time has come (true then); optionally announces the time left
    // and starts the countdown.
    bool CheckMissionReset(bool updateMissionTimer);
    // Seconds until the next reset; negative when it has passed.
    int64_t GetMissionTimeLeft() const;
    void ResetActiveMissionList(int64_t overDueTime);
    void SelectNewMissionList();
    void SetNextMissionResetTime(int64_t carryOverTime);
    // The carry of a reset missed by `overdue` seconds with period `period`.
    static int64_t ResetCarry(int64_t overdue, int64_t period);
    void HideMissionRequest();

    // The first active mission of the type is completed (a type not active: nothing).
    void SetMissionComplete(EMissionType missionType);
    // Completes an open mission; false for an id out of range or one already completed.
    bool MissionSkipped(int missionID);
    // Pays and stores a completed mission's coins; false (and nothing changes) for an id out of
    // range, an open mission or one already claimed.
    bool ClaimReward(int missionID);
    // Claims the final reward once all are completed; false otherwise, when already claimed, or
    // when the power-up manager cannot pay it (no player record loaded): the claim stays open.
    bool ClaimMegaReward();

    void OnStart() override;
    void OnDisable() override;
    void OnAppFocus(bool focused) override;

private:
    engine::Routine MissionResetTimer(int64_t totalSeconds);
    void AnnounceCompleted(int missionID);

    engine::RandomStream _random;
    bool _isRandomSeeded = false;
    MissionProgressionData _missionProgress;
    bool _hasProgress = false;
    bool _wasMinimized = false;
};

}  // namespace game
