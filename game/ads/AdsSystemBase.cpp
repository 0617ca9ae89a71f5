/*
 * Translates an ad network's notifications into raises on the callback registry, each named by
 * advert kind, outcome and event. A concrete system registers a caller's callbacks in
 * AssignedActions, and the handlers here later raise the matching entries, updating the readiness
 * flags first where the notification changes them. The two queries reach the concrete system
 * through its IAdsInterface side.
 */
#include "game/ads/AdsSystemBase.h"

#include "engine/util/Log.h"
#include "game/ads/IAdsInterface.h"

#include <algorithm>

namespace game {

using AT = Actions::ActionType;
using ET = Actions::EventType;

// Keeps at most one entry per kind. Hiding erases the entry instead of storing false, so a kind
// found in the list is one being shown; repeated calls change nothing.
void AdsSystemBase::SetAdServedStatus(AdsTypes type, bool isActive) {
    auto it = std::find_if(AdsServedStatus.begin(), AdsServedStatus.end(), [type](const AdStatus& s) { return s.Type == type; });
    if (isActive) {
        if (it == AdsServedStatus.end()) AdsServedStatus.emplace_back(type, true);
    } else if (it != AdsServedStatus.end()) {
        AdsServedStatus.erase(it);
    }
}

// This base doesn't derive from the interface, so the cast looks for it in the concrete class.
bool AdsSystemBase::IsApiInitialized() {
    auto* system = dynamic_cast<IAdsInterface*>(this);
    return system && system->IsInitialized();
}

bool AdsSystemBase::IsAdsAvailable(AdsTypes type, const AdsExtraOptions& extraOptions) {
    auto* system = dynamic_cast<IAdsInterface*>(this);
    return system && system->IsAdAvailable(type, extraOptions);
}

void AdsSystemBase::OnBannerAdCached() {
    // The flag is set before the raise, so a callback that asks for readiness already sees the
    // banner.
    _isBannerReady = true;
    AssignedActions.ActionInvoke(AdsTypes::Banner, AT::Success, ET::Request);
}

void AdsSystemBase::OnBannerAdShown() { AssignedActions.ActionInvoke(AdsTypes::Banner, AT::Success, ET::Show); }

void AdsSystemBase::OnBannerError(std::string_view error) {
    engine::Log::Info("Banner System Error: {}", error);
    AssignedActions.ActionInvoke(AdsTypes::Banner, AT::Fail, ET::Request);
}

void AdsSystemBase::OnBannerClick() { AssignedActions.ActionInvoke(AdsTypes::Banner, AT::Success, ET::Click); }

void AdsSystemBase::OnInterstitialAdCached() {
    _isInterstitialReady = true;
    AssignedActions.ActionInvoke(AdsTypes::Interstitial, AT::Success, ET::Request);
}

void AdsSystemBase::OnInterstitialAdShown() {
    AssignedActions.ActionInvoke(AdsTypes::Interstitial, AT::Success, ET::Show);
}

// Request and show failures are raised as separate events, so each reaches only callbacks
// registered for that event. Both clear the flag.
void AdsSystemBase::OnInterstitialErrorRequest(std::string_view error) {
    _isInterstitialReady = false;
    engine::Log::Info("Interstitial System Error: {}", error);
    AssignedActions.ActionInvoke(AdsTypes::Interstitial, AT::Fail, ET::Request);
}

void AdsSystemBase::OnInterstitialErrorShow(std::string_view error) {
    _isInterstitialReady = false;
    engine::Log::Info("Interstitial System Error: {}", error);
    AssignedActions.ActionInvoke(AdsTypes::Interstitial, AT::Fail, ET::Show);
}

void AdsSystemBase::OnInterstitialClick() {
    AssignedActions.ActionInvoke(AdsTypes::Interstitial, AT::Success, ET::Click);
}

// Also called when a video stops being available; false raises a failure for the waiting requests.
void AdsSystemBase::OnRewardVideoAdCached(bool cached) {
    _isRewardVideoReady = cached;
    // Availability is a state, not the answer to one call: every request waiting hears it.
    AssignedActions.ActionInvokeAll(AdsTypes::RewardedVideo, cached ? AT::Success : AT::Fail, ET::Request);
}

void AdsSystemBase::OnRewardAdShown() { AssignedActions.ActionInvoke(AdsTypes::RewardedVideo, AT::Success, ET::Show); }

void AdsSystemBase::OnRewardAdRewarded(const std::string& data) {
    AssignedActions.ActionInvoke(AdsTypes::RewardedVideo, AT::Success, ET::Reward, data);
}

void AdsSystemBase::OnRewardVideoError(std::string_view error) {
    _isRewardVideoReady = false;
    engine::Log::Info("Reward Video System Error: {}", error);
    AssignedActions.ActionInvoke(AdsTypes::RewardedVideo, AT::Fail, ET::Request);
}

// This pair, failure and reward, is the one a show's onSkipped is registered under.
void AdsSystemBase::OnRewardAdSkipped() {
    engine::Log::Info("Reward Video Skipped");
    AssignedActions.ActionInvoke(AdsTypes::RewardedVideo, AT::Fail, ET::Reward);
}

}  // namespace game
