/*
 * Puts the prompts of remote content on the shared toast and pop-up panels, and writes the text to
 * the log when a panel reports that it could not show it.
 */
#include "game/ui/framework/PanelContentPrompts.h"

#include "engine/util/Log.h"
#include "game/ui/framework/EPanelSize.h"
#include "game/ui/framework/UIPopupBox.h"
#include "game/ui/framework/UIToastNotification.h"
#include "game/ui/framework/UIType.h"

namespace game {

void PanelContentPrompts::ShowToast(std::string_view text, float seconds) {
    if (!UIToastNotification::TriggerToast(text, seconds)) engine::Log::Info("Toast: {}", text);
}

void PanelContentPrompts::ShowOkPopup(std::string_view text, std::function<void()> onOk) {
    if (!UIPopupBox::SetDataOk(text, std::move(onOk), EPanelSize::MediumPortrait, false, UIType::NormalView)) {
        engine::Log::Info("Popup: {}", text);
    }
}

void PanelContentPrompts::ServeFromPanels() {
    // Made on the first call and kept until the process ends, so the pointer given to Serve stays
    // valid.
    static PanelContentPrompts prompts;
    Serve(&prompts);
}

}  // namespace game
