#pragma once
// The base of every ad system: a component next to the ads manager that holds the system's
// priority, app keys, readiness flags, the adverts it is showing and its callback registry, and
// turns its network's notifications into raises of that registry (the handlers below). A
// concrete system implements IAdsInterface too and wires its network to the handlers.
//
// Rewarded-video skips and rewarded show failures raise (RewardedVideo, Fail, Reward): a show
// waiting for its reward hears that none is coming.

#include "game/ads/Actions.h"
#include "game/ads/AdStatus.h"
#include "game/ads/AdsExtraOptions.h"
#include "game/ads/Apikey.h"

#include "engine/core/Component.h"

#include <string_view>
#include <vector>

namespace game {

class AdsSystemBase : public engine::Component {
public:
    // Lower is preferred. Editor value.
    int Priority = 0;
    // Editor value.
    std::vector<Apikey> ApiKeys;
    std::vector<AdStatus> AdsServedStatus;
    Actions AssignedActions;
    bool IsConsentGiven = false;
    bool Isinitialized = false;

    void SetPriority(int priority) { Priority = priority; }
    void SetAdServedStatus(AdsTypes type, bool isActive);
    // The system's IsInitialized / IsAdAvailable; false for a system without IAdsInterface.
    bool IsApiInitialized();
    bool IsAdsAvailable(AdsTypes type, const AdsExtraOptions& extraOptions = std::nullopt);

    bool IsBannerReady() const { return _isBannerReady; }
    bool IsInterstitialReady() const { return _isInterstitialReady; }
    bool IsRewardVideoReady() const { return _isRewardVideoReady; }

    virtual void OnBannerAdCached();
    virtual void OnBannerAdShown();
    virtual void OnBannerError(std::string_view error);
    virtual void OnBannerClick();
    virtual void OnInterstitialAdCached();
    virtual void OnInterstitialAdShown();
    virtual void OnInterstitialErrorRequest(std::string_view error);
    virtual void OnInterstitialErrorShow(std::string_view error);
    virtual void OnInterstitialClick();
    virtual void OnRewardVideoAdCached(bool cached);
    virtual void OnRewardAdShown();
    virtual void OnRewardAdRewarded(const std::string& data);
    virtual void OnRewardVideoError(std::string_view error);
    virtual void OnRewardAdSkipped();

protected:
    bool _isBannerReady = false;
    bool _isInterstitialReady = false;
    bool _isRewardVideoReady = false;
};

}  // namespace game
