#pragma once
// What the free-coins and the skip-mission offers share: a panel with one button that trades a
// rewarded advert for the offer's benefit. The button takes one press per opening (it is disabled
// until the offer is opened again). Without an advert ready, or when the advert is refused, the
// offer closes and shows its no-ads message; a paid advert gives the benefit (GiveReward); one
// closed without paying leaves the offer open with its button disabled, for the player to close.

#include "engine/core/Object.h"
#include "game/ui/framework/UIPanel.h"
#include "game/ui/screens/ECallType.h"

namespace engine {
class Button;
}

namespace game {

class UINoAdsPanel;

class RewardedOfferPanel : public UIPanel {
public:
    // Editor values.
    engine::Ref<engine::Button> _watchAdButton;
    engine::Ref<UINoAdsPanel> _noAdsPanel;

    // Closes the offer and shows the no-ads message.
    void RewardFailed();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The press of the watch button: the advert, once per opening.
    void WatchAd();
    // The button takes a press again (at each opening).
    void OfferAgain();
    virtual void GiveReward() = 0;
    virtual ECallType CallType() const = 0;
};

}  // namespace game
