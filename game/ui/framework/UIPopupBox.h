#pragma once
// The pop-up box: one dialog for the whole application, for messages with an OK button,
// yes/no questions and picture announcements, called up from anywhere through the static entry
// points below (SetDataOk, SetDataYesNo, SetDataImageAnnouncement). It is shown through the view
// controller of its container, so the back key and its buttons close it through the stack and
// what a NormalView box had hidden comes back.
//
// An answer (OnYes, OnNo, OnOk, OnClose) runs its action once the box has faded out, exactly
// once however often the answer is given before that; at the same moment every listener that
// others had added to the box's CallBackOnDeactivate is dropped. A question shown with BaseView
// is refused ("base type is not supported") and the box stays hidden.
//
// Its canvas draws at CriticalLayerSortingOrder (1001), above the game's screens and the loader.

#include "engine/ui/BoxAlignment.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/framework/DefinedPanel.h"
#include "game/ui/framework/EPanelSize.h"
#include "game/ui/framework/UIPanel.h"
#include "game/ui/framework/UIType.h"

#include <functional>
#include <optional>
#include <string_view>

namespace engine {
class UiImage;
}

namespace game {

class UIPopupBox : public UIPanel, public DefinedPanel<UIPopupBox> {
public:
    static constexpr const char* kClassName = "UIPopupBox";
    static constexpr const char* kResourcePath = "DefinedPanels/PopUpBox";
    static constexpr const char* kContainerName = "PopUpContainer";
    using Action = std::function<void()>;

    int CriticalLayerSortingOrder = 1001;
    Action OnClickYes, OnClickNo, OnClickOk, OnClickClose;
    engine::Ref<engine::SceneObject> OKButton, YesButton, NoButton, CloseButton;  // editor
    engine::Ref<engine::UiImage> ImageAnnouncement;                               // editor
    engine::Ref<engine::TextLabel> Description;                                   // editor
    engine::Ref<engine::UiImage> ImageOnlyAnnouncement;                           // editor
    engine::Ref<engine::LayoutRect> ContainerPanel;                               // editor
    engine::Ref<engine::LayoutRect> DescriptionPanel;                             // editor
    engine::Ref<engine::LayoutRect> ImageOnlyPanel;                               // editor

    // The entry points: each finds (or makes) the box and asks it. False when the box's template
    // is missing (logged), or for a BaseView question.
    static bool SetDataYesNo(std::string_view displayText, Action yesImplementation, Action noImplementation,
                             EPanelSize dSize, bool reset, bool shouldUseAcceptAndDecline, UIType uiType);
    static bool SetDataOk(std::string_view displayText, Action OkImplementation, EPanelSize dSize, bool reset,
                          UIType uiType);
    static bool SetDataImageAnnouncement(const engine::Sprite& toDisplay, Action closeImplementation, EPanelSize dSize,
                                         UIType uiType);

    void SetImageProperties(const engine::Sprite& imageSprite, std::optional<engine::Color> newColor,
                            bool keepAspectRatio);
    void SetTextProperties(engine::BoxAlignment alignment, engine::FontStyle style,
                           std::optional<engine::Color> newColor);
    void ResetFormat();
    void AdjustDialogSize(EPanelSize dSize);
    void Initialize();

    void OnYes();
    void OnNo();
    void OnOk();
    void OnClose();

    void OnCreate() override;
    void OnDestroy() override;
    void OnAppQuit() override;

private:
    bool AskYesNo(std::string_view text, Action yes, Action no, EPanelSize size, bool reset, bool acceptDecline,
                  UIType type);
    bool AskOk(std::string_view text, Action ok, EPanelSize size, bool reset, UIType type);
    bool Announce(const engine::Sprite& picture, Action close, EPanelSize size, UIType type);
    // Shows the box in the stack as `type`; false (logged) for BaseView.
    bool Present(UIType type);
    // Runs `action` once the box has faded out, and closes it through the stack.
    void Answer(const Action& action);
    void SetTextArea(bool textShown);

    bool _answered = false;  // the current question has its answer: further answers are ignored
};

}  // namespace game
