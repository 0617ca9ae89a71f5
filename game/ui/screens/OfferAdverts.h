#pragma once
// The one place the offers, the menu and the placements ask the ads manager to show or hide an
// advert. Each call names what the offer needs: a rewarded advert with its three outcomes (paid,
// refused, closed without paying), an interstitial at a placement with a step once it showed,
// and the banner.
//
// A show the ads manager refuses (no advert ready, no network) ends a rewarded offer through its
// onFail; an interstitial that never shows never calls its step.

#include "engine/util/InplaceFunction.h"

#include <string_view>

namespace game {

class OfferAdverts {
public:
    using Step = engine::InplaceFunction<void()>;

    // A rewarded video at the placement: exactly one of the three steps follows, on the main
    // thread.
    static void ShowRewarded(std::string_view placement, Step onRewarded, Step onFail, Step onClosedUnpaid);
    static void ShowInterstitial(std::string_view placement, Step onAdShown);
    static void ShowBanner(std::string_view placement);
};

}  // namespace game
