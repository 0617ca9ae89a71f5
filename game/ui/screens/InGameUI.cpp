/*
 * Mirrors run and power-up events onto the HUD's labels, icons and draining fills. The
 * subscriptions in OnEnable and OnDisable must stay matched pairs, so that a disabled HUD receives
 * no events. Power-up and consumable events look up their display by type and do nothing when the
 * list has none, while figures are compared with the last one shown before text is formatted.
 */
#include "game/ui/screens/InGameUI.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"

#include <fmt/format.h>

#include <string_view>

namespace game {

namespace {

// Formats into a stack buffer: no heap, whatever the figure.
template <typename... Args>
std::string_view Format(char (&buffer)[32], fmt::format_string<Args...> format, Args&&... args) {
    // format_to_n writes at most 32 characters but reports the untruncated length, so the view's
    // size is capped at the buffer's. The view points into the caller's buffer and is valid only
    // as long as that is.
    const auto result = fmt::format_to_n(buffer, sizeof(buffer), format, std::forward<Args>(args)...);
    return {buffer, std::min(result.size, sizeof(buffer))};
}

void Show(const engine::Ref<engine::SceneObject>& node, bool on) {
    if (engine::SceneObject* o = node.Get()) o->SetActive(on);
}

}  // namespace

void InGameUI::OnCreate() { _fills.resize(_activePowerUpList.size()); }

void InGameUI::OnEnable() {
    PowerUpManager::OnActivatePowerUp.Subscribe(this, &InGameUI::ShowActivePowerUp);
    PowerUpManager::OnDeactivatePowerUp.Subscribe(this, &InGameUI::HideActivePowerUp);
    PowerUpManager::OnActivateConsumable.Subscribe(this, &InGameUI::ShowActiveConsumable);
    PowerUpManager::OnStartConsumableEffect.Subscribe(this, &InGameUI::StartConsumableEffect);
    GameManager::OnUpdateRunDistance.Subscribe(this, &InGameUI::UpdateRunDistance);
    GameManager::OnCoinCollected.Subscribe(this, &InGameUI::UpdateCoins);
}

void InGameUI::OnDisable() {
    PowerUpManager::OnActivatePowerUp.Unsubscribe(this, &InGameUI::ShowActivePowerUp);
    PowerUpManager::OnDeactivatePowerUp.Unsubscribe(this, &InGameUI::HideActivePowerUp);
    PowerUpManager::OnActivateConsumable.Unsubscribe(this, &InGameUI::ShowActiveConsumable);
    PowerUpManager::OnStartConsumableEffect.Unsubscribe(this, &InGameUI::StartConsumableEffect);
    GameManager::OnUpdateRunDistance.Unsubscribe(this, &InGameUI::UpdateRunDistance);
    GameManager::OnCoinCollected.Unsubscribe(this, &InGameUI::UpdateCoins);
}

ActivePowerUpDisplay* InGameUI::Find(EPowerUpType type) {
    for (ActivePowerUpDisplay& d : _activePowerUpList) {
        // With duplicate types the first display wins. The pointer leads into the vector itself,
        // which ShowActivePowerUp relies on.
        if (d.PowerUpType == type) return &d;
    }
    return nullptr;
}

ActiveConsumableDisplay* InGameUI::Find(EConsumables type) {
    for (ActiveConsumableDisplay& d : _activeConsumableList) {
        if (d.ConsumableType == type) return &d;
    }
    return nullptr;
}

void InGameUI::ShowActivePowerUp(EPowerUpType type, float duration) {
    ActivePowerUpDisplay* display = Find(type);
    if (!display) return;
    Show(display->Transform, true);
    engine::UiImage* fill = display->FillImage.Get();
    if (!fill) return;
    // Subtracting the vector's start from the pointer gives the display's index: the third display
    // yields 2, which is also its slot in _fills.
    const auto index = static_cast<size_t>(display - _activePowerUpList.data());
    if (_fills.size() < _activePowerUpList.size()) _fills.resize(_activePowerUpList.size());
    // The earlier fill has to stop first, or two tweens would write different amounts to the same
    // image.
    _fills[index].Kill();
    fill->SetFillAmount(1);
    // Linear easing keeps the fill equal to the share of time left: 2 s into a duration of 8 s it
    // stands at 0.75.
    _fills[index] = engine::Tweens::FromTo(1.0f, 0.0f, duration, [fill](float amount) { fill->SetFillAmount(amount); })
                        .SetEase(engine::Ease::Linear)
                        .SetTarget(&fill->Owner());
}

void InGameUI::HideActivePowerUp(EPowerUpType type) {
    // This hides the node and leaves the tween's handle in _fills, where the next
    // ShowActivePowerUp kills it.
    if (ActivePowerUpDisplay* display = Find(type)) Show(display->Transform, false);
}

void InGameUI::ShowActiveConsumable(EConsumables type) {
    if (ActiveConsumableDisplay* display = Find(type)) Show(display->Transform, true);
}

void InGameUI::StartConsumableEffect(EConsumables type) {
    if (ActiveConsumableDisplay* display = Find(type)) Show(display->Transform, false);
}

void InGameUI::UpdateRunDistance(int distance) {
    engine::TextLabel* label = _runDistanceText.Get();
    // The stored figure starts at -1, so a first distance of 0 still counts as a change and is
    // written.
    if (!label || distance == _shownDistance) return;
    _shownDistance = distance;
    char buffer[32];
    label->SetText(Format(buffer, "{} m", distance));
}

void InGameUI::UpdateCoins(int coins) {
    engine::TextLabel* label = _coinCountText.Get();
    // A missing label returns before _shownCoins is stored, so the figure isn't taken as shown
    // when no label received it.
    if (!label || coins == _shownCoins) return;
    _shownCoins = coins;
    char buffer[32];
    label->SetText(Format(buffer, "{}", coins));
}

}  // namespace game
