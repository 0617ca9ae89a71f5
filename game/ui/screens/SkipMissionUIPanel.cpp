#include "game/ui/screens/SkipMissionUIPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/progression/MissionManager.h"
#include "game/run/GameManager.h"
#include "game/ui/screens/OfferAdverts.h"
#include "game/ui/screens/UINoAdsPanel.h"

namespace game {

void SkipMissionUIPanel::OnEnable() {
    UIPanel::OnEnable();
    if (engine::Button* b = _watchAdButton.Get()) {
        b->SetInteractable(true);
        b->OnClick().Subscribe(this, &SkipMissionUIPanel::OnClickWatchAdToSkipMission);
    }
}

void SkipMissionUIPanel::OnDisable() {
    if (engine::Button* b = _watchAdButton.Get()) b->OnClick().Unsubscribe(this, &SkipMissionUIPanel::OnClickWatchAdToSkipMission);
    UIPanel::OnDisable();
}

void SkipMissionUIPanel::SetMissionID(int missionID) {
    _missionID = missionID;
    if (engine::Button* b = _watchAdButton.Get()) b->SetInteractable(true);
    ActivatePanel(true);
}

void SkipMissionUIPanel::OnClickWatchAdToSkipMission() {
    engine::Button* button = _watchAdButton.Get();
    if (button && !button->Interactable()) return;
    if (button) button->SetInteractable(false);
    if (!GameManager::Instance().IsRewardedVideoAvailable()) {
        RewardFailed();
        return;
    }
    engine::Ref<SkipMissionUIPanel> self = this;
    OfferAdverts::ShowRewarded("Retry", [self] { if (self) self->SkipMission(); }, [self] { if (self) self->RewardFailed(); },
                               {});
}

void SkipMissionUIPanel::SkipMission() {
    DeactivatePanel(true);
    MissionManager::Instance().MissionSkipped(_missionID);
}

void SkipMissionUIPanel::RewardFailed() {
    DeactivatePanel(true);
    if (UINoAdsPanel* message = _noAdsPanel.Get()) message->Show(ECallType::SkipMission);
}

}  // namespace game
