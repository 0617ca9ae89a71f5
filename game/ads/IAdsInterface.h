/*
 * Abstract contract through which the manager drives one ad system without knowing its network.
 * The manager sets consent, initialises, and then requests, shows and hides by advert kind.
 */
#pragma once
// What the ads manager asks of an ad system. Answers come through the callbacks, from the
// system's network notifications, in later frames.

#include "game/ads/AdsExtraOptions.h"
#include "game/ads/AdsPositions.h"
#include "game/ads/AdsTypes.h"

#include <functional>
#include <string>

namespace game {

class IAdsInterface {
public:
    using Callback = std::function<void()>;
    using ValueCallback = std::function<void(const std::string& data)>;

    virtual ~IAdsInterface() = default;

    virtual void SetConsent(bool consent) = 0;
    virtual void Initialize() = 0;
    // The manager counts either callback as this system's answer; if neither comes, its request
    // runs until the time-out.
    virtual void RequestAd(AdsTypes type, Callback onSuccess, Callback onFail, AdsPositions position,
                           const AdsExtraOptions& extraOptions = std::nullopt) = 0;
    // onSkipped reports a show that ends without its reward.
    virtual void ShowAd(AdsTypes type, AdsPositions position, Callback onAdShown, Callback onAdClicked,
                        ValueCallback onRewarded, const AdsExtraOptions& extraOptions = std::nullopt,
                        Callback onSkipped = {}) = 0;
    // shouldReleaseFromCache asks for the loaded advert to be dropped too, not just hidden.
    virtual void HideAd(AdsTypes type, Callback onAdHidden, bool shouldReleaseFromCache) = 0;
    virtual void HideAllAds(Callback onAdHidden, bool shouldReleaseFromCache) = 0;
    virtual bool IsInitialized() = 0;
    // Asked again just before a show, so it should reflect the present state.
    virtual bool IsAdAvailable(AdsTypes type, const AdsExtraOptions& extraOptions = std::nullopt) = 0;
};

}  // namespace game
