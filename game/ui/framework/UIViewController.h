#pragma once
// The stack of panels opened through one UI root, so that the back key or a panel's back
// button closes the top panel and brings back the one below. One per UI root (added on the root
// of the first panel that asks), or one scene-wide (SceneUIViewController).
//
// The stack changes only through Activate, Back, ShowBaseView and Flush; hiding a panel directly
// leaves its entry. An entry whose panel has since been destroyed or whose object is inactive is
// stale: Back drops such entries from the top before it acts, so a back press never stalls on a
// panel nobody can see (it then acts on the first live entry, or on the empty stack).
//
//   the landed pair      OnLandedOnLastPanel, LandedOnLastPanel: the stack came down to its root
//   the last-panel pair  OnPressBackOnLastPanel, PressedBackOnLastPanel: back with nothing to close
//   the back pair        OnPressBack, PressBack: after every back that closed or re-showed something

#include "engine/core/Channel.h"
#include "engine/core/Component.h"
#include "engine/util/Math.h"
#include "game/ui/framework/ViewInformation.h"

#include <list>
#include <optional>

namespace game {

class UIPanel;

class UIViewController : public engine::Component {
public:
    using Callback = engine::InplaceFunction<void()>;

    bool UseHardwareBack = false;  // editor
    std::list<ViewInformation> mPanelStack;
    engine::Channel<> OnLandedOnLastPanel;
    engine::Channel<> LandedOnLastPanel;
    engine::Channel<> OnPressBackOnLastPanel;
    engine::Channel<> PressedBackOnLastPanel;
    engine::Channel<> OnPressBack;
    engine::Channel<> PressBack;
    // Every pointer press: the position (screen pixels, y up) and the selected interface object.
    engine::Channel<engine::Vec2, engine::SceneObject*> OnMouseDownOnObject;

    const ViewInformation& CurrentUI() const { return _currentUI; }
    const std::optional<ViewInformation>& LastClosedPanel() const { return _lastClosedPanel; }

    void Activate(UIPanel& panel, UIType type, const Callback& callBack = {});
    void ActivateWithStackView(UIPanel& panel) { Activate(panel, UIType::StackedView); }
    void ActivateWithNormalView(UIPanel& panel) { Activate(panel, UIType::NormalView); }
    void ActivateBaseView(UIPanel& panel) { Activate(panel, UIType::BaseView); }
    void Back();
    // Closes everything above the nearest base view. On a stack without one it closes
    // everything and leaves the current view empty, raising nothing.
    void ShowBaseView();
    void Flush();
    void OnMouseDown(engine::Vec2 position);

    void OnEnable() override;
    void OnDisable() override;

private:
    void RaiseLanded();
    void RaiseLastPanel();
    // Hides the top entry's panel, records it as the last closed and removes it.
    void CloseTop();
    void DropStaleTop();
    void SetCurrent(const ViewInformation& view) { _currentUI = view; }
    void ClearCurrent() { _currentUI = ViewInformation{}; }

    ViewInformation _currentUI;
    std::optional<ViewInformation> _lastClosedPanel;
};

}  // namespace game
