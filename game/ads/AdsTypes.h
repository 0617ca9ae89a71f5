#pragma once
// The kinds of advert. The numbers are stored and compared; the names appear in log lines.

#include <string_view>

namespace game {

enum class AdsTypes { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

// The value's name ("RewardedVideo"); empty for a value outside the list.
std::string_view ToString(AdsTypes type);

}  // namespace game
