/*
 * Pays the free-coins reward by closing the offer first and crediting the coins after, and offers
 * the advert again before the panel opens.
 */
#include "game/ui/screens/EarnGoldUIPanel.h"

#include "game/run/GameManager.h"

namespace game {

void EarnGoldUIPanel::ActivatePanel(bool ignoreUnityTimeScale) {
    // Each opening offers the advert again.
    OfferAgain();
    UIPanel::ActivatePanel(ignoreUnityTimeScale);
}

void EarnGoldUIPanel::GiveRewardGold() {
    DeactivatePanel(true);
    GameManager::Instance().RewardCoinsEarned(_watchAdRewardCoins);
}

void EarnGoldUIPanel::SkippedAd() { GiveRewardGold(); }

}  // namespace game
