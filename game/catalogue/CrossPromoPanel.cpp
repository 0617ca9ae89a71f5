/*
 * Runs one promotion's picture, tap and countdown. SetPromoPanel stores the two steps and starts
 * the tween, which feeds ShowTime until it completes and calls the duration-end step. Taps count
 * only between ShowAnimation and HideAnimation, which switch the opacity group's interactable flag
 * that Clicked tests.
 */
#include "game/catalogue/CrossPromoPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/catalogue/UIRemoteImage.h"

#include <cmath>
#include <string>

namespace game {

void CrossPromoPanel::OnCreate() {
    UIPanel::OnCreate();
    if (engine::Button* area = ClickArea.Get()) area->OnClick().Subscribe(this, &CrossPromoPanel::Clicked);
}

void CrossPromoPanel::OnDestroy() {
    _timer.Kill();
    if (engine::Button* area = ClickArea.Get()) area->OnClick().Unsubscribe(this, &CrossPromoPanel::Clicked);
    UIPanel::OnDestroy();
}

void CrossPromoPanel::OnEnable() {
    UIPanel::OnEnable();
    CanvasGroup().SetInteractable(false);
    // This clears only the display and leaves _timer alone, so a countdown set up before the panel
    // is enabled keeps running.
    ResetTimer();
}

void CrossPromoPanel::ResetTimer() {
    engine::UiImage* fill = TimerImage.Get();
    engine::TextLabel* text = TimerText.Get();
    if (!fill || !text) return;
    fill->SetFillAmount(0);
    text->SetText("");
    // Forgetting the last count makes the next ShowTime write its text even when the number is the
    // same as before.
    _shownSeconds = -1;
}

void CrossPromoPanel::SetPromoPanel(std::function<void()> onClick, std::string_view thumbnail, float duration,
                                    std::function<void()> onDurationEnd) {
    if (UIRemoteImage* image = Image.Get()) image->SetUrl(thumbnail);
    _onClick = std::move(onClick);
    _onDurationEnd = std::move(onDurationEnd);
    _duration = duration;
    // A panel set up again must drop its old countdown, or two tweens would drive the same fill
    // and text.
    _timer.Kill();
    _timer = engine::Tweens::FromTo(0.0f, duration, duration, [this](float value) { ShowTime(value); })
                 .SetDelay(kTimerDelay)
                 .SetRealTime()
                 .SetTarget(&Owner())
                 .OnComplete([this] {
                     // The step may show the next promotion on this same panel.
                     std::function<void()> end = _onDurationEnd;
                     if (end) end();
                 });
}

void CrossPromoPanel::ShowTime(float value) {
    engine::UiImage* fill = TimerImage.Get();
    engine::TextLabel* text = TimerText.Get();
    if (!fill || !text) return;
    // A duration of 0 shows a full ring instead of dividing by zero.
    fill->SetFillAmount(_duration > 0 ? value / _duration : 1.0f);
    // With a duration of 5, a value of 1.4 rounds to 1 and shows 4; at 1.6 it rounds to 2 and
    // shows 3.
    const int left = static_cast<int>(std::lround(_duration - std::round(value)));
    if (left == _shownSeconds) return;  // the text changes once a second
    _shownSeconds = left;
    text->SetText(std::to_string(left));
}

void CrossPromoPanel::Clicked() {
    if (!CanvasGroup().Interactable()) return;
    // Taking the step out of the member first means a second tap finds nothing to run.
    std::function<void()> click = std::move(_onClick);
    _onClick = nullptr;
    if (click) click();
    DeactivatePanel(true);
}

engine::TweenHandle CrossPromoPanel::ShowAnimation() {
    CanvasGroup().SetInteractable(true);
    return UIPanel::ShowAnimation();
}

engine::TweenHandle CrossPromoPanel::HideAnimation() {
    CanvasGroup().SetInteractable(false);
    // The tween stops before the display is cleared, so no later step can write over the cleared
    // state.
    _timer.Kill();
    ResetTimer();
    return UIPanel::HideAnimation();
}

}  // namespace game
