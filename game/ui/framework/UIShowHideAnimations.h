#pragma once
// A panel's slide, in step with its fade: placed on the panel's object, it slides the panel to
// TargetPosition when a show starts and away when a hide starts (off the screen's edge in
// _fadeOutDirection, or to BasePosition). It only listens to the panel's events; nothing calls
// it. The slides run in the game's scaled time, unlike the panel's fades.
//
// "Off the screen" is 1.5 screens away, measured in the units the panel is placed in: the size
// of its canvas (which on a 1080 x 1920 screen are its pixels), so that the slide leaves the
// screen whatever the window's size. An object without a canvas uses the screen's pixels.

#include "engine/core/Channel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/util/Math.h"
#include "game/ui/framework/FadeOutDirection.h"

namespace engine {
class LayoutRect;
}

namespace game {

class UIPanel;

class UIShowHideAnimations : public engine::Component {
public:
    engine::Vec3 TargetPosition{};  // editor
    engine::Vec3 BasePosition{};    // editor
    float FadeInTime = 0.5f;        // editor
    float FadeOutTime = 0.5f;       // editor
    bool BaseIsOutOfScreen = true;  // editor
    FadeOutDirection _fadeOutDirection = FadeOutDirection::X_Axis;  // editor
    engine::Channel<> CallBackOnFadeIn;
    engine::Channel<> CallBackOnFadeOut;

    // Where a hide slides to now.
    engine::Vec3 HideDestination() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    virtual void ShowAnimation();
    virtual void HideAnimation();

private:
    void SlideTo(engine::Vec3 destination, float duration, engine::Channel<>& done);

    engine::Ref<engine::LayoutRect> _rectTransform;
    engine::Ref<UIPanel> _uiPanel;
    bool _subscribed = false;
};

}  // namespace game
