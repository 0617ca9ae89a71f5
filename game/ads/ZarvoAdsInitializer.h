#pragma once
// Puts the ads manager to work at start-up: applies the stored premium flag, initialises the
// manager without asking for consent, and once the device is online requests the first banner,
// rewarded video and interstitials (one per placement). It lives next to the ads manager.
//
// The rewarded request's answer is only logged: whether a rewarded video can be shown is asked of
// the ads manager when the player asks for one (GameManager::IsRewardedVideoAvailable()), since an
// answer kept from start-up goes stale as soon as a video has been shown.

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

class ZarvoAdsInitializer : public engine::Component {
public:
    void RequestInitialAdvertisements();

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine RequestInitialAds();
};

}  // namespace game
