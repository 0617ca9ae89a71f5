/*
 * Counts what happens in a run towards the active missions and reports a mission once its target
 * is reached. A mission update replaces the whole state: old subscriptions go, and each unfinished
 * mission gets a subscription for its type, a progress of 0 and a target. Game and runner events
 * then arrive in small handlers that either store a running total or add one, and both ways end in
 * the same completion check.
 */
#include "game/run/MissionProgressChecker.h"

#include "game/progression/MissionEvents.h"
#include "game/progression/MissionManager.h"
#include "game/progression/MissionProgressionData.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"

namespace game {

void MissionProgressChecker::OnEnable() {
    MissionEvents::OnUpdateMissions.Subscribe(this, &MissionProgressChecker::SetMissions);
}

void MissionProgressChecker::OnDisable() {
    MissionEvents::OnUpdateMissions.Unsubscribe(this, &MissionProgressChecker::SetMissions);
    RemoveMissionCheckListeners();
}

// The two lists are parallel, so the completion list must be at least as long as the mission list.
// State is keyed by type: for two unfinished missions of one type, the later target replaces the
// earlier and they share one subscription.
void MissionProgressChecker::SetMissions(const MissionProgressionData& record) {
    RemoveMissionCheckListeners();
    for (size_t i = 0; i < record.CurrentActiveMissionList.size(); ++i) {
        if (record.MissionCompletionCheckList[i]) continue;
        const MissionDetails& mission = record.CurrentActiveMissionList[i];
        SetEventListeners(mission.MissionType, true);
        _activeMissionProgress.Set(mission.MissionType, 0);
        _activeMissionTarget.Set(mission.MissionType, mission.Target);
    }
}

void MissionProgressChecker::RemoveMissionCheckListeners() {
    // Unsubscribing leaves the map entries in place, so this loop does not change the map it
    // walks; Clear() then drops them together.
    for (const auto& [type, id] : _subscriptions) SetEventListeners(type, false);
    _subscriptions.Clear();
    _activeMissionProgress.Clear();
    _activeMissionTarget.Clear();
}

void MissionProgressChecker::SetEventListeners(EMissionType type, bool subscribe) {
    CharacterEvents& runner = MainCharacterController::CharacterEvent;
    if (!subscribe) {
        const engine::SubscriptionId* id = _subscriptions.Find(type);
        if (!id) return;
        switch (type) {
            case EMissionType::Distance: GameManager::OnUpdateRunDistance.Unsubscribe(*id); break;
            case EMissionType::Jump: runner.OnJump.Unsubscribe(*id); break;
            case EMissionType::Slide: runner.OnSlide.Unsubscribe(*id); break;
            case EMissionType::Stumble: runner.OnStumble.Unsubscribe(*id); break;
            case EMissionType::CollectCoins: GameManager::OnCoinCollected.Unsubscribe(*id); break;
            case EMissionType::CollectPowerUps: runner.OnActivatePowerUp.Unsubscribe(*id); break;
            case EMissionType::UseConsumables: break;
        }
        return;
    }
    // A second subscription would count each event twice, and its id would overwrite the first,
    // which could then no longer be unsubscribed.
    if (_subscriptions.Contains(type)) return;
    engine::SubscriptionId id = 0;
    switch (type) {
        case EMissionType::Distance: id = GameManager::OnUpdateRunDistance.Subscribe(this, &MissionProgressChecker::RunDistance); break;
        case EMissionType::Jump: id = runner.OnJump.Subscribe(this, &MissionProgressChecker::Jump); break;
        case EMissionType::Slide: id = runner.OnSlide.Subscribe(this, &MissionProgressChecker::Slide); break;
        case EMissionType::Stumble: id = runner.OnStumble.Subscribe(this, &MissionProgressChecker::Stumble); break;
        case EMissionType::CollectCoins: id = GameManager::OnCoinCollected.Subscribe(this, &MissionProgressChecker::CoinCollected); break;
        case EMissionType::CollectPowerUps:
            id = runner.OnActivatePowerUp.Subscribe(this, &MissionProgressChecker::PowerUpActivated);
            break;
        case EMissionType::UseConsumables: return;  // nothing counts it
    }
    _subscriptions.Set(type, id);
}

float MissionProgressChecker::Progress(EMissionType type) const { return _activeMissionProgress.Get(type, 0); }

// With a target of 3 jumps, progress 1 and 2 return early and 3 completes. The entries are erased
// before the manager is told, so if that call led back to SetMissions, freshly set entries would
// not be erased here. Without a progress entry, later events of this type change nothing.
void MissionProgressChecker::IsMissionComplete(EMissionType type) {
    const float* progress = _activeMissionProgress.Find(type);
    if (!progress || *progress < _activeMissionTarget.Get(type)) return;
    SetEventListeners(type, false);
    _subscriptions.Erase(type);
    _activeMissionProgress.Erase(type);
    MissionManager::Instance().SetMissionComplete(type);
}

void MissionProgressChecker::Set(EMissionType type, float value) {
    if (float* progress = _activeMissionProgress.Find(type)) {
        *progress = value;
        IsMissionComplete(type);
    }
}

void MissionProgressChecker::Add(EMissionType type) {
    if (float* progress = _activeMissionProgress.Find(type)) Set(type, *progress + 1);
}

// The event carries the distance so far, so it replaces the progress instead of being added to it.
void MissionProgressChecker::RunDistance(int distance) { Set(EMissionType::Distance, static_cast<float>(distance)); }
void MissionProgressChecker::Jump() { Add(EMissionType::Jump); }
void MissionProgressChecker::Slide(bool isStart) {
    // The end of a slide raises the same event with false and must not count again.
    if (isStart) Add(EMissionType::Slide);
}
void MissionProgressChecker::Stumble(bool isStart, int /*direction*/) {
    if (isStart) Add(EMissionType::Stumble);
}
void MissionProgressChecker::CoinCollected(int coins) { Set(EMissionType::CollectCoins, static_cast<float>(coins)); }
void MissionProgressChecker::PowerUpActivated(bool isStart, EPowerUpType /*type*/) {
    if (isStart) Add(EMissionType::CollectPowerUps);
}

}  // namespace game
