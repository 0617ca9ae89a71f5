/*
 * Runs the revive offer from the run manager's request to a revive or the end of the run. Show
 * resets the box and starts SlideIn, which waits, slides the box in and then awaits
 * CountDownTimer. A button press or the time-out sets _isDecided, and from then on both click
 * handlers return at once. A press also stops the routines and the bar before its outcome is
 * carried out, so the time-out cannot end a run that the player has just chosen to continue. Hide
 * slides the box out and deactivates it.
 */
#include "game/ui/screens/ReviveUIPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/ui/screens/OfferAdverts.h"
#include "game/ui/screens/TestAds.h"
#include "game/ui/screens/UINoAdsPanel.h"

#include <string>

namespace game {

namespace {

constexpr const char* kPlacement = "Retry";

// Tweens only x and reads y afresh on each step, so the box keeps its height. The lambdas hold the
// rect by reference, so it must outlive the tween.
engine::TweenHandle SlideX(engine::LayoutRect& rect, float x, float seconds) {
    return engine::Tweens::To([&rect] { return rect.AnchoredPosition().x; },
                              [&rect](float v) { rect.SetAnchoredPosition({v, rect.AnchoredPosition().y}); }, x, seconds)
        .SetTarget(&rect);
}

}  // namespace

void ReviveUIPanel::OnStart() {
    engine::LayoutRect* box = _content.Get();
    if (!box) return;
    _showPosition = box->AnchoredPosition();
    // The hidden place is one box width to the left of the layout position: a box 600 wide laid
    // out at x = 0 hides at x = -600. OnStart must read the layout position before it moves the
    // box.
    _hidePosition = _showPosition - engine::Vec2{box->SizeDelta().x, 0};
    box->SetAnchoredPosition(_hidePosition);
    box->Owner().SetActive(false);
}

void ReviveUIPanel::OnEnable() {
    GameManager::OnShowTapToContinue.Subscribe(this, &ReviveUIPanel::Show);
    if (engine::Button* b = _useExtraLifeButton.Get()) b->OnClick().Subscribe(this, &ReviveUIPanel::OnClickUseExtraLife);
    if (engine::Button* b = _watchAdButton.Get()) b->OnClick().Subscribe(this, &ReviveUIPanel::OnClickWatchAd);
}

void ReviveUIPanel::OnDisable() {
    GameManager::OnShowTapToContinue.Unsubscribe(this, &ReviveUIPanel::Show);
    if (engine::Button* b = _useExtraLifeButton.Get()) b->OnClick().Unsubscribe(this, &ReviveUIPanel::OnClickUseExtraLife);
    if (engine::Button* b = _watchAdButton.Get()) b->OnClick().Unsubscribe(this, &ReviveUIPanel::OnClickWatchAd);
}

bool ReviveUIPanel::IsShown() const {
    const engine::LayoutRect* box = _content.Get();
    return box && box->Owner().ActiveSelf();
}

void ReviveUIPanel::Show() {
    engine::LayoutRect* box = _content.Get();
    if (!box) return;
    _isDecided = false;
    box->Owner().SetActive(true);
    box->SetAnchoredPosition(_hidePosition);
    if (engine::Button* b = _useExtraLifeButton.Get()) {
        b->SetInteractable(PowerUpManager::Instance().HasConsumable(EConsumables::ExtraLife));
    }
    if (engine::Button* b = _watchAdButton.Get()) b->SetInteractable(true);
    // Refills the bar without raising the slider's change event; the tween in CountDownTimer
    // starts from this value.
    if (engine::Slider* slider = _timerSlider.Get()) slider->SetValueWithoutNotify(slider->MaxValue());
    SetSeconds(kCountdownSeconds);
    StartRoutine(SlideIn());
}

// The countdown starts only after the delay and the slide, so a full offer lasts 0.75 + 0.2 + 5 =
// 5.95 s from Show to the time-out.
engine::Routine ReviveUIPanel::SlideIn() {
    co_await engine::WaitForSeconds(kShowDelay);
    if (_isDecided) co_return;
    engine::LayoutRect* box = _content.Get();
    if (!box) co_return;
    _slide.Kill();
    _slide = SlideX(*box, _showPosition.x, kSlideSeconds);
    co_await engine::WaitForSeconds(kSlideSeconds);
    co_await CountDownTimer();
}

engine::Routine ReviveUIPanel::CountDownTimer() {
    _isCountingDown = true;
    SetSeconds(kCountdownSeconds);
    if (engine::Slider* slider = _timerSlider.Get()) {
        _bar.Kill();
        // Runs from the slider's current value to its minimum in the same five seconds the text
        // counts. Linear easing keeps the two in step: a slider from 0 to 1 loses 0.2 with each
        // second.
        _bar = engine::Tweens::To([slider] { return slider->Value(); }, [slider](float v) { slider->SetValueWithoutNotify(v); },
                                  slider->MinValue(), static_cast<float>(kCountdownSeconds))
                   .SetEase(engine::Ease::Linear)
                   .SetTarget(slider);
    }
    // The test comes before the wait, so five waits take the text from 5 to 0, and the time-out
    // follows at once when 0 is set.
    for (;;) {
        if (_seconds <= 0) {
            _isCountingDown = false;
            // The buttons are not disabled on this path; the flag is what makes a press during the
            // slide-out do nothing.
            _isDecided = true;
            if (TestAds* ads = InterstitialAds.Get()) ads->ShowInterstitialLevelComplete();
            GameManager::Instance().ShowGameOver();
            Hide();
            co_return;
        }
        co_await engine::WaitForSeconds(1);
        SetSeconds(_seconds - 1);
    }
}

void ReviveUIPanel::SetSeconds(int seconds) {
    _seconds = seconds;
    if (engine::TextLabel* label = _timerText.Get()) label->SetText(std::to_string(seconds));
}

// Stopping all routines ends the offer at whichever stage it has reached, the delay, the slide or
// the count. The bar is a tween, not a routine, so it needs its own Kill.
void ReviveUIPanel::StopCountdown() {
    StopAllRoutines();
    _bar.Kill();
    _isCountingDown = false;
}

void ReviveUIPanel::OnClickUseExtraLife() {
    // The stock is asked again at the press, not only when Show set the button, so an extra life
    // is never spent from an empty stock.
    if (_isDecided || !PowerUpManager::Instance().HasConsumable(EConsumables::ExtraLife)) return;
    _isDecided = true;
    StopCountdown();
    Hide();
    DisableButtons();
    PowerUpManager& powerUps = PowerUpManager::Instance();
    // The life is taken and saved before the revive.
    powerUps.ExtraLifeUsed();
    // The spent life reaches the store now: a kill during the revived run cannot give it back.
    GameManager::Instance().SavePlayerData();
    powerUps.Revive();
}

void ReviveUIPanel::OnClickWatchAd() {
    if (_isDecided) return;
    // Set before the advert starts, so further presses are ignored while its outcome is still
    // open.
    _isDecided = true;
    StopCountdown();
    Hide();
    DisableButtons();
    if (!GameManager::Instance().IsRewardedVideoAvailable()) {
        RewardFailed();
        return;
    }
    // The advert may report after this component is gone; each callback tests the Ref and then
    // does nothing.
    engine::Ref<ReviveUIPanel> self = this;
    OfferAdverts::ShowRewarded(
        kPlacement, [self] { if (self) self->GiveReward(); }, [self] { if (self) self->RewardFailed(); },
        [self] { if (self) self->AdClosedUnpaid(); });
}

void ReviveUIPanel::GiveReward() { PowerUpManager::Instance().Revive(); }

void ReviveUIPanel::RewardFailed() {
    GameManager::Instance().ShowGameOver();
    if (UINoAdsPanel* message = _noAdsPanel.Get()) message->Show(ECallType::Revive);
}

void ReviveUIPanel::AdClosedUnpaid() { GameManager::Instance().ShowGameOver(); }

void ReviveUIPanel::Hide() {
    engine::LayoutRect* box = _content.Get();
    if (!box) return;
    // Stops a slide-in still under way, so two tweens do not pull the box in opposite directions.
    _slide.Kill();
    engine::Ref<engine::LayoutRect> ref = box;
    _slide = SlideX(*box, _hidePosition.x, kSlideSeconds).OnComplete([ref] {
        // The box is deactivated only once it has slid out, so IsShown stays true for those 0.2 s.
        if (ref) ref->Owner().SetActive(false);
    });
}

void ReviveUIPanel::DisableButtons() {
    if (engine::Button* b = _useExtraLifeButton.Get()) b->SetInteractable(false);
    if (engine::Button* b = _watchAdButton.Get()) b->SetInteractable(false);
}

}  // namespace game
