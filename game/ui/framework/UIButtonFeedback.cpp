/*
 * Gives a button its press animation and click sound. Pointer events drive the scale through one
 * tween handle, while the sound hangs on the button's own click event.
 */
#include "game/ui/framework/UIButtonFeedback.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "game/services/AudioManager.h"

namespace game {

void UIButtonFeedback::OnCreate() {
    if (auto* button = Owner().GetComponent<engine::Button>()) button->OnClick().Subscribe(this, &UIButtonFeedback::Clicked);
}

void UIButtonFeedback::OnDestroy() {
    if (auto* button = Owner().GetComponent<engine::Button>()) button->OnClick().Unsubscribe(this, &UIButtonFeedback::Clicked);
}

void UIButtonFeedback::OnDisable() {
    // The tween goes first, or it could write over the reset. Without the reset, a button disabled
    // while held would come back at 0.93 of its size.
    _tween.Kill();
    Node().SetLocalScale({1, 1, 1});
}

void UIButtonFeedback::ScaleTo(float scale, float seconds, engine::Ease ease) {
    _tween.Kill();
    _tween = engine::Tweens::Scale(Node(), scale, seconds).SetEase(ease).SetRealTime();
}

void UIButtonFeedback::OnPointerDown(const engine::PointerEvent& /*e*/) {
    const auto* button = Owner().GetComponent<engine::Button>();
    // Only the press is checked: a button that stops being interactable while held still springs
    // back on release.
    if (button && !button->IsInteractable()) return;
    ScaleTo(kPressedScale, kPressSeconds, engine::Ease::OutQuad);
}

void UIButtonFeedback::OnPointerUp(const engine::PointerEvent& /*e*/) { ScaleTo(1.0f, kReleaseSeconds, engine::Ease::OutBack); }

void UIButtonFeedback::Clicked() {
    if (AudioManager::HasInstance()) AudioManager::Instance().PlayAudio(kClickSound);
}

}  // namespace game
