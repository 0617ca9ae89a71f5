/*
 * Runs a timed offer as a chain of slide in, wait, slide out. Show opens the offer and slides the
 * strip in; the end of that slide starts WaitForChoice, and either the wait running out or a
 * button press settles the offer and calls Hide. Both outcomes share _decided, which whichever
 * comes first sets, so the other does nothing. SlideTo carries both directions and picks the next
 * step when the tween completes.
 */
#include "game/ui/screens/ConsumablePopUpUI.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

void ConsumablePopUpUI::OnCreate() {
    if (engine::LayoutRect* strip = _rectTransform.Get()) {
        const engine::Vec2 shown = strip->AnchoredPosition();
        _showPosition = {shown.x, shown.y, 0};
        // The layout's position is taken as the shown one, and hidden is one strip width to its
        // left: shown at x = 0 with a width of 400, it hides at x = -400.
        _hidePosition = _showPosition - engine::Vec3{strip->Size().x, 0, 0};
        strip->SetAnchoredPosition({_hidePosition.x, _hidePosition.y});
        strip->Owner().SetActive(false);
    }
    for (const Consumable& entry : _consumableComponentList) {
        if (engine::Button* button = entry.Button.Get()) {
            const EConsumables type = entry.EConsumableType;
            button->OnClick().Subscribe([this, type] { OnClickUseConsumable(type); });
        }
    }
}

void ConsumablePopUpUI::OnEnable() {
    PowerUpManager::OnShowConsumableButtons.Subscribe(this, &ConsumablePopUpUI::Show);
    PowerUpManager::OnSetConsumableDetails.Subscribe(this, &ConsumablePopUpUI::SetConsumableCount);
}

void ConsumablePopUpUI::OnDisable() {
    PowerUpManager::OnShowConsumableButtons.Unsubscribe(this, &ConsumablePopUpUI::Show);
    PowerUpManager::OnSetConsumableDetails.Unsubscribe(this, &ConsumablePopUpUI::SetConsumableCount);
}

void ConsumablePopUpUI::SetInteractable(bool on) {
    for (const Consumable& entry : _consumableComponentList) {
        if (engine::Button* button = entry.Button.Get()) button->SetInteractable(on);
    }
}

void ConsumablePopUpUI::SlideTo(float x, float delay, bool thenDeactivate) {
    engine::LayoutRect* strip = _rectTransform.Get();
    if (!strip) return;
    // A slide still under way is ended first, since two tweens would both write the strip's x.
    _slide.Kill();
    _slide = engine::Tweens::To([strip] { return strip->AnchoredPosition().x; },
                                [strip](float v) { strip->SetAnchoredPosition({v, strip->AnchoredPosition().y}); }, x,
                                kSlideSeconds)
                 .SetDelay(delay)
                 .SetEase(engine::Ease::OutQuad)
                 .SetTarget(&strip->Owner())
                 .OnComplete([this, thenDeactivate] {
                     if (thenDeactivate) {
                         if (engine::LayoutRect* s = _rectTransform.Get()) s->Owner().SetActive(false);
                     } else if (!_decided) {
                         StopRoutine(_wait);
                         _wait = StartRoutine(WaitForChoice());
                     }
                 });
}

void ConsumablePopUpUI::Show(const std::vector<EConsumables>& usableConsumableList) {
    // Reopens the offer; until this first happens the flag is true and clicks are ignored.
    _decided = false;
    if (engine::LayoutRect* strip = _rectTransform.Get()) strip->Owner().SetActive(true);
    for (const Consumable& entry : _consumableComponentList) {
        engine::Button* button = entry.Button.Get();
        if (!button) continue;
        // Consumables missing from the list keep their button on the strip, but it cannot be
        // pressed. This also undoes the disabling left by the previous offer.
        button->SetInteractable(std::ranges::find(usableConsumableList, entry.EConsumableType) != usableConsumableList.end());
    }
    if (engine::UiImage* fill = _timerFill.Get()) fill->SetFillAmount(1);
    SlideTo(_showPosition.x, 0, false);
}

engine::Routine ConsumablePopUpUI::WaitForChoice() {
    float waited = 0;
    while (waited < kWaitSeconds) {
        co_await engine::NextFrame();
        waited += engine::Time::DeltaTime();
        // Drains in step with the wait: 1.5 s into the 3 s the fill is 0.5.
        if (engine::UiImage* fill = _timerFill.Get()) fill->SetFillAmount(1.0f - waited / kWaitSeconds);
    }
    if (_decided) co_return;
    _decided = true;
    SetInteractable(false);
    // A run started meanwhile by anything else is not started again.
    GameManager& manager = GameManager::Instance();
    if (!manager.IsGameStarted) manager.StartGame();
    Hide(0);
}

void ConsumablePopUpUI::OnClickUseConsumable(EConsumables type) {
    if (_decided) return;
    // Set before the calls below, so a second click or the end of the wait finds the offer
    // settled.
    _decided = true;
    StopRoutine(_wait);
    SetInteractable(false);
    // Must come before the save, which would otherwise write the record with the consumable still
    // in stock.
    PowerUpManager::Instance().ActivateConsumable(type);
    // The spent consumable reaches the store now, not at the end of the run.
    GameManager::Instance().SavePlayerData();
    Hide(kHideAfterChoice);
}

void ConsumablePopUpUI::Hide(float delay) { SlideTo(_hidePosition.x, delay, true); }

void ConsumablePopUpUI::SetConsumableCount(EConsumables type, int count) {
    for (const Consumable& entry : _consumableComponentList) {
        if (entry.EConsumableType != type) continue;
        if (engine::TextLabel* label = entry.CountText.Get()) {
            char buffer[16];
            const auto result = fmt::format_to_n(buffer, sizeof(buffer), "x{}", count);
            // format_to_n adds no terminator and reports the full length even when it cuts the
            // text, hence the explicit, capped length. The longest int, "x-2147483648", takes 12
            // of the 16 characters.
            label->SetText({buffer, std::min(result.size, sizeof(buffer))});
        }
        return;
    }
}

}  // namespace game
