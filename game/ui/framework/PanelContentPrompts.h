#pragma once
// Shows what remote content asks for (ContentPrompts) on the standard panels: a toast through
// UIToastNotification::TriggerToast, an OK pop-up through UIPopupBox::SetDataOk (medium portrait,
// no reset, a normal view). Served once for the whole application by the interface's root; a
// prompt whose panel cannot be made (its template missing) is logged instead.

#include "game/content/ContentPrompts.h"

namespace game {

class PanelContentPrompts final : public ContentPrompts {
public:
    void ShowToast(std::string_view text, float seconds) override;
    void ShowOkPopup(std::string_view text, std::function<void()> onOk) override;

    // Serves the one instance (again, after a test served something else).
    static void ServeFromPanels();
};

}  // namespace game
