/*
 * Drives advert requests and shows over the ad systems attached to the owner object. Initialize
 * fills _availableAdsSystem; a request asks those systems and adds the ones that succeed to
 * _systemsWithAdsAvailable; a show picks from that second list and records its pick in
 * _engagedAdvertisers, which the hide calls walk. The order is therefore initialise, request,
 * show, hide, and a show with no successful request before it fails. Requests and shows are
 * routines that suspend across frames, so the lists hold Refs that are checked again after a wait.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/util/Log.h"
#include "game/ads/AdsSystemBase.h"
#include "game/ads/IAdsInterface.h"
#include "game/foundation/BaseSettings.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/LocalDataManager.h"

#include <algorithm>
#include <exception>

namespace game {

using engine::Log;

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Casts sideways from the component base to the interface. A null pointer or a system without the
// interface gives null, which callers must rule out before use.
IAdsInterface* Interface(AdsSystemBase* system) { return dynamic_cast<IAdsInterface*>(system); }

bool Contains(const std::vector<engine::Ref<AdsSystemBase>>& list, AdsSystemBase* system) {
    return std::any_of(list.begin(), list.end(), [system](const auto& r) { return r.Get() == system; });
}

// What one request routine shares with the callbacks it hands to the systems: a callback that
// arrives after the routine has ended finds the state still alive and changes nothing that matters.
struct RequestState {
    // Counts answers of both kinds, successes and failures, because the routine waits for systems
    // to answer, not to succeed.
    int requestCount = 0;
    bool timeOut = false;
};

}  // namespace

// Does nothing once initialised. A stored consent skips both the prompt and onConsent and
// initialises at once; otherwise the answer decides, and a refusal leaves the systems
// uninitialised.
void AdsManager::AskForConsent(bool storedValue, ConsentCallback onConsent) {
    if (_isInitialized) return;
    const engine::InputState& input = engine::Engine::Current().Input();
    Log::Info("Current Resolution: {} : {}", input.ScreenWidth(), input.ScreenHeight());
    // A square screen counts as landscape.
    const bool landscape = input.ScreenWidth() >= input.ScreenHeight();
    if (storedValue) {
        _consentForShowingAds = true;
        Initialize();
        return;
    }
    // The consent must be set before Initialize, which passes it to the systems. The caller's
    // onConsent runs between the two, so it hears the answer before any system starts.
    auto answer = [this, onConsent = std::move(onConsent)](bool accepted) {
        _consentForShowingAds = accepted;
        SafeInvoke(onConsent, accepted);
        if (accepted) Initialize();
    };
    if (!AskConsent) {
        Log::Warning("No consent prompt is installed: adverts stay off");
        answer(false);
        return;
    }
    AskConsent("We request your permission to show ads, \nPlease Accept.", landscape, std::move(answer));
}

std::vector<AdsSystemBase*> AdsManager::CheckForAttachedAdsSystem() const {
    std::vector<AdsSystemBase*> systems;
    Owner().GetComponents<AdsSystemBase>(systems);
    // Disabled or inactive systems are left out, so one enabled later joins only at the next
    // Initialize.
    std::erase_if(systems, [](AdsSystemBase* s) { return !s->IsActiveAndEnabled(); });
    return systems;
}

// Rebuilds the list of systems from scratch and forgets which had adverts, so a repeated call
// needs new requests before a show can succeed. With no system found it sets the error flag that
// makes later requests and shows fail.
void AdsManager::Initialize() {
    _availableAdsSystem.clear();
    for (AdsSystemBase* s : CheckForAttachedAdsSystem()) _availableAdsSystem.emplace_back(s);
    _systemsWithAdsAvailable.clear();
    if (_availableAdsSystem.empty()) {
        _isInitialized = false;
        _errorInInitialization = true;
        Log::Warning("No ads system is attached to the ads manager's object");
        return;
    }
    _errorInInitialization = false;
    for (const auto& ref : _availableAdsSystem) {
        if (IAdsInterface* system = Interface(ref.Get())) {
            // Consent goes first, so that a system already knows it when its own Initialize runs.
            system->SetConsent(_consentForShowingAds);
            system->Initialize();
        }
    }
    SafeInvoke(OnAdsSystemInitialized);
    _isInitialized = true;
}

// Takes consent as given without asking and, unlike AskForConsent, initialises again even if that
// was done before.
void AdsManager::ForceInitialize() {
    _consentForShowingAds = true;
    Initialize();
}

// Offline, onFail runs inside this call; otherwise the work passes to the RequestAds routine. The
// time-out is always handed on, so the default here applies and not the one declared on
// RequestAds.
void AdsManager::RequestAdvertisement(AdsTypes type, RequestSuccess onSuccess, Callback onFail, AdsPositions position,
                                      float timeOutDuration, AdsExtraOptions extraOptions) {
    if (!LocalDataManager::Instance().IsConnectedToInternet) {
        Log::Info("Request ads ignored, as there is not internet connectivity.");
        SafeInvoke(onFail);
        return;
    }
    Log::Info("Requesting Ad: Type- {} Extra options: {}", ToString(type), OptionsToJson(extraOptions));
    StartRoutine(RequestAds(type, std::move(onSuccess), std::move(onFail), position, timeOutDuration,
                            std::move(extraOptions)));
}

// Asks the systems in turn, waits until they have answered or time is up, then counts those that
// hold an advert of this kind. With two systems, one success and one failure bring requestCount to
// 2, which ends the wait, and onSuccess gets 1 if the first still has its advert.
engine::Routine AdsManager::RequestAds(AdsTypes type, RequestSuccess onSuccess, Callback onFail, AdsPositions position,
                                       float timeOutDuration, AdsExtraOptions extraOptions) {
    if (_errorInInitialization) {
        SafeInvoke(onFail);
        co_await engine::EndOfFrame();
        _isRequestingAds = false;
        co_return;
    }
    _isRequestingAds = true;
    auto state = std::make_shared<RequestState>();
    for (const auto& ref : _availableAdsSystem) {
        AdsSystemBase* system = ref.Get();
        IAdsInterface* ads = Interface(system);
        if (!ads) continue;
        // The callback may run frames later, so it holds a Ref and asks again whether the system
        // still exists.
        engine::Ref<AdsSystemBase> answering = system;
        auto succeeded = [this, state, answering] {
            AdsSystemBase* s = answering.Get();
            // A system joins the list once, however many requests it answers, so it can't be
            // counted twice below.
            if (s && !Contains(_systemsWithAdsAvailable, s)) _systemsWithAdsAvailable.emplace_back(s);
            ++state->requestCount;
        };
        auto failed = [state] { ++state->requestCount; };
        try {
            ads->RequestAd(type, succeeded, failed, position, extraOptions);
        } catch (const std::exception& e) {
            Log::Info("Ad Request error: {}", e.what());
            // An exception ends the whole request early: later systems are not asked and the wait
            // below finishes at once. Systems already on the list are still counted.
            state->timeOut = true;
            break;
        }
    }
    // Not cancelled when the request ends earlier: it only sets a flag nobody reads any more.
    InvokeAfter(*this, [state] { state->timeOut = true; }, timeOutDuration);
    const int systems = static_cast<int>(_availableAdsSystem.size());
    // The predicate holds a plain pointer: the routine's own `state` keeps the record alive while
    // it waits, and a callable held across a suspension must not own anything (the compiler
    // may destroy such a temporary twice).
    const RequestState* counts = state.get();
    co_await engine::WaitUntil([counts, systems] { return counts->timeOut || counts->requestCount >= systems; });
    // The list is shared by all advert kinds and earlier requests, so being on it proves nothing
    // about this kind. A system listed for an interstitial counts towards a rewarded video only if
    // it has one now.
    int count = 0;
    for (const auto& ref : _systemsWithAdsAvailable) {
        if (AdsSystemBase* s = ref.Get(); s && s->IsAdsAvailable(type, extraOptions)) ++count;
    }
    if (count == 0) {
        SafeInvoke(onFail);
    } else {
        SafeInvoke(onSuccess, count);
    }
    // The flag drops only after the callbacks have run, so IsRequestingAds still answers true
    // inside onSuccess or onFail.
    co_await engine::EndOfFrame();
    _isRequestingAds = false;
}

// Applies the checks that need no waiting, connection first and premium status second; both
// refusals call onFail before this returns. What passes goes to the ShowAds routine.
void AdsManager::ShowAdvertisement(AdsTypes type, AdsPositions position, Callback onAdShown, Callback onAdClicked,
                                   RewardCallback onRewarded, FailCallback onFail, bool forceAds,
                                   AdsExtraOptions extraOptions, float invokeDelay, Callback onSkipped) {
    if (!LocalDataManager::Instance().IsConnectedToInternet) {
        Log::Info("Show ads ignored, as there is not internet connectivity.");
        SafeInvoke(onFail, std::string(kNoAdsAvailable));
        return;
    }
    Log::Info("Ads Manager::: -> Premium User: {} \n-> Force Ads: {}", BoolText(_isPremiumUser), BoolText(forceAds));
    const bool forcedBySettings = BaseSettings::Instance().ForceAds;
    if (forcedBySettings) Log::Info("Debug force Ads is true, ignoring premium status.");
    // Either force flag, the setting or the caller's argument, is enough to override premium
    // status.
    if (!forcedBySettings && !forceAds && _isPremiumUser) {
        // Premium users see no adverts; the caller still hears that none is coming.
        SafeInvoke(onFail, std::string(kPremiumUser));
        return;
    }
    Log::Info("Showing Ad: Type- {} Extra options: {} with delay: {}", ToString(type), OptionsToJson(extraOptions),
              invokeDelay);
    StartRoutine(ShowAds(type, position, std::move(onAdShown), std::move(onAdClicked), std::move(onRewarded),
                         std::move(onFail), std::move(extraOptions), invokeDelay, std::move(onSkipped)));
}

// Waits out the delay, picks the preferred system that has the advert, and hands it wrapped
// callbacks that also update the shared state and the static channels.
engine::Routine AdsManager::ShowAds(AdsTypes type, AdsPositions position, Callback onAdShown, Callback onAdClicked,
                                    RewardCallback onRewarded, FailCallback onFail, AdsExtraOptions extraOptions,
                                    float invokeDelay, Callback onSkipped) {
    // A zero or negative delay still waits for the next frame, so the advert is never shown from
    // inside the caller's own call.
    if (invokeDelay > 0) {
        co_await engine::WaitForSeconds(invokeDelay);
    } else {
        co_await engine::NextFrame();
    }
    const std::string noAds = kNoAdsAvailable;
    if (_errorInInitialization) {
        SafeInvoke(onFail, noAds);
        co_return;
    }
    // Destroyed systems must go before the sort and the search, since both dereference the Refs
    // unchecked.
    std::erase_if(_systemsWithAdsAvailable, [](const auto& r) { return !r.Get(); });
    if (_systemsWithAdsAvailable.empty()) {
        Log::Warning("Error: No Ads Available");
        SafeInvoke(onFail, noAds);
        co_return;
    }
    SortByPriority();
    AdsSystemBase* chosen = nullptr;
    // After sorting, the first match is the preferred one. With priorities 0 and 1, the second
    // system is chosen only when the first lacks this kind.
    for (const auto& ref : _systemsWithAdsAvailable) {
        if (ref->IsAdsAvailable(type, extraOptions)) {
            chosen = ref.Get();
            break;
        }
    }
    if (!chosen) {
        Log::Warning("Ad type of : {} is not available in all systems.", ToString(type));
        SafeInvoke(onFail, noAds);
        co_return;
    }
    const bool initialised = chosen->IsApiInitialized();
    const bool available = chosen->IsAdsAvailable(type, extraOptions);
    if (!initialised || !available) {
        Log::Warning("System Initialized: {}.\nAds available in the system: {}", BoolText(initialised), BoolText(available));
        SafeInvoke(onFail, noAds);
        co_return;
    }
    engine::Ref<AdsSystemBase> shown = chosen;
    // The caller hears first, then the advert is marked as served, then the channel announces it,
    // so channel listeners find the served status up to date.
    auto wrappedShown = [onAdShown = std::move(onAdShown), shown, type, position] {
        SafeInvoke(onAdShown);
        if (AdsSystemBase* s = shown.Get()) s->SetAdServedStatus(type, true);
        SafeInvoke(OnAdsShown, type, position);
    };
    auto wrappedRewarded = [onRewarded = std::move(onRewarded)](const std::string& data) {
        SafeInvoke(onRewarded, data);
        SafeInvoke(OnRewardVideoCompleted);
    };
    Callback skipped = std::move(onSkipped);
    // A rewarded video that pays nothing counts as a failure, so onFail moves into the skip
    // callback behind onSkipped. For the other kinds onSkipped is passed on as it is.
    if (type == AdsTypes::RewardedVideo) {
        skipped = [onSkipped = std::move(skipped), onFail = std::move(onFail)] {
            SafeInvoke(onSkipped);
            SafeInvoke(onFail, std::string(kRewardSkipped));
        };
    }
    // The cast can't give null here, because IsApiInitialized returned true above and does so only
    // after the same cast succeeds.
    Interface(chosen)->ShowAd(type, position, std::move(wrappedShown), std::move(onAdClicked),
                              std::move(wrappedRewarded), extraOptions, std::move(skipped));
    if (!Contains(_engagedAdvertisers, chosen)) _engagedAdvertisers.emplace_back(chosen);
}

// Asks every engaged system, not just the one showing this kind, so onAdHidden can run once per
// system: two engaged systems may call it twice. If nothing was ever shown it returns without
// calling back.
void AdsManager::HideAdvertisement(AdsTypes type, Callback onAdHidden, bool shouldReleaseFromCache) {
    if (_engagedAdvertisers.empty()) return;
    Log::Info("Hiding Ad: Type- {}", ToString(type));
    if (_errorInInitialization) return;
    for (const auto& ref : _engagedAdvertisers) {
        IAdsInterface* system = Interface(ref.Get());
        if (!system) continue;
        engine::Ref<AdsSystemBase> hidden = ref;
        system->HideAd(type, [onAdHidden, hidden, type] {
            SafeInvoke(onAdHidden);
            if (AdsSystemBase* s = hidden.Get()) s->SetAdServedStatus(type, false);
            SafeInvoke(OnAdsHidden, type);
        }, shouldReleaseFromCache);
    }
}

// The callback and the release flag go to each engaged system, which decides for itself which
// adverts to hide.
void AdsManager::HideAllAdvertisements(Callback onAdHidden, bool shouldReleaseFromCache) {
    if (_engagedAdvertisers.empty() || _errorInInitialization) return;
    for (const auto& ref : _engagedAdvertisers) {
        if (IAdsInterface* system = Interface(ref.Get())) system->HideAllAds(onAdHidden, shouldReleaseFromCache);
    }
}

// Looks only at systems that have answered a request with success, so it is false before the first
// one. It also prunes and sorts the shared list, which is why it isn't const.
bool AdsManager::IsAdsAvailable(AdsTypes type, const AdsExtraOptions& extraOptions) {
    std::erase_if(_systemsWithAdsAvailable, [](const auto& r) { return !r.Get(); });
    if (_systemsWithAdsAvailable.empty() || !LocalDataManager::Instance().IsConnectedToInternet) return false;
    SortByPriority();
    for (const auto& ref : _systemsWithAdsAvailable) {
        if (ref->IsAdsAvailable(type, extraOptions)) {
            Log::Info("Ad system type - {} is available", ToString(type));
            return true;
        }
    }
    Log::Warning("Ad system type - {} is not Available", ToString(type));
    return false;
}

void AdsManager::SetPremiumUser(bool isPremium) {
    Log::Info("Premium user: {}", BoolText(isPremium));
    // Becoming premium takes down adverts on show and releases them from the cache. Going back
    // only clears the flag and brings nothing back.
    if (isPremium) HideAllAdvertisements({}, true);
    _isPremiumUser = isPremium;
}

// Needs a list without dead Refs, so callers prune it first. The stable sort keeps systems of
// equal priority in the order they joined.
void AdsManager::SortByPriority() {
    std::stable_sort(_systemsWithAdsAvailable.begin(), _systemsWithAdsAvailable.end(),
                     [](const auto& a, const auto& b) { return a->Priority < b->Priority; });
}

// The channels are static and outlive a manager, so clearing them drops listeners that would
// otherwise carry over to the next one. AskConsent, also static, stays installed.
void AdsManager::RefreshStaticOnDestroy() {
    OnAdsSystemInitialized.Clear();
    OnAdsShown.Clear();
    OnAdsHidden.Clear();
    OnRewardVideoCompleted.Clear();
}

}  // namespace game
