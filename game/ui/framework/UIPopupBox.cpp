/*
 * Fills one shared dialog with a question or a picture and reports the answer through a callback.
 * A static entry point fetches the box, which takes its contents, actions and visible buttons, is
 * sized as a share of the canvas and goes to the view controller. A press picks the action stored
 * for that button, closes the box through the controller and runs the action once the panel
 * reports itself hidden.
 */
#include "game/ui/framework/UIPopupBox.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiImage.h"
#include "engine/util/Log.h"
#include "game/ui/framework/UIViewController.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(on);
}

void Show(const engine::Ref<engine::LayoutRect>& rect, bool on) {
    if (engine::LayoutRect* r = rect.Get()) r->Owner().SetActive(on);
}

void SetButtonLabel(const engine::Ref<engine::SceneObject>& button, std::string_view text) {
    if (engine::SceneObject* o = button.Get()) {
        if (auto* label = o->GetComponentInChildren<engine::TextLabel>(true)) label->SetText(text);
    }
}

}  // namespace

// When Instance gives null the && stops there: the result is false and neither action runs.
bool UIPopupBox::SetDataYesNo(std::string_view displayText, Action yesImplementation, Action noImplementation,
                              EPanelSize dSize, bool reset, bool shouldUseAcceptAndDecline, UIType uiType) {
    UIPopupBox* box = Instance();
    return box && box->AskYesNo(displayText, std::move(yesImplementation), std::move(noImplementation), dSize, reset,
                                shouldUseAcceptAndDecline, uiType);
}

bool UIPopupBox::SetDataOk(std::string_view displayText, Action OkImplementation, EPanelSize dSize, bool reset,
                           UIType uiType) {
    UIPopupBox* box = Instance();
    return box && box->AskOk(displayText, std::move(OkImplementation), dSize, reset, uiType);
}

bool UIPopupBox::SetDataImageAnnouncement(const engine::Sprite& toDisplay, Action closeImplementation,
                                          EPanelSize dSize, UIType uiType) {
    UIPopupBox* box = Instance();
    return box && box->Announce(toDisplay, std::move(closeImplementation), dSize, uiType);
}

// One flag drives both areas, so text and picture are exclusive.
void UIPopupBox::SetTextArea(bool textShown) {
    Show(DescriptionPanel, textShown);
    Show(ImageOnlyPanel, !textShown);
}

// Everything is set before Present, so the box fades in with its final text, buttons and size. All
// four actions are assigned, the unused ones to null, so none is left behind from an earlier
// question.
bool UIPopupBox::AskYesNo(std::string_view text, Action yes, Action no, EPanelSize size, bool reset,
                          bool acceptDecline, UIType type) {
    if (reset) ResetFormat();
    SetTextArea(true);
    if (engine::TextLabel* label = Description.Get()) label->SetText(text);
    OnClickYes = std::move(yes);
    OnClickNo = std::move(no);
    OnClickOk = nullptr;
    OnClickClose = nullptr;
    if (acceptDecline) SetButtonLabel(YesButton, "Accept");
    Show(YesButton, true);
    if (acceptDecline) SetButtonLabel(NoButton, "Decline");
    Show(NoButton, true);
    Show(OKButton, false);
    Show(CloseButton, false);
    if (engine::TextLabel* label = Description.Get()) label->Owner().SetActive(true);
    if (engine::UiImage* image = ImageAnnouncement.Get()) image->Owner().SetActive(false);
    AdjustDialogSize(size);
    return Present(type);
}

// The action may be empty: Answer tests it before the call, so a plain message can pass nullptr.
bool UIPopupBox::AskOk(std::string_view text, Action ok, EPanelSize size, bool reset, UIType type) {
    if (reset) ResetFormat();
    SetTextArea(true);
    if (engine::TextLabel* label = Description.Get()) label->SetText(text);
    OnClickOk = std::move(ok);
    OnClickYes = nullptr;
    OnClickNo = nullptr;
    OnClickClose = nullptr;
    Show(OKButton, true);
    Show(YesButton, false);
    Show(NoButton, false);
    Show(CloseButton, false);
    if (engine::TextLabel* label = Description.Get()) label->Owner().SetActive(true);
    if (engine::UiImage* image = ImageAnnouncement.Get()) image->Owner().SetActive(false);
    AdjustDialogSize(size);
    return Present(type);
}

bool UIPopupBox::Announce(const engine::Sprite& picture, Action close, EPanelSize size, UIType type) {
    // Checked before anything is touched, so a refused picture leaves the present text, buttons
    // and actions as they were.
    if (!picture.IsValid()) return false;
    SetTextArea(false);
    if (engine::UiImage* image = ImageOnlyAnnouncement.Get()) image->SetSprite(picture);
    OnClickClose = std::move(close);
    OnClickYes = nullptr;
    OnClickNo = nullptr;
    OnClickOk = nullptr;
    Show(CloseButton, true);
    Show(OKButton, false);
    Show(YesButton, false);
    Show(NoButton, false);
    AdjustDialogSize(size);
    return Present(type);
}

// Clearing _answered opens the box to answers again; it happens before the controller shows the
// box, and only for the types accepted here.
bool UIPopupBox::Present(UIType type) {
    switch (type) {
        case UIType::StackedView:
            _answered = false;
            ViewController().ActivateWithStackView(*this);
            return true;
        case UIType::NormalView:
            _answered = false;
            ViewController().ActivateWithNormalView(*this);
            return true;
        case UIType::BaseView:
            engine::Log::Warning("base type is not supported");
            return false;
    }
    return false;
}

// Call it after the question is asked, since asking switches this picture off. The colour runs
// from the image's present one to the target, white when none is given, over half a second.
void UIPopupBox::SetImageProperties(const engine::Sprite& imageSprite, std::optional<engine::Color> newColor,
                                    bool keepAspectRatio) {
    engine::UiImage* image = ImageAnnouncement.Get();
    if (!image) return;
    image->Owner().SetActive(true);
    image->SetSprite(imageSprite);
    image->SetPreserveAspect(keepAspectRatio);
    const engine::Color target = newColor.value_or(engine::Color::White());
    engine::Tweens::To([image] { return image->GetColor(); }, [image](engine::Color c) { image->SetColor(c); }, target,
                       0.5f)
        .SetTarget(&image->Owner())
        .SetRealTime();
}

// Call it after a question asked with reset, which would put alignment and style back. Without a
// colour the label keeps the one it has.
void UIPopupBox::SetTextProperties(engine::BoxAlignment alignment, engine::FontStyle style,
                                   std::optional<engine::Color> newColor) {
    engine::TextLabel* label = Description.Get();
    if (!label) return;
    label->SetAlignment(alignment);
    label->SetStyle(style);
    if (newColor) label->SetColor(*newColor);
}

void UIPopupBox::ResetFormat() {
    if (engine::TextLabel* label = Description.Get()) {
        label->SetAlignment(engine::BoxAlignment::MiddleCenter);
        label->SetStyle(engine::FontStyle::Normal);
    }
}

// The size's description parses into two percentages of the canvas: 50 and 40 on 1920 by 1080 give
// a frame of 960 by 432. Without a frame, a canvas or a parsable text the frame keeps its size.
// The game:: prefix is needed because the member Description hides the function.
void UIPopupBox::AdjustDialogSize(EPanelSize dSize) {
    engine::LayoutRect* frame = ContainerPanel.Get();
    engine::LayoutRect* canvas = CanvasRectTransform();
    int w = 0, h = 0;
    if (!frame || !canvas || !ParsePanelSize(game::Description(dSize), w, h)) return;
    // The canvas's rectangle is the screen's as of the last layout pass; a box asked for in the
    // frame it was made has not had one yet.
    engine::CanvasSystem::Layout();
    const engine::Vec2 size = canvas->Size();
    frame->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size.x * static_cast<float>(w) / 100.0f);
    frame->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size.y * static_cast<float>(h) / 100.0f);
}

void UIPopupBox::Initialize() { SetTextArea(true); }

void UIPopupBox::Answer(const Action& chosen) {
    // Turns away a second press during the fade-out, which would otherwise subscribe another
    // action.
    if (_answered) return;
    _answered = true;
    // The action is captured by copy, because a question asked during the fade replaces the
    // OnClick fields. Subscribing comes before Back, so even a hide that completes at once finds
    // the listener. The list is cleared before the action runs; clearing afterwards would drop
    // listeners the action itself had added.
    CallBackOnDeactivate.Subscribe([this, action = chosen] {
        CallBackOnDeactivate.Clear();
        if (action) action();
    });
    ViewController().Back();
}

void UIPopupBox::OnYes() { Answer(OnClickYes); }
void UIPopupBox::OnNo() { Answer(OnClickNo); }
void UIPopupBox::OnOk() { Answer(OnClickOk); }
void UIPopupBox::OnClose() { Answer(OnClickClose); }

void UIPopupBox::OnCreate() {
    if (!RegisterCreated(*this, CriticalLayerSortingOrder)) return;
    // Buttons are wired once, to methods that read the OnClick fields when pressed, so a new
    // question only has to swap those fields. An unset object, or one without a Button, is passed
    // over.
    auto bind = [this](const engine::Ref<engine::SceneObject>& object, void (UIPopupBox::*answer)()) {
        engine::SceneObject* o = object.Get();
        if (auto* button = o ? o->GetComponent<engine::Button>() : nullptr) button->OnClick().Subscribe(this, answer);
    };
    bind(YesButton, &UIPopupBox::OnYes);
    bind(NoButton, &UIPopupBox::OnNo);
    bind(OKButton, &UIPopupBox::OnOk);
    bind(CloseButton, &UIPopupBox::OnClose);
    UIPanel::OnCreate();
    // Both areas start hidden; each question turns on the one it needs through SetTextArea.
    Show(DescriptionPanel, false);
    Show(ImageOnlyPanel, false);
}

void UIPopupBox::OnDestroy() {
    UIPanel::OnDestroy();
    UnregisterDestroyed(*this);
}

void UIPopupBox::OnAppQuit() { ClearRegistration(); }

}  // namespace game
