/*
 * Counts back presses towards a quit question, or turns a press into a pause event, as the
 * component's settings allow.
 */
#include "game/ui/framework/PressBackActions.h"

#include "engine/core/Engine.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/ui/framework/UIPopupBox.h"
#include "game/ui/framework/UIToastNotification.h"

namespace game {

void PressBackActions::PressBackToExit() {
    if (!CanExit) {
        UIToastNotification::TriggerToast(WarningMessage, 2.0f);
        return;
    }
    // With BackCountToExit at 2, the first press makes the count 1 and shows the hint; the second
    // makes it 2 and asks. Asking leaves the count as it is.
    if (++_backPressCount >= BackCountToExit) {
        ShowConfirmation();
        return;
    }
    UIToastNotification::TriggerToast(kExitHint, 1.0f);
    InvokeAfter(*this, [this] { _backPressCount = 0; }, RefreshTime);
}

void PressBackActions::ShowConfirmation() {
    UIToastNotification::KillToast();
    UIPopupBox::SetDataYesNo(
        kQuitQuestion, [] { if (engine::Engine::HasCurrent()) engine::Engine::Current().RequestQuit(); }, nullptr,
        EPanelSize::SmallPortait, false, false, UIType::NormalView);
}

void PressBackActions::PressBackToPause() {
    if (CanPause) SafeInvoke(OnPause);
}

}  // namespace game
