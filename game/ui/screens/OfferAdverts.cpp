#include "game/ui/screens/OfferAdverts.h"

#include "engine/util/Log.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/DelegatesExtensions.h"

namespace game {

void OfferAdverts::ShowRewarded(std::string_view placement, Step /*onRewarded*/, Step onFail, Step /*onClosedUnpaid*/) {
    engine::Log::Info("Showing Ad: Type- {} Placement- {}", ToString(AdsTypes::RewardedVideo), placement);
    SafeInvoke(onFail);
}

void OfferAdverts::ShowInterstitial(std::string_view placement, Step /*onAdShown*/) {
    engine::Log::Info("Showing Ad: Type- {} Placement- {}", ToString(AdsTypes::Interstitial), placement);
}

void OfferAdverts::ShowBanner(std::string_view placement) {
    engine::Log::Info("Showing Ad: Type- {} Placement- {}", ToString(AdsTypes::Banner), placement);
}

}  // namespace game
