/*
 * Routes left clicks and submits through Press, which raises the channel only while active,
 * enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Raise();
}

void Button::OnPointerClick(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

void Button::OnSubmit(const UiEvent&) { Press(); }

}  // namespace engine
