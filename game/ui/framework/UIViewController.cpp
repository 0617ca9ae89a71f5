/*
 * Keeps a list of shown panels whose back element is the top, and turns back presses into hiding
 * that panel and showing the one below. Activate pushes, CloseTop pops, and Back chooses by the
 * top entry's role what to re-show and which channels to raise. The current view is stored apart
 * from the list, so each path that changes the top must also call SetCurrent or ClearCurrent.
 */
#include "game/ui/framework/UIViewController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Log.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/run/HardwareInputManager.h"
#include "game/ui/framework/UIPanel.h"

#include <algorithm>

namespace game {

namespace {

bool IsLive(const ViewInformation& view) {
    const UIPanel* panel = view.mPanel.Get();
    return panel && panel->Owner().ActiveInHierarchy() && panel->Enabled();
}

}  // namespace

void UIViewController::RaiseLanded() {
    SafeInvoke(OnLandedOnLastPanel);
    SafeInvoke(LandedOnLastPanel);
}

void UIViewController::RaiseLastPanel() {
    SafeInvoke(PressedBackOnLastPanel);
    SafeInvoke(OnPressBackOnLastPanel);
}

void UIViewController::Activate(UIPanel& panel, UIType type, const Callback& callBack) {
    if (type == UIType::BaseView) RaiseLanded();
    // Only the entry directly below is hidden, which matches Back re-showing just one. With a
    // NormalView A under a StackedView B, opening a NormalView C hides B and leaves A as it is.
    if (type == UIType::NormalView && !mPanelStack.empty() && mPanelStack.back().mType != UIType::BaseView) {
        if (UIPanel* below = mPanelStack.back().mPanel.Get()) below->DeactivatePanel(true);
    }
    engine::Log::Info("Activating a {} Panel: {}", ToString(type), panel.Owner().Name());
    const ViewInformation entry{type, engine::Ref<UIPanel>(&panel)};
    SetCurrent(entry);
    // Entries compare by panel, so a panel is in the stack at most once: activating A on [A, B, C]
    // gives [B, C, A], with A in its new role.
    if (auto it = std::find(mPanelStack.begin(), mPanelStack.end(), entry); it != mPanelStack.end()) mPanelStack.erase(it);
    mPanelStack.push_back(entry);
    panel.ActivatePanel(true);
    SafeInvoke(callBack);
}

void UIViewController::CloseTop() {
    // A copy, because pop_back destroys the entry it came from.
    const ViewInformation top = mPanelStack.back();
    if (UIPanel* panel = top.mPanel.Get()) panel->DeactivatePanel(true);
    _lastClosedPanel = top;
    mPanelStack.pop_back();
}

void UIViewController::DropStaleTop() {
    while (!mPanelStack.empty() && !IsLive(mPanelStack.back())) {
        const UIPanel* panel = mPanelStack.back().mPanel.Get();
        engine::Log::Warning("Dropping a stale {} entry: {}", ToString(mPanelStack.back().mType),
                             panel ? panel->Owner().Name() : std::string("a destroyed panel"));
        mPanelStack.pop_back();
    }
    if (mPanelStack.empty()) ClearCurrent();
}

void UIViewController::Back() {
    // Cleared first, so that after a back that closes nothing LastClosedPanel() is empty. Stale
    // entries dropped next are not recorded there.
    _lastClosedPanel.reset();
    DropStaleTop();
    if (mPanelStack.empty()) {
        RaiseLastPanel();
        return;
    }
    // Copied because CloseTop removes the entry. The panel can be used without a null check, as
    // DropStaleTop has just left a live entry on top.
    const ViewInformation top = mPanelStack.back();
    const std::string& name = top.mPanel->Owner().Name();
    switch (top.mType) {
        case UIType::StackedView:
            engine::Log::Info("Deactivated a StackedView Panel: {}", name);
            CloseTop();
            // One entry left counts as landed here whatever its role, while the NormalView case
            // also requires it to be a base view.
            if (mPanelStack.size() == 1) RaiseLanded();
            if (!mPanelStack.empty()) SetCurrent(mPanelStack.back());
            else ClearCurrent();
            break;
        case UIType::NormalView:
            engine::Log::Info("Deactivated A NormalView Panel: {}", name);
            CloseTop();
            if (mPanelStack.empty()) {
                ClearCurrent();
                break;
            }
            if (UIPanel* below = mPanelStack.back().mPanel.Get()) below->ActivatePanel(true);
            if (mPanelStack.back().mType == UIType::BaseView && mPanelStack.size() == 1) RaiseLanded();
            SetCurrent(mPanelStack.back());
            break;
        case UIType::BaseView:
            engine::Log::Info("Landed Base View");
            // The top is already the base view, so this closes nothing; it refreshes the current
            // view and raises the landed pair before the last-panel pair.
            ShowBaseView();
            RaiseLastPanel();
            break;
    }
    SafeInvoke(OnPressBack);
    SafeInvoke(PressBack);
}

void UIViewController::ShowBaseView() {
    while (!mPanelStack.empty() && mPanelStack.back().mType != UIType::BaseView) CloseTop();
    if (mPanelStack.empty()) {
        ClearCurrent();
        return;
    }
    SetCurrent(mPanelStack.back());
    RaiseLanded();
}

// Closes from the top down and raises none of this controller's channels. The bottom entry ends up
// as the last closed panel.
void UIViewController::Flush() {
    while (!mPanelStack.empty()) CloseTop();
    ClearCurrent();
}

void UIViewController::OnMouseDown(engine::Vec2 position) {
    engine::EventSystem* events = engine::EventSystem::Current();
    SafeInvoke(OnMouseDownOnObject, position, events ? events->Selected() : nullptr);
}

void UIViewController::OnEnable() {
    // UseHardwareBack must keep its value while the component is enabled, since OnDisable reads it
    // again to decide whether to unsubscribe.
    if (UseHardwareBack) HardwareInputManager::OnBack.Subscribe(this, &UIViewController::Back);
    HardwareInputManager::OnDown.Subscribe(this, &UIViewController::OnMouseDown);
}

void UIViewController::OnDisable() {
    if (UseHardwareBack) HardwareInputManager::OnBack.Unsubscribe(this, &UIViewController::Back);
    HardwareInputManager::OnDown.Unsubscribe(this, &UIViewController::OnMouseDown);
}

}  // namespace game
