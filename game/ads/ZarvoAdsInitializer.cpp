/*
 * Chains the start-up requests through the ads manager's event: enabling subscribes to it,
 * starting initialises the manager, and the handler launches a routine that waits for a connection
 * before asking for ads. The subscription has to be in place before initialisation, because here
 * nothing but that event sets the requests off.
 */
#include "game/ads/ZarvoAdsInitializer.h"

#include "engine/util/Log.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/LocalDataManager.h"

#include <exception>

namespace game {

using engine::Log;

void ZarvoAdsInitializer::OnEnable() {
    AdsManager::OnAdsSystemInitialized.Subscribe(this, &ZarvoAdsInitializer::RequestInitialAdvertisements);
}

void ZarvoAdsInitializer::OnDisable() { AdsManager::OnAdsSystemInitialized.UnsubscribeAll(this); }

void ZarvoAdsInitializer::OnStart() {
    AdsManager& ads = AdsManager::Instance();
    // Passed on before initialisation, so the flag is already set when the event leads to the
    // requests. A stored false changes nothing in the manager.
    if (LocalDataManager::Instance().SaveData.IsPremiumUser) ads.SetPremiumUser(true);
    ads.ForceInitialize();
}

void ZarvoAdsInitializer::RequestInitialAdvertisements() {
    Log::Info("Requesting initial ads");
    StartRoutine(RequestInitialAds());
}

engine::Routine ZarvoAdsInitializer::RequestInitialAds() {
    // This wait has no limit: while offline the routine stays here and requests nothing. kTimeOut
    // goes to the requests alone.
    co_await engine::WaitUntil([] { return LocalDataManager::Instance().IsConnectedToInternet; });
    constexpr float kTimeOut = 5.0f;
    AdsManager& ads = AdsManager::Instance();
    auto logCount = [](int count) { Log::Info("{}", count); };
    // One try covers the whole batch, so a throwing request also drops those after it.
    try {
        ads.RequestAdvertisement(AdsTypes::Banner, [](int count) { Log::Info("Banner system: {}", count); }, {},
                                 AdsPositions::Bottom, kTimeOut, PlacementOptions("MainMenu"));
        ads.RequestAdvertisement(AdsTypes::RewardedVideo, [](int count) { Log::Info("Rewarded video systems: {}", count); },
                                 {}, AdsPositions::Top, kTimeOut, PlacementOptions("Retry"));
        for (const char* placement : {"Level_Complete", "Store_Screen_Back", "Mission_Screen_Back", "Pause_Menu"}) {
            ads.RequestAdvertisement(AdsTypes::Interstitial, logCount, {}, AdsPositions::Top, kTimeOut,
                                     PlacementOptions(placement));
        }
    } catch (const std::exception& e) {
        Log::Info("ads initialize error: {}", e.what());
    }
    co_await engine::NextPhysicsStep();
}

}  // namespace game
