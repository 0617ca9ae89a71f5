#pragma once
// The free-coins offer: a rewarded advert for 50 coins. A paid advert closes the offer and adds
// the coins; a refused one closes it and shows the no-ads message; one closed without paying
// leaves it open with its button disabled until the player closes it.

#include "engine/core/Object.h"
#include "game/ui/framework/UIPanel.h"

#include <cstdint>

namespace engine {
class Button;
}

namespace game {

class UINoAdsPanel;

class EarnGoldUIPanel : public UIPanel {
public:
    static constexpr int32_t kWatchAdRewardCoins = 50;

    // Editor values.
    int32_t _watchAdRewardCoins = kWatchAdRewardCoins;
    engine::Ref<engine::Button> _watchAdButton;
    engine::Ref<UINoAdsPanel> _noAdsPanel;

    void OnClickWatchAdToEarnGold();
    void GiveRewardGold();
    void RewardFailed();
    // The advert was skipped: it pays as if watched.
    void SkippedAd();

    void ActivatePanel(bool ignoreUnityTimeScale) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
