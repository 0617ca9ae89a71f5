#pragma once
// The one place the game asks for adverts. It hides the ad systems attached next to it (each an
// AdsSystemBase with IAdsInterface) behind plain callbacks: a request answers with the number of
// systems that have an advert of the kind, or fails; a show goes to the preferred system (lowest
// priority) that has the advert, after looking a second time, and then the system's network
// answers through the show callbacks. It owns the consent handed to the systems and the
// premium-user switch, and announces initialisation, shown and hidden adverts and completed
// reward videos on its four static channels.
//
// With no system attached it stays in its error state: every request and show fails. Requests
// and shows go through the internet check first (refused offline). Everything runs on the main
// thread; request and show routines are stepped once per frame and may overlap.
//
// Every caller hears an outcome: a premium user's show is answered with onFail("Premium User")
// instead of nothing, and a rewarded show that is closed before its reward (or fails to play)
// calls onFail("Reward Video Skipped") after the caller's onSkipped.

#include "engine/core/Channel.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/ads/AdsExtraOptions.h"
#include "game/ads/AdsPositions.h"
#include "game/ads/AdsTypes.h"
#include "game/foundation/GenericManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class AdsSystemBase;

class AdsManager : public GenericManager<AdsManager> {
public:
    using RequestSuccess = std::function<void(int count)>;
    using Callback = std::function<void()>;
    using RewardCallback = std::function<void(const std::string& data)>;
    using FailCallback = std::function<void(const std::string& reason)>;
    using ConsentCallback = std::function<void(bool)>;

    static constexpr const char* kNoAdsAvailable = "No Ads Available";
    static constexpr const char* kPremiumUser = "Premium User";
    static constexpr const char* kRewardSkipped = "Reward Video Skipped";

    static inline engine::Channel<> OnAdsSystemInitialized;
    static inline engine::Channel<AdsTypes, AdsPositions> OnAdsShown;
    static inline engine::Channel<AdsTypes> OnAdsHidden;
    static inline engine::Channel<> OnRewardVideoCompleted;

    bool IsRequestingAds() const { return _isRequestingAds; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsPremiumUser() const { return _isPremiumUser; }

    // The consent question put to the player (the yes/no pop-up of the interface layer, which
    // installs it): the text, the button labels, and the answer to call. Without one, consent
    // that is not stored is treated as declined, with a warning.
    using ConsentPrompt = std::function<void(const std::string& text, bool landscape, ConsentCallback answer)>;
    static inline ConsentPrompt AskConsent;

    // Asks the player for consent unless it is stored, then initialises. Storing the answer is the
    // caller's business.
    virtual void AskForConsent(bool storedValue, ConsentCallback onConsent);
    virtual void Initialize();
    void ForceInitialize();
    std::vector<AdsSystemBase*> CheckForAttachedAdsSystem() const;

    void RequestAdvertisement(AdsTypes type, RequestSuccess onSuccess = {}, Callback onFail = {},
                              AdsPositions position = AdsPositions::Top, float timeOutDuration = 5.0f,
                              AdsExtraOptions extraOptions = std::nullopt);
    void ShowAdvertisement(AdsTypes type, AdsPositions position = AdsPositions::Top, Callback onAdShown = {},
                           Callback onAdClicked = {}, RewardCallback onRewarded = {}, FailCallback onFail = {},
                           bool forceAds = false, AdsExtraOptions extraOptions = std::nullopt,
                           float invokeDelay = 0.0f, Callback onSkipped = {});
    virtual void HideAdvertisement(AdsTypes type, Callback onAdHidden = {}, bool shouldReleaseFromCache = false);
    virtual void HideAllAdvertisements(Callback onAdHidden = {}, bool shouldReleaseFromCache = false);
    virtual bool IsAdsAvailable(AdsTypes type, const AdsExtraOptions& extraOptions = std::nullopt);
    virtual void SetPremiumUser(bool isPremium);

    void RefreshStaticOnDestroy() override;

protected:
    virtual engine::Routine RequestAds(AdsTypes type, RequestSuccess onSuccess, Callback onFail,
                                       AdsPositions position = AdsPositions::Top, float timeOutDuration = 8.0f,
                                       AdsExtraOptions extraOptions = std::nullopt);
    virtual engine::Routine ShowAds(AdsTypes type, AdsPositions position, Callback onAdShown, Callback onAdClicked,
                                    RewardCallback onRewarded, FailCallback onFail, AdsExtraOptions extraOptions,
                                    float invokeDelay, Callback onSkipped);

private:
    void SortByPriority();

    using SystemList = std::vector<engine::Ref<AdsSystemBase>>;

    SystemList _availableAdsSystem;
    SystemList _systemsWithAdsAvailable;
    SystemList _engagedAdvertisers;
    bool _isInitialized = false;
    bool _errorInInitialization = false;
    bool _isRequestingAds = false;
    bool _isPremiumUser = false;
    bool _consentForShowingAds = false;
};

}  // namespace game
