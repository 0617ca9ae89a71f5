#pragma once
// The revive offer after the runner's first death in a run: a box slides in from the left
// 0.75 s after the run manager asks (OnShowTapToContinue), and a 5-second countdown in game time
// (5, 4, 3, 2, 1, 0 and a bar running down) gives the player the choice of reviving with an
// extra life from the stock (only while the stock holds one) or by watching a rewarded advert.
// At 0 an interstitial is shown at "Level_Complete" and the run ends.
//
// Every way out ends the offer exactly once: a choice stops the countdown and disables both
// buttons; an advert that pays revives; one that is refused ends the run and shows the no-ads
// message; one closed without paying counts as a decline and ends the run. The run manager
// books a run once, so a late second request for the end changes nothing.
//
// Not a panel: a component beside the box it slides.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/util/Math.h"

namespace engine {
class Button;
class LayoutRect;
class Slider;
class TextLabel;
}  // namespace engine

namespace game {

class TestAds;
class UINoAdsPanel;

class ReviveUIPanel : public engine::Component {
public:
    static constexpr int kCountdownSeconds = 5;
    static constexpr float kShowDelay = 0.75f;
    static constexpr float kSlideSeconds = 0.2f;

    // Editor values.
    engine::Ref<engine::LayoutRect> _content;
    engine::Ref<engine::Slider> _timerSlider;
    engine::Ref<engine::TextLabel> _timerText;
    engine::Ref<engine::Button> _useExtraLifeButton;
    engine::Ref<engine::Button> _watchAdButton;
    engine::Ref<UINoAdsPanel> _noAdsPanel;
    engine::Ref<TestAds> InterstitialAds;

    // The box is on screen (sliding in or out included).
    bool IsShown() const;
    // The countdown is running: the seconds it shows.
    bool IsCountingDown() const { return _isCountingDown; }
    int SecondsLeft() const { return _seconds; }

    void Show();
    void OnClickUseExtraLife();
    void OnClickWatchAd();
    void GiveReward();
    void RewardFailed();
    // The advert was closed without paying out: a decline.
    void AdClosedUnpaid();
    void Hide();
    void DisableButtons();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CountDownTimer();
    engine::Routine SlideIn();
    void SetSeconds(int seconds);
    void StopCountdown();

    engine::Vec2 _showPosition{};
    engine::Vec2 _hidePosition{};
    engine::TweenHandle _slide;
    engine::TweenHandle _bar;
    int _seconds = 0;
    bool _isCountingDown = false;
    // A choice or the time-out has ended this offer; its advert's outcome may still come.
    bool _isDecided = false;
};

}  // namespace game
