#pragma once
// The toast: one short message strip for the whole application, called up from anywhere with
// TriggerToast(text, seconds). A new toast replaces the one on screen and restarts the timer; a
// time of 0 (or less) keeps it up until the next toast or KillToast(). The timer counts real
// time, so a toast shown over the pause screen still goes. Its canvas's sorting order is the
// layout's.

#include "engine/routine/Routine.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/framework/DefinedPanel.h"
#include "game/ui/framework/UIPanel.h"

#include <string_view>

namespace engine {
class TextLabel;
}

namespace game {

class UIToastNotification : public UIPanel, public DefinedPanel<UIToastNotification> {
public:
    static constexpr const char* kClassName = "UIToastNotification";
    static constexpr const char* kResourcePath = "DefinedPanels/Toast";
    static constexpr const char* kContainerName = "ToastContainer";

    int CriticalLayerSortingOrder = 1002;     // editor
    engine::Ref<engine::TextLabel> _toastText; // editor

    // The entry points: find (or make) the toast and show or hide it. False when the toast's
    // template is missing (logged).
    static bool TriggerToast(std::string_view text, float time);
    static bool KillToast();

    engine::TextLabel* GetToastText() const { return _toastText.Get(); }

    void Trigger(std::string_view text, float time);
    void Kill();

    void OnCreate() override;
    void OnDestroy() override;
    void OnAppQuit() override;

private:
    void SetText(std::string_view text);

    engine::RoutineHandle _pendingKill;
};

}  // namespace game
