/*
 * Connects the ad system base to the engine's ad network. Calls from the manager go down to the
 * network and leave their callbacks in AssignedActions; the network's notifications come back
 * through the listener joined in OnEnable and raise those callbacks. Consent gates requests,
 * shows, hides and both queries, so SetConsent must come first for them to work. Two flags carry
 * state between notifications: _isBannerReady, for a banner loaded but kept hidden, and
 * _rewardEarned, which tells a finished video from a skipped one.
 */
#include "game/ads/IronSourceAdsSystem.h"

#include "engine/util/Digest.h"
#include "engine/util/Log.h"
#include "game/foundation/DelegatesExtensions.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>

namespace game {

using engine::Log;
using AT = Actions::ActionType;
using ET = Actions::EventType;

namespace {

// Absent options and options without the key both give an empty name.
std::string PlacementOf(const AdsExtraOptions& options) {
    if (!options) return {};
    const std::string* name = options->Find(kPlacementNameOption);
    return name ? *name : std::string();
}

// Local time in ticks: 100-nanosecond units since 0001-01-01.
int64_t LocalTicksNow() {
    // The 719,162 days from 0001-01-01 to 1970-01-01, at 864,000,000,000 ticks a day.
    constexpr int64_t kTicksAt1970 = 621355968000000000LL;
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds east of UTC, daylight saving included. One hour ahead is 3600, which adds
    // 36,000,000,000 ticks below.
    const int64_t offsetSeconds = local.tm_gmtoff;
    const int64_t utcTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    return kTicksAt1970 + utcTicks + offsetSeconds * 10'000'000LL;
}

}  // namespace

// Hashes the eight bytes of the tick count, lowest byte first, and returns the digest as hex.
// Ticks of 0x0102 give the bytes 02 01 followed by six zeros; shifting rather than copying memory
// keeps that order on every machine.
std::string IronSourceAdsSystem::UserIdFromTicks(int64_t ticks) {
    std::array<uint8_t, 8> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(ticks) >> (8 * i));
    const auto digest = engine::Digest::Md5(std::span<const uint8_t>(bytes));
    return engine::Digest::ToHex(digest, true);
}

// The network is given only top or bottom, so corners lose their side: Top_Left becomes Top and
// Bottom_Right becomes Bottom.
engine::BannerPosition IronSourceAdsSystem::ToBannerPosition(AdsPositions position) {
    switch (position) {
        case AdsPositions::Top:
        case AdsPositions::Top_Left:
        case AdsPositions::Top_Right: return engine::BannerPosition::Top;
        default: return engine::BannerPosition::Bottom;
    }
}

// Logs a warning at each refusal, so frequent availability queries without consent repeat it.
bool IronSourceAdsSystem::CheckConsent() const {
    if (!IsConsentGiven) Log::Warning("Consent not given");
    return IsConsentGiven;
}

void IronSourceAdsSystem::SetConsent(bool consent) {
    IsConsentGiven = consent;
    Log::Info("Consent: {}", consent ? "True" : "False");
}

// Needs an app key for this platform and a network. Lacking either, it returns with Isinitialized
// untouched, which keeps the manager from showing through this system. Consent is not checked here
// but in IsInitialized.
void IronSourceAdsSystem::Initialize() {
    const auto key = std::find_if(ApiKeys.begin(), ApiKeys.end(), [](const Apikey& k) { return k.Key == kAppKeyPlatform; });
    if (key == ApiKeys.end() || key->Value.empty()) {
        Log::Warning("Ad system: no app key for {}; it stays uninitialised", kAppKeyPlatform);
        return;
    }
    engine::AdNetwork* network = Network();
    if (!network) {
        Log::Warning("Ad system: no ad network on this platform; it stays uninitialised");
        return;
    }
    static constexpr std::array kUnits{engine::AdUnit::RewardedVideo, engine::AdUnit::Interstitial,
                                       engine::AdUnit::Offerwall, engine::AdUnit::Banner};
    network->Init(key->Value, kUnits);
    // Derived from the current time, so each initialisation gives the network a new user id.
    _userId = UserIdFromTicks(LocalTicksNow());
    network->SetUserId(_userId);
    Isinitialized = true;
}

void IronSourceAdsSystem::RequestAd(AdsTypes type, Callback onSuccess, Callback onFail, AdsPositions position,
                                    const AdsExtraOptions& extraOptions) {
    // Without consent neither callback is kept or called, so the manager's request ends by its
    // time-out.
    if (!CheckConsent()) return;
    engine::AdNetwork* network = Network();
    if (network) {
        switch (type) {
            // Nothing is loaded for a rewarded video; the answer comes when the network reports
            // availability through OnRewardVideoAdCached.
            case AdsTypes::RewardedVideo: network->IsRewardedVideoAvailable(); break;
            case AdsTypes::Interstitial: network->LoadInterstitial(); break;
            case AdsTypes::Banner:
                // A banner already loaded is kept, so a new position or placement takes effect
                // only after it has been released.
                if (!_isBannerReady) network->LoadBanner(ToBannerPosition(position), PlacementOf(extraOptions));
                break;
        }
    }
    // The failure callback is registered with the ticket of the success callback, which marks the
    // two as belonging to one request.
    const uint64_t ticket = AssignedActions.CreateActions(type, std::move(onSuccess), AT::Success, ET::Request);
    AssignedActions.CreateActions(type, std::move(onFail), AT::Fail, ET::Request, ticket);
}

// The position is ignored because a banner gets its place when it is loaded, in RequestAd.
void IronSourceAdsSystem::ShowAd(AdsTypes type, AdsPositions /*position*/, Callback onAdShown, Callback onAdClicked,
                                 ValueCallback onRewarded, const AdsExtraOptions& extraOptions, Callback onSkipped) {
    if (!CheckConsent()) return;
    if (engine::AdNetwork* network = Network()) {
        const std::string placement = PlacementOf(extraOptions);
        switch (type) {
            case AdsTypes::RewardedVideo:
                if (network->IsRewardedVideoAvailable()) {
                    // Cleared before each video, so a reward from an earlier one can't hide that
                    // this one was skipped.
                    _rewardEarned = false;
                    network->ShowRewardedVideo(placement);
                }
                break;
            case AdsTypes::Interstitial:
                if (network->IsInterstitialReady()) network->ShowInterstitial(placement);
                break;
            case AdsTypes::Banner:
                if (_isBannerReady) network->DisplayBanner();
                break;
        }
    }
    // A show answers only its own notifications: what an earlier show of the type still waits
    // for (the start of a show that failed, a click that never came, the reward an interstitial
    // never pays) goes, so the next notification reaches this caller and nothing piles up.
    for (ET event : {ET::Show, ET::Reward, ET::Click}) AssignedActions.Drop(type, event);
    const uint64_t ticket = AssignedActions.CreateActions(type, std::move(onAdShown), AT::Success, ET::Show);
    AssignedActions.CreateActions(type, std::move(onRewarded), AT::Success, ET::Reward, ticket);
    AssignedActions.CreateActions(type, std::move(onAdClicked), AT::Success, ET::Click, ticket);
    // The skip callback waits for a failed reward, which both an early close and a failed show
    // raise.
    AssignedActions.CreateActions(type, std::move(onSkipped), AT::Fail, ET::Reward, ticket);
}

// Only banners are taken down on the network. For every kind the callback is registered and raised
// right here, without waiting for a notification.
void IronSourceAdsSystem::HideAd(AdsTypes type, Callback onAdHidden, bool shouldReleaseFromCache) {
    if (!CheckConsent()) return;
    if (type == AdsTypes::Banner) {
        if (engine::AdNetwork* network = Network()) {
            network->HideBanner();
            if (shouldReleaseFromCache) network->DestroyBanner();
        }
        // A destroyed banner is gone: the next request must load another.
        if (shouldReleaseFromCache) _isBannerReady = false;
    }
    AssignedActions.CreateActions(type, std::move(onAdHidden), AT::Success, ET::Hide);
    AssignedActions.ActionInvoke(type, AT::Success, ET::Hide);
}

void IronSourceAdsSystem::HideAllAds(Callback onAdHidden, bool shouldReleaseFromCache) {
    if (!CheckConsent()) return;
    // Works on a copy because a hide callback may change the list: the manager's own callback
    // erases entries through SetAdServedStatus.
    const std::vector<AdStatus> served = AdsServedStatus;
    for (const AdStatus& status : served) HideAd(status.Type, {}, shouldReleaseFromCache);
    // The hides above get an empty callback, so the caller hears once at the end, even when
    // nothing was being served.
    SafeInvoke(onAdHidden);
}

// Without consent it answers false even after a completed Initialize.
bool IronSourceAdsSystem::IsInitialized() {
    if (!CheckConsent()) return false;
    return Isinitialized;
}

// A banner is judged by the flag kept here, while the other two kinds are asked of the network
// live and are unavailable without one.
bool IronSourceAdsSystem::IsAdAvailable(AdsTypes type, const AdsExtraOptions& /*extraOptions*/) {
    if (!CheckConsent()) return false;
    engine::AdNetwork* network = Network();
    switch (type) {
        case AdsTypes::Banner: return _isBannerReady;
        case AdsTypes::Interstitial: return network && network->IsInterstitialReady();
        case AdsTypes::RewardedVideo: return network && network->IsRewardedVideoAvailable();
    }
    return false;
}

void IronSourceAdsSystem::OnBannerAdCached() {
    AdsSystemBase::OnBannerAdCached();
    // Loaded invisible: a banner becomes visible only when it is shown.
    if (engine::AdNetwork* network = Network()) network->HideBanner();
}

// The flag is set before the raise, so the close that follows isn't taken for a skip. The
// placement name becomes the data passed to onRewarded.
void IronSourceAdsSystem::OnRewardedVideoAdRewarded(std::string_view placement) {
    _rewardEarned = true;
    OnRewardAdRewarded(std::string(placement));
}

// The base handler clears readiness and fails a waiting request, but not the show, hence the
// second raise.
void IronSourceAdsSystem::OnRewardedVideoAdShowFailed(std::string_view error) {
    OnRewardVideoError(error);
    // The video will not play: the show waiting for its reward hears so.
    AssignedActions.ActionInvoke(AdsTypes::RewardedVideo, AT::Fail, ET::Reward);
}

// A close with no reward since the show began counts as a skip. The flag is then reset for the
// next video.
void IronSourceAdsSystem::OnRewardedVideoAdClosed() {
    if (!_rewardEarned) OnRewardAdSkipped();
    _rewardEarned = false;
}

void IronSourceAdsSystem::OnEnable() {
    // Remembers which network was joined, so that OnDisable leaves that one and not whichever is
    // current by then.
    _listeningTo = Network();
    if (_listeningTo) _listeningTo->AddListener(this);
}

void IronSourceAdsSystem::OnStart() {
    if (engine::AdNetwork* network = Network()) network->ValidateIntegration();
}

void IronSourceAdsSystem::OnDisable() {
    // The network may have been replaced meanwhile: leave the one joined, if it is still there.
    if (_listeningTo && _listeningTo == Network()) _listeningTo->RemoveListener(this);
    // Forgetting the network makes a second OnDisable harmless until OnEnable joins again.
    _listeningTo = nullptr;
}

// Pausing and resuming are both passed on, told apart by the argument.
void IronSourceAdsSystem::OnAppPause(bool paused) {
    if (engine::AdNetwork* network = Network()) network->OnApplicationPause(paused);
}

}  // namespace game
