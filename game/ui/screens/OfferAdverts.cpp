#include "game/ui/screens/OfferAdverts.h"

#include "game/ads/AdsExtraOptions.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/DelegatesExtensions.h"

#include <memory>
#include <string>
#include <utility>

namespace game {

namespace {

// The three outcomes of a rewarded advert, of which exactly the first to arrive is taken: a
// network that reports a skip both as a failure and as a skip still ends the offer once.
struct RewardedOutcome {
    OfferAdverts::Step onRewarded, onFail, onClosedUnpaid;
    bool ended = false;

    void End(OfferAdverts::Step& step) {
        if (ended) return;
        ended = true;
        SafeInvoke(step);
    }
};

// What the ads system says when a rewarded advert closes before it has paid.
constexpr std::string_view kSkipped = "Reward Video Skipped";

}  // namespace

void OfferAdverts::ShowRewarded(std::string_view placement, Step onRewarded, Step onFail, Step onClosedUnpaid) {
    auto outcome = std::make_shared<RewardedOutcome>();
    outcome->onRewarded = std::move(onRewarded);
    outcome->onFail = std::move(onFail);
    outcome->onClosedUnpaid = std::move(onClosedUnpaid);
    AdsManager::Instance().ShowAdvertisement(
        AdsTypes::RewardedVideo, AdsPositions::Top, {}, {},
        [outcome](const std::string&) { outcome->End(outcome->onRewarded); },
        [outcome](const std::string& reason) {
            outcome->End(reason == kSkipped ? outcome->onClosedUnpaid : outcome->onFail);
        },
        false, PlacementOptions(placement), 0.0f, [outcome] { outcome->End(outcome->onClosedUnpaid); });
}

void OfferAdverts::ShowInterstitial(std::string_view placement, Step onAdShown) {
    auto shown = std::make_shared<Step>(std::move(onAdShown));
    AdsManager::Instance().ShowAdvertisement(AdsTypes::Interstitial, AdsPositions::Top, [shown] { SafeInvoke(*shown); },
                                             {}, {}, {}, false, PlacementOptions(placement));
}

void OfferAdverts::ShowBanner(std::string_view placement) {
    AdsManager::Instance().ShowAdvertisement(AdsTypes::Banner, AdsPositions::Bottom, {}, {}, {}, {}, false,
                                             PlacementOptions(placement));
}

}  // namespace game
