#pragma once
// The store: the power-up page (each power-up's level as bars, and an upgrade for the price
// shown) and the booster page (how many of each consumable the player owns), the player's coins,
// and a "not enough coins" strip that slides in for 2 seconds when an upgrade cannot be paid. It
// mirrors the power-up manager and forwards upgrade requests to it.
//
// Each show asks the manager for the current levels, prices and counts, so the store is right
// whenever it opens, not only if it happened to be listening when the player record was loaded.
// The consumable offer at the start of a run listens to the manager itself; the store only
// passes the counts on to it.

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/util/Math.h"
#include "game/ui/framework/UIPanel.h"
#include "game/ui/screens/ConsumableCountText.h"
#include "game/ui/screens/PowerUpUIBlocks.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class LayoutRect;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace game {

class ConsumablePopUpUI;

class PowerUpUIPanel : public UIPanel {
public:
    static constexpr float kStripSlideSeconds = 0.2f;
    static constexpr float kStripShownSeconds = 2.0f;
    static constexpr const char* kMaxLevelText = "Max Level";

    engine::Ref<engine::SceneObject> _powerUpPanel;       // layout
    engine::Ref<engine::SceneObject> _boosterPanel;       // layout
    engine::Ref<engine::TextLabel> _coinsText;            // layout
    engine::Ref<ConsumablePopUpUI> _useConsumablePopUp;   // layout
    std::vector<PowerUpUIBlocks> _powerUpUIBlocks;        // layout
    std::vector<ConsumableCountText> _consumableCount;    // layout
    engine::Ref<engine::LayoutRect> _notEnoughCoinsPopUp; // layout

    engine::Vec3 NotEnoughCoinsShowPos() const { return _notEnoughCoinsShowPos; }
    engine::Vec3 NotEnoughCoinsHidePos() const { return _notEnoughCoinsHidePos; }

    void ActivatePowerUpPanel();
    void ActivateBoosterPanel();
    void DeactivateAll();
    void OnClickUpgradePowerUp(EPowerUpType type);
    void SetPowerUpDetails(EPowerUpType type, int level, int nextUpgradeCost);
    void SetConsumableDetails(EConsumables type, int count);
    void ShowNotEnoughCoins();
    void UpdatePlayerCoins(int64_t coins);
    void LogAnalytics();

    void ActivatePanel(bool ignoreUnityTimeScale) override;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void LogEvent(std::string_view name);

    engine::Vec3 _notEnoughCoinsShowPos{};
    engine::Vec3 _notEnoughCoinsHidePos{};
    engine::TweenHandle _strip;
    std::string _upgradeEvent;  // reused for "PowerUp_<name>_Upgrade"
};

}  // namespace game
