#pragma once
// How every button of the game answers a press: it shrinks a little while held (a short scale
// tween, on the real clock so it works on the pause screen), springs back when let go, and a
// click plays the "Click" sound. Placed on the button's own object; the colour of the pressed
// state is the button's own tint.

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiEvents.h"

namespace game {

class UIButtonFeedback : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float kPressedScale = 0.93f;
    static constexpr float kPressSeconds = 0.08f;
    static constexpr float kReleaseSeconds = 0.16f;
    static constexpr const char* kClickSound = "Click";

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Clicked();
    void ScaleTo(float scale, float seconds, engine::Ease ease);

    engine::TweenHandle _tween;
};

}  // namespace game
