/*
 * Turns a panel's two ready events into tweens of its position. OnCreate looks up the layout
 * rectangle and the panel on the same object, OnStart subscribes, and from then on the panel's
 * channels drive ShowAnimation and HideAnimation. Both go through SlideTo, which raises the
 * matching fade channel when the tween completes.
 */
#include "game/ui/framework/UIShowHideAnimations.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutRect.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/ui/framework/UIPanel.h"

namespace game {

void UIShowHideAnimations::OnCreate() {
    _rectTransform = engine::LayoutRect::Find(Owner());
    _uiPanel = Owner().GetComponent<UIPanel>();
}

void UIShowHideAnimations::OnStart() {
    if (UIPanel* panel = _uiPanel.Get()) {
        panel->CallBackOnReadyToActivate.Subscribe(this, &UIShowHideAnimations::ShowAnimation);
        panel->CallBackOnReadyToDeactivate.Subscribe(this, &UIShowHideAnimations::HideAnimation);
        _subscribed = true;
    }
}

void UIShowHideAnimations::OnDestroy() {
    // Set by OnStart once a panel was found, so an object destroyed before its start, or one
    // without a panel, has nothing to unsubscribe.
    if (!_subscribed) return;
    if (UIPanel* panel = _uiPanel.Get()) {
        panel->CallBackOnReadyToActivate.Unsubscribe(this, &UIShowHideAnimations::ShowAnimation);
        panel->CallBackOnReadyToDeactivate.Unsubscribe(this, &UIShowHideAnimations::HideAnimation);
    }
}

engine::Vec3 UIShowHideAnimations::HideDestination() const {
    if (!BaseIsOutOfScreen) return BasePosition;
    // Screen pixels are the fallback, kept when there is no rectangle or no canvas above it.
    engine::Vec2 screen{static_cast<float>(engine::Input::ScreenWidth()), static_cast<float>(engine::Input::ScreenHeight())};
    if (const engine::LayoutRect* rect = _rectTransform.Get()) {
        if (const engine::Canvas* canvas = rect->GetCanvas()) {
            // The canvas's rectangle as of now, not as of the last frame drawn.
            engine::CanvasSystem::Layout();
            screen = canvas->RootCanvas()->GetLayoutRect().Size();
        }
    }
    // The axis not slid along goes to 0, not to the panel's own coordinate: with a canvas 1080
    // wide, X_Axis gives (1620, 0, 0).
    switch (_fadeOutDirection) {
        case FadeOutDirection::X_Axis: return {1.5f * screen.x, 0, 0};
        case FadeOutDirection::X_Axis_Negative: return {-1.5f * screen.x, 0, 0};
        case FadeOutDirection::Y_Axis: return {0, 1.5f * screen.y, 0};
        case FadeOutDirection::Y_Axis_Negative: return {0, -1.5f * screen.y, 0};
    }
    return {};
}

void UIShowHideAnimations::SlideTo(engine::Vec3 destination, float duration, engine::Channel<>& done) {
    engine::TweenHandle tween;
    if (engine::LayoutRect* rect = _rectTransform.Get()) {
        tween = engine::Tweens::To([rect] { return rect->AnchoredPosition(); },
                                   [rect](engine::Vec2 p) { rect->SetAnchoredPosition(p); },
                                   engine::Vec2{destination.x, destination.y}, duration);
    } else {
        tween = engine::Tweens::LocalMove(Node(), destination, duration);
    }
    // The channel is captured by reference and is a member of this component, so the component
    // must still exist when the tween completes.
    tween.SetEase(engine::Ease::InOutSine).SetTarget(&Owner()).OnComplete([&done] { SafeInvoke(done); });
}

void UIShowHideAnimations::ShowAnimation() { SlideTo(TargetPosition, FadeInTime, CallBackOnFadeIn); }

void UIShowHideAnimations::HideAnimation() { SlideTo(HideDestination(), FadeOutTime, CallBackOnFadeOut); }

}  // namespace game
