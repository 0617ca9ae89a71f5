/*
 * Shows and hides one shared message panel. The static calls fetch the instance and pass on to
 * Trigger or Kill, and Trigger leaves a delayed Kill behind when a time is given.
 */
#include "game/ui/framework/UIToastNotification.h"

#include "engine/ui/TextLabel.h"
#include "game/foundation/DelegatesExtensions.h"

namespace game {

bool UIToastNotification::TriggerToast(std::string_view text, float time) {
    UIToastNotification* toast = Instance();
    if (toast) toast->Trigger(text, time);
    return toast != nullptr;
}

bool UIToastNotification::KillToast() {
    UIToastNotification* toast = Instance();
    if (toast) toast->Kill();
    return toast != nullptr;
}

void UIToastNotification::SetText(std::string_view text) {
    if (engine::TextLabel* label = _toastText.Get()) label->SetText(text);
}

void UIToastNotification::Trigger(std::string_view text, float time) {
    DeactivatePanel(true);
    SetText({});
    SetText(text);
    ActivatePanel(true);
    // The earlier toast's timer must go, or it would hide this one too soon: with 5 s toasts at 0
    // s and 3 s, the second would vanish at 5 s instead of 8 s.
    StopRoutine(_pendingKill);
    _pendingKill = {};
    if (time > 0) _pendingKill = InvokeAfter(*this, [this] { Kill(); }, time, {}, std::nullopt, 0, {}, true);
}

void UIToastNotification::Kill() {
    DeactivatePanel(true);
    SetText({});
}

void UIToastNotification::OnCreate() {
    if (!RegisterCreated(*this, CriticalLayerSortingOrder)) return;
    UIPanel::OnCreate();
}

void UIToastNotification::OnDestroy() {
    UIPanel::OnDestroy();
    UnregisterDestroyed(*this);
}

void UIToastNotification::OnAppQuit() { ClearRegistration(); }

}  // namespace game
