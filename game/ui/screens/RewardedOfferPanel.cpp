/*
 * Carries one press of the watch button through to an advert's outcome for the offers derived from
 * it. The button's interactable state is the only record that a press was used: WatchAd clears it,
 * and OnEnable or OfferAgain sets it.
 */
#include "game/ui/screens/RewardedOfferPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/run/GameManager.h"
#include "game/ui/screens/OfferAdverts.h"
#include "game/ui/screens/UINoAdsPanel.h"

namespace game {

namespace {

constexpr const char* kPlacement = "Retry";

}  // namespace

void RewardedOfferPanel::OnEnable() {
    UIPanel::OnEnable();
    if (engine::Button* b = _watchAdButton.Get()) {
        b->SetInteractable(true);
        b->OnClick().Subscribe(this, &RewardedOfferPanel::WatchAd);
    }
}

void RewardedOfferPanel::OnDisable() {
    if (engine::Button* b = _watchAdButton.Get()) b->OnClick().Unsubscribe(this, &RewardedOfferPanel::WatchAd);
    UIPanel::OnDisable();
}

void RewardedOfferPanel::OfferAgain() {
    if (engine::Button* b = _watchAdButton.Get()) b->SetInteractable(true);
}

void RewardedOfferPanel::WatchAd() {
    engine::Button* button = _watchAdButton.Get();
    // Derived panels can call WatchAd directly, without a click, so the disabled state is checked
    // here too.
    if (button && !button->Interactable()) return;
    if (button) button->SetInteractable(false);
    if (!GameManager::Instance().IsRewardedVideoAvailable()) {
        RewardFailed();
        return;
    }
    engine::Ref<RewardedOfferPanel> self = this;
    // The empty last callback means that closing the advert unpaid triggers nothing here.
    OfferAdverts::ShowRewarded(
        kPlacement, [self] { if (self) self->GiveReward(); }, [self] { if (self) self->RewardFailed(); }, {});
}

void RewardedOfferPanel::RewardFailed() {
    DeactivatePanel(true);
    if (UINoAdsPanel* message = _noAdsPanel.Get()) message->Show(CallType());
}

}  // namespace game
