/*
 * Shows the store's power-up and booster tabs and passes upgrade presses to PowerUpManager. Data
 * comes back through events: the manager announces levels, costs, counts and a lack of coins, and
 * the handlers here write them to the labels and bars. The subscriptions last while the panel is
 * enabled, whereas the button handlers are added once in OnStart. The strip that reports too few
 * coins needs the two positions OnCreate works out.
 */
#include "game/ui/screens/PowerUpUIPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/services/FirebaseSystem.h"
#include "game/ui/screens/ConsumablePopUpUI.h"

#include <fmt/format.h>

namespace game {

namespace {

void ShowObject(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(on);
}

// Formats into a stack buffer, so no string is allocated. format_to_n returns the full length even
// when the text was cut, so the size is capped: 40 characters would give 32.
template <typename... Args>
void SetLabel(const engine::Ref<engine::TextLabel>& ref, fmt::format_string<Args...> format, Args&&... args) {
    engine::TextLabel* label = ref.Get();
    if (!label) return;
    char buffer[32];
    const auto result = fmt::format_to_n(buffer, sizeof(buffer), format, std::forward<Args>(args)...);
    label->SetText({buffer, std::min(result.size, sizeof(buffer))});
}

}  // namespace

void PowerUpUIPanel::LogEvent(std::string_view name) { FirebaseSystem::Instance().LogEvent(name); }

void PowerUpUIPanel::OnCreate() {
    UIPanel::OnCreate();
    if (engine::LayoutRect* strip = _notEnoughCoinsPopUp.Get()) {
        // The layout's own position is the shown one, so it must be read before the strip is
        // moved. The hidden one lies one strip width to the left: shown at x 20 with width 300, it
        // hides at -280.
        const engine::Vec2 shown = strip->AnchoredPosition();
        _notEnoughCoinsShowPos = {shown.x, shown.y, 0};
        _notEnoughCoinsHidePos = _notEnoughCoinsShowPos - engine::Vec3{strip->Size().x, 0, 0};
        strip->SetAnchoredPosition({_notEnoughCoinsHidePos.x, _notEnoughCoinsHidePos.y});
        strip->Owner().SetActive(false);
    }
}

void PowerUpUIPanel::OnStart() {
    for (const PowerUpUIBlocks& block : _powerUpUIBlocks) {
        if (engine::Button* button = block.UpgradeButton.Get()) {
            // The type is captured by value, so the handler does not depend on the block staying
            // where it is.
            const EPowerUpType type = block.EPowerUpType;
            button->OnClick().Subscribe([this, type] { OnClickUpgradePowerUp(type); });
        }
    }
}

void PowerUpUIPanel::OnEnable() {
    UIPanel::OnEnable();
    PowerUpManager::OnSetPowerUpDetails.Subscribe(this, &PowerUpUIPanel::SetPowerUpDetails);
    PowerUpManager::OnSetConsumableDetails.Subscribe(this, &PowerUpUIPanel::SetConsumableDetails);
    PowerUpManager::OnShowNotEnoughCoins.Subscribe(this, &PowerUpUIPanel::ShowNotEnoughCoins);
    GameManager::OnUpdatePlayerCoins.Subscribe(this, &PowerUpUIPanel::UpdatePlayerCoins);
    OnActivate.Subscribe(this, &PowerUpUIPanel::LogAnalytics);
}

void PowerUpUIPanel::OnDisable() {
    UIPanel::OnDisable();
    PowerUpManager::OnSetPowerUpDetails.Unsubscribe(this, &PowerUpUIPanel::SetPowerUpDetails);
    PowerUpManager::OnSetConsumableDetails.Unsubscribe(this, &PowerUpUIPanel::SetConsumableDetails);
    PowerUpManager::OnShowNotEnoughCoins.Unsubscribe(this, &PowerUpUIPanel::ShowNotEnoughCoins);
    GameManager::OnUpdatePlayerCoins.Unsubscribe(this, &PowerUpUIPanel::UpdatePlayerCoins);
    OnActivate.Unsubscribe(this, &PowerUpUIPanel::LogAnalytics);
    // Both tabs are hidden here and OnEnable shows neither, so a tab has to be chosen again
    // afterwards.
    DeactivateAll();
}

void PowerUpUIPanel::ActivatePanel(bool ignoreUnityTimeScale) {
    // The numbers are refreshed before the base call starts showing the panel. Coins are read
    // directly, as the coin event may not fire on opening.
    PowerUpManager::Instance().AnnounceDetails();
    UpdatePlayerCoins(GameManager::Instance().GetPlayerData().Coins);
    UIPanel::ActivatePanel(ignoreUnityTimeScale);
}

void PowerUpUIPanel::LogAnalytics() { LogEvent("Open_Store"); }

void PowerUpUIPanel::ActivatePowerUpPanel() {
    ShowObject(_powerUpPanel, true);
    ShowObject(_boosterPanel, false);
    LogEvent("Open_PowerUp_Store");
}

void PowerUpUIPanel::ActivateBoosterPanel() {
    ShowObject(_powerUpPanel, false);
    ShowObject(_boosterPanel, true);
    LogEvent("Open_Booster_Store");
}

void PowerUpUIPanel::DeactivateAll() {
    ShowObject(_powerUpPanel, false);
    ShowObject(_boosterPanel, false);
}

void PowerUpUIPanel::OnClickUpgradePowerUp(EPowerUpType type) {
    // The request returns nothing that is looked at here, so the event below is logged for each
    // press, whether or not an upgrade follows.
    PowerUpManager::Instance().RequestUpgradePowerUp(type);
    // Clearing the member string keeps its capacity for the next name.
    _upgradeEvent.clear();
    fmt::format_to(std::back_inserter(_upgradeEvent), "PowerUp_{}_Upgrade", ToString(type));
    LogEvent(_upgradeEvent);
}

void PowerUpUIPanel::SetPowerUpDetails(EPowerUpType type, int level, int nextUpgradeCost) {
    for (PowerUpUIBlocks& block : _powerUpUIBlocks) {
        if (block.EPowerUpType != type) continue;
        for (size_t i = 0; i < block.PowerUpLevelBars.size(); ++i) {
            // Levels count from 0: level 2 lights bars 0, 1 and 2, and level -1 lights none. The
            // cast keeps the comparison signed; unsigned, -1 would light them all.
            ShowObject(block.PowerUpLevelBars[i], static_cast<int>(i) <= level);
        }
        // kNoNextUpgrade is a marker, not a price, so it must not reach the cost label.
        if (nextUpgradeCost == PowerUpManager::kNoNextUpgrade) {
            if (engine::Button* button = block.UpgradeButton.Get()) button->SetInteractable(false);
            if (engine::TextLabel* label = block.UpgradeText.Get()) label->SetText(kMaxLevelText);
            if (engine::TextLabel* cost = block.PowerUpCostText.Get()) cost->SetText({});
        } else {
            SetLabel(block.PowerUpCostText, "{}", nextUpgradeCost);
        }
        return;
    }
}

void PowerUpUIPanel::SetConsumableDetails(EConsumables type, int count) {
    for (const ConsumableCountText& entry : _consumableCount) {
        if (entry.Type != type) continue;
        SetLabel(entry.Text, "{}", count);
        // Leaves the loop only, because the pop-up must hear of the count even when no label
        // matches the type.
        break;
    }
    if (ConsumablePopUpUI* offer = _useConsumablePopUp.Get()) offer->SetConsumableCount(type, count);
}

void PowerUpUIPanel::ShowNotEnoughCoins() {
    engine::LayoutRect* strip = _notEnoughCoinsPopUp.Get();
    if (!strip) return;
    strip->Owner().SetActive(true);
    // An earlier run has to stop first, or two sequences would move the same x and the older one's
    // last step would hide the strip early.
    _strip.Kill();
    auto getX = [strip] { return strip->AnchoredPosition().x; };
    auto setX = [strip](float x) { strip->SetAnchoredPosition({x, strip->AnchoredPosition().y}); };
    _strip = engine::Tweens::Sequence()
                 .Append(engine::Tweens::To(getX, setX, _notEnoughCoinsShowPos.x, kStripSlideSeconds).SetEase(engine::Ease::OutQuad))
                 .AppendInterval(kStripShownSeconds)
                 .Append(engine::Tweens::To(getX, setX, _notEnoughCoinsHidePos.x, kStripSlideSeconds).SetEase(engine::Ease::InQuad))
                 .AppendCallback([strip] { strip->Owner().SetActive(false); })
                 .SetTarget(&strip->Owner())
                 .SetRealTime();
}

void PowerUpUIPanel::UpdatePlayerCoins(int64_t coins) { SetLabel(_coinsText, "{}", coins); }

}  // namespace game
