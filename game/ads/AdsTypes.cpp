/*
 * Gives each advert kind its log name.
 */
#include "game/ads/AdsTypes.h"

namespace game {

std::string_view ToString(AdsTypes type) {
    switch (type) {
        case AdsTypes::Banner: return "Banner";
        case AdsTypes::Interstitial: return "Interstitial";
        case AdsTypes::RewardedVideo: return "RewardedVideo";
    }
    // Reached only by a number cast from outside the enum, such as 3.
    return {};
}

}  // namespace game
