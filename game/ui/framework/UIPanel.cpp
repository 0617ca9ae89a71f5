/*
 * Shows and hides a panel by fading its opacity group, and switches its input and events along
 * with the fade. ActivatePanel and DeactivatePanel each kill the opposite tween by id, start their
 * own and do the rest in its start and completion callbacks. Back buttons, the back key and clicks
 * outside the box all lead to PressBack, which goes through the view controller's stack when this
 * panel is on top of it. The canvas, opacity group and view controller are looked up on first use
 * and cached.
 */
#include "game/ui/framework/UIPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/run/HardwareInputManager.h"
#include "game/ui/framework/SceneUIViewController.h"
#include "game/ui/framework/UIViewController.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

namespace {

engine::SceneObject& RootOf(engine::SceneObject& object) {
    engine::SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    return *root;
}

// The screen box (pixels, y up) a rectangle had at the last canvas pass.
engine::UiRect ScreenBox(const engine::LayoutRect& rect) {
    const auto& corners = rect.ScreenCorners();
    engine::Vec2 lo = corners[0], hi = corners[0];
    for (const engine::Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

}  // namespace

// Adds the group when the object has none, so a panel can be faded without any setup in the scene.
engine::OpacityGroup& UIPanel::CanvasGroup() {
    if (engine::OpacityGroup* group = _canvasGroup.Get()) return *group;
    engine::OpacityGroup* group = Owner().GetComponent<engine::OpacityGroup>();
    if (!group) group = &Owner().AddComponent<engine::OpacityGroup>();
    _canvasGroup = group;
    return *group;
}

engine::LayoutRect& UIPanel::RectTransform() { return engine::LayoutRect::Of(Owner()); }

engine::LayoutRect* UIPanel::CanvasRectTransform() {
    engine::Canvas* canvas = GetCanvas();
    return canvas ? &canvas->GetLayoutRect() : nullptr;
}

// Searches from the topmost parent, first on that object and then below it. The result is cached,
// and the canvas's sorting order at that moment is kept in _oldSortOrder; a canvas given through
// SetCanvas skips that step. Null when the tree holds no canvas.
engine::Canvas* UIPanel::GetCanvas() {
    if (engine::Canvas* canvas = _canvas.Get()) return canvas;
    engine::SceneObject& root = RootOf(Owner());
    engine::Canvas* canvas = root.GetComponent<engine::Canvas>();
    if (!canvas) canvas = root.GetComponentInChildren<engine::Canvas>(true);
    if (canvas) {
        _canvas = canvas;
        _oldSortOrder = canvas->SortingOrder();
    }
    return canvas;
}

void UIPanel::SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }

// Panels under one root share the controller on that root, which is added if absent. With
// UseSceneViewController the scene-wide one is used instead, so panels of different roots share a
// stack. The choice is cached, so changing the flag later has no effect while the cached
// controller lives.
UIViewController& UIPanel::ViewController() {
    if (UIViewController* controller = _uiViewController.Get()) return *controller;
    UIViewController* controller = nullptr;
    if (!UseSceneViewController) {
        engine::SceneObject& root = RootOf(Owner());
        controller = root.GetComponent<UIViewController>();
        if (!controller) controller = &root.AddComponent<UIViewController>();
    } else {
        controller = &SceneUIViewController::Find().ViewController();
    }
    _uiViewController = controller;
    return *controller;
}

// Unlike ViewController(), this creates nothing and is null until a controller has been looked up.
UIViewController* UIPanel::GetViewController() const { return _uiViewController.Get(); }

void UIPanel::ActivateControl() {
    engine::OpacityGroup& group = CanvasGroup();
    group.SetInteractable(true);
    group.SetBlocksPointer(true);
    IsPanelActive = true;
}

void UIPanel::DeactivateControl() {
    engine::OpacityGroup& group = CanvasGroup();
    group.SetInteractable(false);
    group.SetBlocksPointer(false);
    IsPanelActive = false;
    // Comes last, after the input flags are set, because it can switch off the panel's own object.
    if (DisableGameObjectOnDeactivation) Owner().SetActive(false);
}

void UIPanel::OnToggle(bool isOn) {
    if (isOn) ActivatePanel(true);
    else DeactivatePanel(true);
}

void UIPanel::OnToggleOpposite(bool isOn) { OnToggle(!isOn); }

// IsPanelActive turns true when a show completes and false when a hide starts, so a switch during
// the fade-in asks for a show again.
void UIPanel::OnToggleSwitch() { OnToggle(!IsPanelActive); }

// The list is rebuilt only while IsDirty is set. Code that adds or moves child panels must set it
// again, or visibility changes will not reach them.
void UIPanel::CacheUiPanels() {
    if (!IsDirty) return;
    ChildUiPanelCache.clear();
    GetChildUiPanels(Owner());
    IsDirty = false;
}

// Walks depth first, so a panel is listed before the panels below it. A panel under a plain
// container object is not found.
void UIPanel::GetChildUiPanels(engine::SceneObject& node) {
    const engine::PositionNode& n = node.Node();
    for (int i = 0; i < n.ChildCount(); ++i) {
        engine::SceneObject& child = n.Child(i)->Owner();
        UIPanel* panel = child.GetComponent<UIPanel>();
        if (!panel) continue;  // a node without a panel ends its branch
        ChildUiPanelCache.emplace_back(panel);
        GetChildUiPanels(child);
    }
}

// With CheckOnlyBoundsVisibility a fully transparent panel still counts as visible if its box is
// on screen.
bool UIPanel::IsAlphaOn() { return CheckOnlyBoundsVisibility || CanvasGroup().Alpha() > 0; }

void UIPanel::CheckVisibility() {
    engine::LayoutRect* canvasRect = CanvasRectTransform();
    if (!canvasRect) return;
    const engine::UiRect screen = ScreenBox(*canvasRect);
    const engine::UiRect box = ScreenBox(RectTransform());
    // The comparisons include the edges: on a screen 1080 wide, a box starting at x = 1080 still
    // counts as on screen and one starting at 1081 does not.
    const bool onScreen = box.Max().x >= screen.min.x && box.min.x <= screen.Max().x && box.min.y <= screen.Max().y &&
                          box.Max().y >= screen.min.y;
    if (onScreen && IsAlphaOn()) {
        // Events are raised only when the state changes, not on each frame the panel stays
        // visible.
        if (!IsVisible) RaiseVisibility(true);
    } else if (IsVisible) {
        RaiseVisibility(false);
    }
}

// Child panels take over this panel's state without a bounds test of their own, and hear of it
// before the panel itself. For a child the event comes before the virtual call; for the panel
// itself it comes after.
void UIPanel::RaiseVisibility(bool visible) {
    IsVisible = visible;
    CacheUiPanels();
    for (const engine::Ref<UIPanel>& ref : ChildUiPanelCache) {
        UIPanel* child = ref.Get();
        if (!child) continue;
        child->IsVisible = visible;
        if (visible) {
            SafeInvoke(child->OnBecomeVisible);
            child->OnVisible();
        } else {
            SafeInvoke(child->OnBecomeInvisible);
            child->OnInvisible();
        }
    }
    if (visible) {
        OnVisible();
        SafeInvoke(OnBecomeVisible);
    } else {
        OnInvisible();
        SafeInvoke(OnBecomeInvisible);
    }
}

void UIPanel::OnClick_General(engine::Vec2 pointerPosition, engine::SceneObject* /*selectedObject*/) {
    // A panel still fading in is not active yet, so the press that opened it cannot close it
    // again.
    if (!CloseOnOutClick || !IsPanelActive) return;
    // The panel's box on screen as the last canvas pass laid it out: the canvas's scale is in
    // the corners already.
    if (!ScreenBox(RectTransform()).Contains(pointerPosition)) PressBack();
}

void UIPanel::OnCreate() {
    // The instance number keeps the ids apart for panels of the same name. Both ids must exist
    // before the first show or hide below, which kill and tag tweens by them.
    const std::string base = fmt::format("{}{}", Owner().Name(), Owner().InstanceId());
    _showTweenId = engine::TweenId(base + "Activate");
    _hideTweenId = engine::TweenId(base + "Deactivate");
    if (IsActiveOnStart) {
        ActivatePanel(true);
    } else {
        // Input off now, not from the hide's first step a frame later: an invisible panel must
        // not catch the presses of the frame it was made in.
        CanvasGroup().SetAlpha(0);
        DeactivateControl();
        DeactivatePanel(true);
    }
    for (const engine::Ref<engine::Button>& ref : BackButtons) {
        if (engine::Button* button = ref.Get()) button->OnClick().Subscribe(this, &UIPanel::PressBack);
    }
    _lastPos = Node().Position();
    _prevAlpha = CanvasGroup().Alpha();
}

void UIPanel::OnDestroy() {
    // The tween callbacks hold raw pointers to this panel and its opacity group, so they must not
    // outlive it.
    engine::Tweens::Kill(_showTweenId);
    engine::Tweens::Kill(_hideTweenId);
    ListenToBackKey(false);
    for (const engine::Ref<engine::Button>& ref : BackButtons) {
        if (engine::Button* button = ref.Get()) button->OnClick().Unsubscribe(this, &UIPanel::PressBack);
    }
}

void UIPanel::OnEnable() {
    // The flag keeps a repeated enable from subscribing twice, and tells OnDisable whether there
    // is anything to undo.
    if (CloseOnOutClick && !_listensToOutClick) {
        ViewController().OnMouseDownOnObject.Subscribe(this, &UIPanel::OnClick_General);
        _listensToOutClick = true;
    }
}

void UIPanel::OnDisable() {
    if (UseHardwareBack) ListenToBackKey(false);
    if (_listensToOutClick) {
        // Reads the cached controller directly, since ViewController() could create a new one
        // during teardown.
        if (UIViewController* controller = _uiViewController.Get()) {
            controller->OnMouseDownOnObject.Unsubscribe(this, &UIPanel::OnClick_General);
        }
        _listensToOutClick = false;
    }
}

void UIPanel::ListenToBackKey(bool on) {
    // Repeated calls with the same value do nothing, so there is at most one subscription to the
    // back key.
    if (on == _listensToBackKey) return;
    _listensToBackKey = on;
    if (on) HardwareInputManager::OnBack.Subscribe(this, &UIPanel::PressBack);
    else HardwareInputManager::OnBack.Unsubscribe(this, &UIPanel::PressBack);
}

engine::TweenHandle UIPanel::ShowAnimation() {
    // The back key is taken when the show is requested, before the fade has run.
    if (UseHardwareBack) ListenToBackKey(true);
    engine::OpacityGroup* group = &CanvasGroup();
    // The fade reads the current alpha through its getter, so a show that interrupts a hide at 0.4
    // goes on from there instead of jumping to 0.
    return engine::Tweens::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
                              FadeInTime);
}

engine::TweenHandle UIPanel::HideAnimation() {
    if (UseHardwareBack) ListenToBackKey(false);
    engine::OpacityGroup* group = &CanvasGroup();
    return engine::Tweens::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f,
                              FadeOutTime);
}

void UIPanel::ActivatePanel(bool ignoreUnityTimeScale) {
    // Comes first because an earlier hide may have switched the object off.
    Owner().SetActive(true);
    CacheUiPanels();
    engine::Tweens::Kill(_hideTweenId);
    ++ActivateCount;
    // Copied into the callbacks, so each show checks its own number even if ActivateCount has
    // moved on by then.
    const int count = ActivateCount;
    _showTween = ShowAnimation()
                     .OnStart([this, count] {
                         if (!RaisesEvents(count)) return;
                         SafeInvoke(CallBackOnReadyToActivate);
                         SafeInvoke(OnReadyToActivate);
                     })
                     .OnComplete([this, count] {
                         IsVisible = true;
                         // Input comes on only when the fade is complete, and ahead of the event
                         // check, so a show that raises no events still leaves a usable panel.
                         ActivateControl();
                         if (!RaisesEvents(count)) return;
                         SafeInvoke(CallBackOnActivate);
                         SafeInvoke(OnActivate);
                     })
                     .SetId(_showTweenId)
                     .SetTarget(&Owner())
                     .SetRealTime(ignoreUnityTimeScale);
}

void UIPanel::DeactivatePanel(bool ignoreUnityTimeScale) {
    CacheUiPanels();
    engine::Tweens::Kill(_showTweenId);
    ++DeactivateCount;
    const int count = DeactivateCount;
    _hideTween = HideAnimation()
                     .OnStart([this, count] {
                         // The reverse of the show: input goes off as the fade begins, so a
                         // disappearing panel takes no more presses.
                         DeactivateControl();
                         if (!RaisesEvents(count)) return;
                         SafeInvoke(CallBackOnReadyToDeactivate);
                         SafeInvoke(OnReadyToDeactivate);
                     })
                     .OnComplete([this, count] {
                         IsVisible = false;
                         if (DisableOnBack) Owner().SetActive(false);
                         // Destruction waits for the end of the frame, so the events below still
                         // run on a live panel.
                         if (DestroyOnBack) engine::Destroy(&Owner());
                         if (!RaisesEvents(count)) return;
                         SafeInvoke(CallBackOnDeactivate);
                         SafeInvoke(OnDeactivate);
                     })
                     .SetId(_hideTweenId)
                     .SetTarget(&Owner())
                     .SetRealTime(ignoreUnityTimeScale);
}

void UIPanel::OnUpdate() {
    if (CheckForVisiblity) CheckVisibility();
}

// If the controller's current entry is this panel, the controller goes back, and nothing more is
// done when it reports a closed panel. In the other cases, such as a panel that was never put on
// the stack, the panel hides itself.
void UIPanel::PressBack() {
    UIViewController& controller = ViewController();
    if (controller.CurrentUI().mPanel.Get() == this) {
        controller.Back();
        if (controller.LastClosedPanel()) return;
    }
    DeactivatePanel(true);
}

}  // namespace game
