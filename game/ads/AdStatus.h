#pragma once
// An advert type an ad system is currently showing.

#include "game/ads/AdsTypes.h"

namespace game {

struct AdStatus {
    AdStatus(AdsTypes type, bool isShowing) : Type(type), IsShowing(isShowing) {}

    AdsTypes Type;
    bool IsShowing;
};

}  // namespace game
