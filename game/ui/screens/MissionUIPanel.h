#pragma once
// The missions screen: the active missions with their coins, a claim button on each completed
// one, a skip button (the skip offer's advert) on each open one, the final reward's button once
// all are completed, the completed count ("2/3"), the time to the next reset ("Resets in - 1h
// 02min 05sec") and the player's coins. It also keeps the pause screen's read-only list (when a
// pause screen gives it a container) and drives the mission-completed banner.
//
// It listens to the mission manager while its object is enabled: the object stays active while
// the screen is hidden, so the banner, the pause list and the rows stay current during a run,
// and a screen disabled and enabled again subscribes again. Opening it checks for a due reset
// and starts the manager's countdown; once hidden, the countdown stops. A press on a claim or
// skip button disables that button at once, so a second press does nothing.

#include "engine/core/Object.h"
#include "game/ui/framework/UIPanel.h"
#include "game/ui/screens/MegaClaimButton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace game {

class MissionCompletedPopUp;
class MissionUIBlock;
class SkipMissionUIPanel;
struct MissionDetails;
struct MissionProgressionData;

class MissionUIPanel : public UIPanel {
public:
    // Editor values.
    MegaClaimButton _megaClaimButton;
    std::string _missionPanelTemplate;  // the template of a row
    engine::Ref<engine::SceneObject> _missionPanelContainer;
    engine::Ref<engine::SceneObject> _pauseMissionPanelContainer;
    engine::Ref<engine::TextLabel> _missionCompletedCountText;
    engine::Ref<engine::TextLabel> _timerText;
    engine::Ref<engine::TextLabel> _coinsText;
    engine::Ref<MissionCompletedPopUp> _missionCompletedPopUp;
    engine::Ref<SkipMissionUIPanel> _skipMissionAdPanel;

    const std::vector<engine::Ref<MissionUIBlock>>& Rows() const { return _missionBlockList; }
    const std::vector<engine::Ref<MissionUIBlock>>& PauseRows() const { return _pauseMissionBlockList; }

    // "Reach 500 m in one run"; empty for a mission nothing counts.
    static std::string GetMissionDescription(const MissionDetails& mission);
    // "05sec", "02min 05sec", "1h 02min 05sec"; a negative time shows as 0.
    static std::string TimeText(int64_t seconds);

    void MissionDataRefresh(const MissionProgressionData& record);
    void PauseMissionDataRefresh(const MissionProgressionData& record);
    void UpdateTimerText(int64_t seconds);
    void MissionCompleted(int missionID, int totalMissionsCompleted);
    void RewardClaimed(int missionID);
    void MegaRewardClaimed(EConsumables type, int count);
    void UpdatePlayerCoins(int64_t coins);
    void CheckMissionReset();
    void HidePanel();
    void MissionSkipPanelDeactivated();
    void OnClickClaimReward(int missionID);
    void OnClickSkipMission(int missionID);
    void OnClickClaimMegaReward();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    MissionUIBlock* MakeRow(engine::SceneObject& container);
    void ClearRows(std::vector<engine::Ref<MissionUIBlock>>& rows);
    void SetCompletedCount(int completed);
    MissionUIBlock* Row(int missionID) const;

    std::vector<engine::Ref<MissionUIBlock>> _missionBlockList;
    std::vector<engine::Ref<MissionUIBlock>> _pauseMissionBlockList;
    std::string _bannerText;  // the completed-mission banner's text, composed in place
};

}  // namespace game
