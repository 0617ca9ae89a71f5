#pragma once
// A panel showing one promotion's picture with a countdown: a radial fill and the seconds left.
// The countdown starts 0.5 s after the panel is set up and runs for its duration in real time;
// when it ends, the duration-end step is called. A tap on the picture while the panel is up calls
// the click step once and closes the panel; closing stops the countdown without calling the
// duration-end step, so a tapped banner stops rotating.

#include "engine/tween/TweenHandle.h"
#include "engine/util/InplaceFunction.h"
#include "game/ui/framework/UIPanel.h"

#include <functional>
#include <string_view>

namespace engine {
class Button;
class TextLabel;
class UiImage;
}  // namespace engine

namespace game {

class UIRemoteImage;

class CrossPromoPanel : public UIPanel {
public:
    static constexpr float kTimerDelay = 0.5f;

    // --- Editor values --------------------------------------------------------------------
    engine::Ref<UIRemoteImage> Image;
    engine::Ref<engine::UiImage> TimerImage;
    engine::Ref<engine::TextLabel> TimerText;
    engine::Ref<engine::Button> ClickArea;  // over the picture

    void SetPromoPanel(std::function<void()> onClick, std::string_view thumbnail, float duration,
                       std::function<void()> onDurationEnd);
    void ResetTimer();
    bool IsTimerRunning() const { return _timer.IsActive(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    engine::TweenHandle ShowAnimation() override;
    engine::TweenHandle HideAnimation() override;

private:
    void Clicked();
    void ShowTime(float value);

    std::function<void()> _onClick;
    std::function<void()> _onDurationEnd;
    float _duration = 0;
    int _shownSeconds = -1;
    engine::TweenHandle _timer;
};

}  // namespace game
