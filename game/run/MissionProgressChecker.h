#pragma once
// Counts the run's events for every open mission and tells the mission manager when a goal is
// reached. A component of the game scene; it sits with the run because what it counts are the
// run's announcements (the runner's CharacterEvent and the run manager's distance and coins).
//
// Each announcement of the mission set (MissionEvents::OnUpdateMissions: the scene's start, a
// regained focus, a reset) starts the counting again from 0 for the missions still open. Jumps,
// slide starts, stumble starts and power-up starts count one each; distance and coins take the
// run's own figure. A consumable mission has no event and never advances: it can only be
// skipped. A reached goal unsubscribes its event and completes the mission once.

#include "engine/core/Channel.h"
#include "engine/core/Component.h"
#include "game/progression/EMissionType.h"
#include "game/progression/EPowerUpType.h"
#include "game/foundation/OrderedMap.h"

namespace game {

struct MissionProgressionData;

class MissionProgressChecker : public engine::Component {
public:
    void SetMissions(const MissionProgressionData& record);
    void SetEventListeners(EMissionType type, bool subscribe);
    void RemoveMissionCheckListeners();
    void IsMissionComplete(EMissionType type);

    // The current run's progress of an open mission (0 for a type not counted).
    float Progress(EMissionType type) const;
    bool IsCounting(EMissionType type) const { return _activeMissionProgress.Contains(type); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void RunDistance(int distance);
    void Jump();
    void Slide(bool isStart);
    void Stumble(bool isStart, int direction);
    void CoinCollected(int coins);
    void PowerUpActivated(bool isStart, EPowerUpType type);
    void Set(EMissionType type, float value);
    void Add(EMissionType type);

    EnumMap<EMissionType, float> _activeMissionProgress;
    EnumMap<EMissionType, float> _activeMissionTarget;
    EnumMap<EMissionType, engine::SubscriptionId> _subscriptions;
};

}  // namespace game
