/*
 * Keeps the current set of missions, replaces it when its reset time passes, and handles
 * completion, skipping and claims. OnStart and a return to focus go through FetchMissionProgress,
 * which takes the stored record or draws afresh; CheckMissionReset then replaces a stored set that
 * is due. SetCatalogue fills the lists a draw reads, so it has to come before OnStart for the
 * first draw to use them. Progress is stored on disable, on focus loss and on claims; completions
 * and skips wait for one of these.
 */
#include "game/progression/MissionManager.h"

#include "engine/platform/Prefs.h"
#include "engine/time/WallClock.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/RejectedCopies.h"
#include "game/foundation/RunHost.h"
#include "game/progression/PowerUpManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace game {

namespace {

// A random index picks from this array, so changing its order changes which reward a given seed
// draws.
constexpr std::array<EConsumables, 3> kFinalRewardTypes = {EConsumables::HeadStart, EConsumables::ExtraLife,
                                                           EConsumables::ScoreDouble};

// The one place a claim pays its coins: the run manager adds them to the player record and
// stores it.
void PayRewardCoins(int64_t coins) { RunHost::Instance().RewardCoinsEarned(coins); }

// A stored record that cannot be used is kept under a key of its own before the fresh draw is
// stored over it; earlier kept records stay (see RejectedCopies).
void KeepRejectedProgress(const std::string& text, std::string_view why) {
    const auto slot = KeepRejectedPreference(MissionManager::kPrefsKey, text);
    if (!slot) {
        engine::Log::Error("MissionProgress {}; drawing a new set of missions ({} earlier rejected records are kept, no more)",
                           why, kMaxRejectedCopies);
        return;
    }
    engine::Log::Error("MissionProgress {}; kept under {}, drawing a new set of missions", why, slot->name);
}

}  // namespace

// The set in play is left alone; the new lists and period count from the next draw.
void MissionManager::SetCatalogue(const MissionCatalogue& catalogue) {
    _activeMissionCount = catalogue.ActiveMissionCount;
    _resetTime = catalogue.ResetTime;
    _missionList = catalogue.Missions;
    _megaRewardList = catalogue.MegaRewards;
}

void MissionManager::OnStart() { FetchMissionProgress(); }

void MissionManager::OnDisable() {
    StopAllRoutines();
    SaveMissionProgress();
}

void MissionManager::OnAppFocus(bool focused) {
    if (!focused) {
        StopAllRoutines();
        SaveMissionProgress();
        _wasMinimized = true;
        return;
    }
    // Gaining focus without having lost it first does nothing, so the record is not fetched again.
    if (!_wasMinimized) return;
    // The flag is cleared only after the fetch, which passes it to CheckMissionReset to restart
    // the countdown stopped on focus loss.
    FetchMissionProgress();
    _wasMinimized = false;
}

void MissionManager::FetchMissionProgress() {
    const std::string text = engine::Prefs::GetString(kPrefsKey);
    if (text.empty()) {
        ResetActiveMissionList(0);
        return;
    }
    MissionProgressionData stored;
    if (!FromJsonText(text, stored)) {
        KeepRejectedProgress(text, "unreadable");
        ResetActiveMissionList(0);
        return;
    }
    // Checked here because GetMissionTimeLeft treats an unreadable time as due, which would
    // replace the record without keeping a copy.
    if (!ParseResetTime(stored.NextResetTime)) {
        KeepRejectedProgress(text, fmt::format("next reset time \"{}\" unreadable", stored.NextResetTime));
        ResetActiveMissionList(0);
        return;
    }
    _missionProgress = std::move(stored);
    _hasProgress = true;
    // A reset has already raised OnUpdateMissions, so returning here avoids announcing twice.
    if (CheckMissionReset(_wasMinimized)) return;
    SafeInvoke(MissionEvents::OnUpdateMissions, _missionProgress);
}

void MissionManager::SaveMissionProgress() {
    // Without this test, a disable before anything was loaded or drawn would store an empty record
    // over the real one.
    if (!_hasProgress) return;
    engine::Prefs::SetString(kPrefsKey, ToJsonText(_missionProgress));
}

// Seconds to take off the next period so that resets keep their rhythm. With a period of 14400 and
// a reset 5000 late, below the cap, the carry is 5000 and the next reset comes in 9400 seconds. At
// or past the cap the rhythm restarts from now. The test for a period of 0 also guards the
// remainder below.
int64_t MissionManager::ResetCarry(int64_t overdue, int64_t period) {
    if (period <= 0 || overdue >= kMaxCarriedPeriods * period) return 0;
    // A reset missed by a whole number of periods lands on the rhythm: a full period follows.
    return overdue % period;
}

bool MissionManager::CheckMissionReset(bool updateMissionTimer) {
    int64_t left = GetMissionTimeLeft();
    const bool reset = left <= 0;
    if (reset) {
        // `left` is zero or negative here, so its negation is how late the reset is. The draw
        // writes a new reset time, hence the second reading.
        ResetActiveMissionList(ResetCarry(-left, _resetTime.TotalSeconds()));
        left = GetMissionTimeLeft();
    }
    if (updateMissionTimer) {
        SafeInvoke(MissionEvents::OnUpdateResetTimer, left);
        // The old countdown must end first, or two would announce seconds side by side.
        StopAllRoutines();
        StartRoutine(MissionResetTimer(left));
    }
    return reset;
}

int64_t MissionManager::GetMissionTimeLeft() const {
    // An unreadable time (never written by this manager) counts as due.
    const std::optional<int64_t> next = ParseResetTime(_missionProgress.NextResetTime);
    if (!next) return 0;
    return *next - engine::WallClock::NowUnixSeconds();
}

// The order matters: the draw clears the whole record, reset time included, so the time is set
// after it, and listeners are told once both are in place.
void MissionManager::ResetActiveMissionList(int64_t overDueTime) {
    SelectNewMissionList();
    SetNextMissionResetTime(overDueTime);
    SafeInvoke(MissionEvents::OnUpdateMissions, _missionProgress);
}

void MissionManager::SelectNewMissionList() {
    // Its own sequence, seeded from the session's seed: a draw (which happens only when stored
    // state says so) never shifts the run's seeded sequence, and a seed replays its draws too.
    if (!_isRandomSeeded) {
        // Seeded once per manager, so later draws continue the sequence instead of repeating the
        // first.
        _random.Seed(engine::Random::CurrentSeed() ^ 0x6d697373696f6e73ULL);
        _isRandomSeeded = true;
    }
    _missionProgress = {};
    _hasProgress = true;
    // A copy, because picking removes entries and the catalogue's list must stay whole for the
    // next draw.
    std::vector<MissionDetails> pool = _missionList;
    for (int i = 0; i < _activeMissionCount && !pool.empty(); ++i) {
        const int index = _random.Range(0, static_cast<int>(pool.size()));
        const MissionDetails mission = pool[static_cast<size_t>(index)];
        // The three lists grow together: a mission's id is its index in each of them.
        _missionProgress.CurrentActiveMissionList.push_back(mission);
        _missionProgress.MissionCompletionCheckList.push_back(false);
        _missionProgress.RewardClaimedCheckList.push_back(false);
        // Drops every mission of the picked type, so a type appears at most once in a set.
        // SetMissionComplete looks missions up by type and relies on this.
        std::erase_if(pool, [&](const MissionDetails& m) { return m.MissionType == mission.MissionType; });
    }
    if (static_cast<int>(_missionProgress.CurrentActiveMissionList.size()) < _activeMissionCount) {
        engine::Log::Warning("MissionManager: the catalogue has {} distinct mission types for a set of {}",
                             _missionProgress.CurrentActiveMissionList.size(), _activeMissionCount);
    }
    const EConsumables type =
        kFinalRewardTypes[static_cast<size_t>(_random.Range(0, static_cast<int>(kFinalRewardTypes.size())))];
    _missionProgress.FinalRewardType = type;
    const auto reward = std::ranges::find(_megaRewardList, type, &MegaRewardDetails::EConsumableType);
    _missionProgress.FinalRewardCount = reward != _megaRewardList.end() ? reward->Count : 0;
}

void MissionManager::SetNextMissionResetTime(int64_t carryOverTime) {
    const int64_t next = engine::WallClock::NowUnixSeconds() + _resetTime.TotalSeconds() - carryOverTime;
    _missionProgress.NextResetTime = ResetTimeText(next);
}

// Counts down by its own waits and reads the clock again only after a draw. It never ends by
// itself; StopAllRoutines ends it.
engine::Routine MissionManager::MissionResetTimer(int64_t totalSeconds) {
    for (;;) {
        if (totalSeconds <= 0) {
            ResetActiveMissionList(0);
            // This wait also makes the loop yield on each pass, even if the new time left is again
            // zero or less.
            co_await engine::WaitForRealSeconds(1);
            totalSeconds = GetMissionTimeLeft();
            SafeInvoke(MissionEvents::OnUpdateResetTimer, totalSeconds);
            continue;
        }
        co_await engine::WaitForRealSeconds(1);
        --totalSeconds;
        SafeInvoke(MissionEvents::OnUpdateResetTimer, totalSeconds);
    }
}

// Ends only the countdown; CheckMissionReset starts another when asked to update the timer.
void MissionManager::HideMissionRequest() { StopAllRoutines(); }

void MissionManager::AnnounceCompleted(int missionID) {
    SafeInvoke(MissionEvents::OnMissionCompleted, missionID, _missionProgress.CompletedCount());
}

// A type outside the set, or one already completed, is ignored without a log line, so repeated
// calls announce a completion once.
void MissionManager::SetMissionComplete(EMissionType missionType) {
    const auto& missions = _missionProgress.CurrentActiveMissionList;
    const auto it = std::ranges::find(missions, missionType, &MissionDetails::MissionType);
    if (it == missions.end()) return;
    const int id = static_cast<int>(it - missions.begin());
    if (_missionProgress.MissionCompletionCheckList[static_cast<size_t>(id)]) return;
    _missionProgress.MissionCompletionCheckList[static_cast<size_t>(id)] = true;
    AnnounceCompleted(id);
}

bool MissionManager::MissionSkipped(int missionID) {
    // The id is tested first, so the list is never indexed out of range.
    if (!_missionProgress.IsValidId(missionID) || _missionProgress.MissionCompletionCheckList[static_cast<size_t>(missionID)]) {
        engine::Log::Warning("MissionManager: mission {} cannot be skipped", missionID);
        return false;
    }
    _missionProgress.MissionCompletionCheckList[static_cast<size_t>(missionID)] = true;
    AnnounceCompleted(missionID);
    return true;
}

bool MissionManager::ClaimReward(int missionID) {
    // A negative id becomes a huge index here, but it is not used until IsValidId has passed.
    const auto id = static_cast<size_t>(missionID);
    if (!_missionProgress.IsValidId(missionID) || !_missionProgress.MissionCompletionCheckList[id] ||
        _missionProgress.RewardClaimedCheckList[id]) {
        engine::Log::Warning("MissionManager: the reward of mission {} cannot be claimed", missionID);
        return false;
    }
    // Marked and stored before the coins are paid, so a second claim arriving during the payment
    // or the announcement is refused.
    _missionProgress.RewardClaimedCheckList[id] = true;
    SaveMissionProgress();
    PayRewardCoins(_missionProgress.CurrentActiveMissionList[id].RewardGold);
    SafeInvoke(MissionEvents::OnRewardClaimed, missionID);
    return true;
}

bool MissionManager::ClaimMegaReward() {
    // An empty set is refused outright, whatever AreAllCompleted says of it.
    if (_missionProgress.CurrentActiveMissionList.empty() || !_missionProgress.AreAllCompleted() ||
        _missionProgress.IsFinalRewardClaimed) {
        engine::Log::Warning("MissionManager: the final reward cannot be claimed");
        return false;
    }
    // The power-up manager pays it into the player record; without one to pay it, the claim is
    // refused and stays open, rather than marked claimed with nothing paid.
    if (!PowerUpManager::Instance().CanPayFinalReward()) {
        engine::Log::Error("MissionManager: the final reward cannot be paid: the player record is not loaded");
        return false;
    }
    // Nothing is paid in this method: the event carries the consumable and count to its listeners.
    // The claim is marked first, so a listener that claims again is refused.
    _missionProgress.IsFinalRewardClaimed = true;
    SaveMissionProgress();
    SafeInvoke(MissionEvents::OnFinalRewardClaimed, _missionProgress.FinalRewardType, _missionProgress.FinalRewardCount);
    return true;
}

}  // namespace game
