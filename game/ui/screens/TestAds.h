#pragma once
// The advert placements of the screens: the banner at "MainMenu" 7 s of game time after the
// component starts, and interstitials at the level's end, the store's, the missions screen's and
// the pause screen's back. Each shown interstitial asks at once for the next one at its
// placement, so one is ready by the next time.

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <string_view>

namespace game {

class TestAds : public engine::Component {
public:
    static constexpr float kBannerDelay = 7.0f;

    void ShowInterstitialLevelComplete();
    void ShowInterstitialStoreScreen();
    void ShowInterstitialMissionScreen();
    void ShowInterstitialPauseScreen();
    void ShowBannerAd();

    void OnStart() override;

private:
    engine::Routine BannerAfterDelay();
    void ShowInterstitial(std::string_view placement);
};

}  // namespace game
