#pragma once
// The game's ad system: drives the ad network (engine::AdNetwork, the mediation SDK's shape)
// and feeds its notifications into the base handlers. It lives next to the ads manager.
//
// Every operation but SetConsent and Initialize needs consent ("Consent not given" otherwise:
// nothing done, nothing registered, false for the queries). Initialisation takes the app key
// of the "android" entry of ApiKeys; without one, or without a network installed, the system
// stays uninitialised (logged), so every show is refused by the manager's second look.
//
// Beyond the network's bare notifications: a banner destroyed on release is no longer ready, so
// a later request loads a new one; a rewarded video closed before its reward, or failing to
// play, raises the skip, so the show's caller is not left waiting; a new show of a type replaces
// the callbacks an earlier show of it still has waiting, so a late start or click answers the
// show on the screen and an interstitial's never-paid reward does not pile up.

#include "engine/platform/AdNetwork.h"
#include "game/ads/AdsSystemBase.h"
#include "game/ads/IAdsInterface.h"

namespace game {

class IronSourceAdsSystem : public AdsSystemBase, public IAdsInterface, public engine::AdNetworkListener {
public:
    static constexpr const char* kAppKeyPlatform = "android";

    void SetConsent(bool consent) override;
    void Initialize() override;
    void RequestAd(AdsTypes type, Callback onSuccess, Callback onFail, AdsPositions position,
                   const AdsExtraOptions& extraOptions = std::nullopt) override;
    void ShowAd(AdsTypes type, AdsPositions position, Callback onAdShown, Callback onAdClicked,
                ValueCallback onRewarded, const AdsExtraOptions& extraOptions = std::nullopt,
                Callback onSkipped = {}) override;
    void HideAd(AdsTypes type, Callback onAdHidden, bool shouldReleaseFromCache) override;
    void HideAllAds(Callback onAdHidden, bool shouldReleaseFromCache) override;
    bool IsInitialized() override;
    bool IsAdAvailable(AdsTypes type, const AdsExtraOptions& extraOptions = std::nullopt) override;

    void OnBannerAdCached() override;

    // The identifier handed to the network at the last initialisation.
    const std::string& UserId() const { return _userId; }
    // The upper-case hexadecimal MD5 of the ticks (100 ns since the first day of year 1) as
    // eight little-endian bytes.
    static std::string UserIdFromTicks(int64_t ticks);
    static engine::BannerPosition ToBannerPosition(AdsPositions position);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnAppPause(bool paused) override;

    // Network notifications.
    void OnBannerAdLoaded() override { OnBannerAdCached(); }
    void OnBannerAdLoadFailed(std::string_view error) override { OnBannerError(error); }
    void OnBannerAdClicked() override { OnBannerClick(); }
    void OnInterstitialAdReady() override { OnInterstitialAdCached(); }
    void OnInterstitialAdLoadFailed(std::string_view error) override { OnInterstitialErrorRequest(error); }
    void OnInterstitialAdShowSucceeded() override { OnInterstitialAdShown(); }
    void OnInterstitialAdShowFailed(std::string_view error) override { OnInterstitialErrorShow(error); }
    void OnInterstitialAdClicked() override { OnInterstitialClick(); }
    void OnRewardedVideoAvailabilityChanged(bool available) override { OnRewardVideoAdCached(available); }
    void OnRewardedVideoAdStarted() override { OnRewardAdShown(); }
    void OnRewardedVideoAdRewarded(std::string_view placement) override;
    void OnRewardedVideoAdShowFailed(std::string_view error) override;
    void OnRewardedVideoAdClosed() override;

private:
    bool CheckConsent() const;
    engine::AdNetwork* Network() const { return engine::AdNetwork::Current(); }

    engine::AdNetwork* _listeningTo = nullptr;
    std::string _userId;
    bool _rewardEarned = false;
};

}  // namespace game
