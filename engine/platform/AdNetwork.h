#pragma once
// The ad network as the game's ad system sees it: the operations and notifications of a mobile
// ad-mediation SDK, and nothing of how adverts are found or played.
//
// One network is current at a time (`Current()`, null when none is installed); the local network
// of this build installs itself, a phone build would install a binding to the real SDK. Every
// notification reaches the listeners on the main thread in a later frame than the call that
// caused it, never inside that call, as a real SDK's do.

#include <span>
#include <string_view>

namespace engine {

// The ad units an app asks the network to load at initialisation.
enum class AdUnit { RewardedVideo, Interstitial, Offerwall, Banner };

// Where a banner sits; the numbers are the network's own.
enum class BannerPosition { Top = 1, Bottom = 2 };

// Receives the network's notifications. Every handler has an empty default.
class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void OnBannerAdLoaded() {}
    virtual void OnBannerAdLoadFailed(std::string_view /*error*/) {}
    virtual void OnBannerAdClicked() {}
    virtual void OnInterstitialAdReady() {}
    virtual void OnInterstitialAdLoadFailed(std::string_view /*error*/) {}
    virtual void OnInterstitialAdShowSucceeded() {}
    virtual void OnInterstitialAdShowFailed(std::string_view /*error*/) {}
    virtual void OnInterstitialAdClicked() {}
    virtual void OnInterstitialAdClosed() {}
    virtual void OnRewardedVideoAvailabilityChanged(bool /*available*/) {}
    virtual void OnRewardedVideoAdStarted() {}
    virtual void OnRewardedVideoAdRewarded(std::string_view /*placement*/) {}
    virtual void OnRewardedVideoAdShowFailed(std::string_view /*error*/) {}
    virtual void OnRewardedVideoAdClosed() {}
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // The installed network, or null.
    static AdNetwork* Current() { return _current; }

    // Listeners are told in the order they were added; removing one while it is being told is safe.
    virtual void AddListener(AdNetworkListener* listener) = 0;
    virtual void RemoveListener(AdNetworkListener* listener) = 0;

    // A diagnostic of the integration, logged.
    virtual void ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    // Starts the network with the app's key; the listed units start loading (rewarded videos load
    // by themselves and report through the availability notification).
    virtual void Init(std::string_view appKey, std::span<const AdUnit> units) = 0;
    virtual void SetUserId(std::string_view userId) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(std::string_view placement) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(std::string_view placement) = 0;
    // The banner always has the network's standard size. A loaded banner shows once displayed.
    virtual void LoadBanner(BannerPosition position, std::string_view placement) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

protected:
    static void Install(AdNetwork* network) { _current = network; }

private:
    static inline AdNetwork* _current = nullptr;
};

}  // namespace engine
