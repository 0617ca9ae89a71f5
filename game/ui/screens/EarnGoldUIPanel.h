#pragma once
// The free-coins offer: a rewarded advert for 50 coins. A paid advert closes the offer and adds
// the coins; a refused one closes it and shows the no-ads message; one closed without paying
// leaves it open with its button disabled until the player closes it (RewardedOfferPanel.h).

#include "game/ui/screens/RewardedOfferPanel.h"

#include <cstdint>

namespace game {

class EarnGoldUIPanel : public RewardedOfferPanel {
public:
    static constexpr int32_t kWatchAdRewardCoins = 50;

    // Editor values.
    int32_t _watchAdRewardCoins = kWatchAdRewardCoins;

    void OnClickWatchAdToEarnGold() { WatchAd(); }
    void GiveRewardGold();
    // The advert was skipped: it pays as if watched.
    void SkippedAd();

    void ActivatePanel(bool ignoreUnityTimeScale) override;

protected:
    void GiveReward() override { GiveRewardGold(); }
    ECallType CallType() const override { return ECallType::EarnGold; }
};

}  // namespace game
