#include "game/ui/screens/EarnGoldUIPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/run/GameManager.h"
#include "game/ui/screens/OfferAdverts.h"
#include "game/ui/screens/UINoAdsPanel.h"

namespace game {

void EarnGoldUIPanel::OnEnable() {
    UIPanel::OnEnable();
    if (engine::Button* b = _watchAdButton.Get()) {
        b->SetInteractable(true);
        b->OnClick().Subscribe(this, &EarnGoldUIPanel::OnClickWatchAdToEarnGold);
    }
}

void EarnGoldUIPanel::ActivatePanel(bool ignoreUnityTimeScale) {
    // Each opening offers the advert again.
    if (engine::Button* b = _watchAdButton.Get()) b->SetInteractable(true);
    UIPanel::ActivatePanel(ignoreUnityTimeScale);
}

void EarnGoldUIPanel::OnDisable() {
    if (engine::Button* b = _watchAdButton.Get()) b->OnClick().Unsubscribe(this, &EarnGoldUIPanel::OnClickWatchAdToEarnGold);
    UIPanel::OnDisable();
}

void EarnGoldUIPanel::OnClickWatchAdToEarnGold() {
    engine::Button* button = _watchAdButton.Get();
    if (button && !button->Interactable()) return;
    if (button) button->SetInteractable(false);
    if (!GameManager::Instance().IsRewardedVideoAvailable()) {
        RewardFailed();
        return;
    }
    engine::Ref<EarnGoldUIPanel> self = this;
    OfferAdverts::ShowRewarded("Retry", [self] { if (self) self->GiveRewardGold(); }, [self] { if (self) self->RewardFailed(); },
                               {});
}

void EarnGoldUIPanel::GiveRewardGold() {
    DeactivatePanel(true);
    GameManager::Instance().RewardCoinsEarned(_watchAdRewardCoins);
}

void EarnGoldUIPanel::SkippedAd() { GiveRewardGold(); }

void EarnGoldUIPanel::RewardFailed() {
    DeactivatePanel(true);
    if (UINoAdsPanel* message = _noAdsPanel.Get()) message->Show(ECallType::EarnGold);
}

}  // namespace game
