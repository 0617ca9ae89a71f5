/*
 * Gives each screen's advert a fixed placement name and passes it to OfferAdverts. The banner
 * starts by itself from a delayed routine, while the interstitials wait for a screen to call them.
 */
#include "game/ui/screens/TestAds.h"

#include "engine/util/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ui/screens/OfferAdverts.h"

namespace game {

void TestAds::OnStart() { StartRoutine(BannerAfterDelay()); }

engine::Routine TestAds::BannerAfterDelay() {
    co_await engine::WaitForSeconds(kBannerDelay);
    ShowBannerAd();
}

void TestAds::ShowBannerAd() { OfferAdverts::ShowBanner("MainMenu"); }

void TestAds::ShowInterstitialLevelComplete() { ShowInterstitial("Level_Complete"); }
void TestAds::ShowInterstitialStoreScreen() { ShowInterstitial("Store_Screen_Back"); }
void TestAds::ShowInterstitialMissionScreen() { ShowInterstitial("Mission_Screen_Back"); }
void TestAds::ShowInterstitialPauseScreen() { ShowInterstitial("Pause_Menu"); }

void TestAds::ShowInterstitial(std::string_view placement) {
    OfferAdverts::ShowInterstitial(placement, [] {
        // Runs as the callback of the interstitial just requested, so the next one is asked for
        // from there and not by the screens.
        AdsManager::Instance().RequestAdvertisement(
            AdsTypes::Interstitial, [](int count) { engine::Log::Info("Interstitial ready in {} ad systems", count); }, {},
            AdsPositions::Top, 5.0f);
    });
}

}  // namespace game
