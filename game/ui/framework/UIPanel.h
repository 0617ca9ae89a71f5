#pragma once
// The base of every screen, dialog and overlay: a rectangle of interface with an opacity group
// that fades in when shown and out when hidden, and tells listeners when a show or a hide starts
// and completes.
//
//   hidden   opacity 0, input off, IsPanelActive false (the object normally stays active)
//   showing  fade-in running; CallBackOnReadyToActivate / OnReadyToActivate were raised
//   shown    opacity 1, input on, IsPanelActive; CallBackOnActivate / OnActivate were raised
//   hiding   fade-out running; input went off when it started
//
// A show during a hide (or a hide during a show) kills the running fade where it stands and
// fades from the current opacity; the killed fade's completion steps never run, so a show during
// a fade-out never deactivates or destroys the panel. The fades run in real time when asked
// (every caller asks), so panels animate while the game's time scale is 0.
//
// A panel closes by PressBack: through its view controller when the controller holds it as its
// current view (the controller then re-shows what lay below), else by hiding itself. PressBack
// is reached from the panel's back buttons, from the device back key while the panel is shown
// (UseHardwareBack), and from a press outside its box (CloseOnOutClick).
//
// Fields set when a screen is laid out (editor values) are public with the names of the layout;
// set them before the panel's object comes to life (inside a template or scene builder, or on an
// inactive object), since creation reads them.

#include "engine/core/Channel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"
#include "engine/util/Math.h"

#include <any>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Button;
class Canvas;
class LayoutRect;
class OpacityGroup;
class ScrollList;
class TextLabel;
}  // namespace engine

namespace game {

class UIViewController;

class UIPanel : public engine::Component {
public:
    using BasicData = std::unordered_map<std::string, std::any>;

    bool IsPanelActive = false;
    bool DisableGameObjectOnDeactivation = false;  // editor
    bool IsDirty = true;
    bool IsActiveOnStart = true;                   // editor
    bool CheckForVisiblity = false;                // editor
    bool IsVisible = false;
    bool CheckOnlyBoundsVisibility = false;        // editor
    float FadeInTime = 0.2f;                       // editor
    float FadeOutTime = 0.2f;                      // editor
    std::vector<engine::Ref<engine::Button>> BackButtons;  // editor
    bool DisableOnBack = false;                    // editor
    bool DestroyOnBack = false;                    // editor
    bool UseHardwareBack = false;                  // editor
    bool CloseOnOutClick = false;                  // editor
    bool DrawBoundGizmo = false;                   // editor; no effect while the game runs
    engine::Ref<engine::ScrollList> ContentHolder; // editor
    engine::Ref<engine::TextLabel> PanelTitle;     // editor
    std::vector<engine::Ref<UIPanel>> ChildUiPanelCache;
    engine::Channel<> OnBecomeVisible;
    engine::Channel<> OnBecomeInvisible;
    bool InvokeEventsOnInitialCall = true;         // editor
    int ActivateCount = 0;
    int DeactivateCount = 0;
    engine::Channel<> CallBackOnActivate;
    engine::Channel<> CallBackOnReadyToActivate;
    engine::Channel<> CallBackOnReadyToDeactivate;
    engine::Channel<> CallBackOnDeactivate;
    // Editor event lists, raised right after the callback of the same moment.
    engine::Channel<> OnReadyToActivate;
    engine::Channel<> OnActivate;
    engine::Channel<> OnReadyToDeactivate;
    engine::Channel<> OnDeactivate;
    bool UseSceneViewController = false;           // editor

    // The opacity group the fades animate (added on first use when the object has none).
    engine::OpacityGroup& CanvasGroup();
    engine::LayoutRect& RectTransform();
    // The rectangle of the panel's canvas, or null when the panel is in none.
    engine::LayoutRect* CanvasRectTransform();
    // The canvas on the root of the panel's hierarchy, else the first canvas below the root.
    engine::Canvas* GetCanvas();
    void SetCanvas(engine::Canvas* canvas);
    int OldSortOrder() const { return _oldSortOrder; }
    // The view controller that owns this panel's stack, resolved (and cached) on first use.
    UIViewController& ViewController();
    UIViewController* GetViewController() const;

    void ActivateControl();
    void DeactivateControl();
    void OnToggle(bool isOn);
    void OnToggleOpposite(bool isOn);
    void OnToggleSwitch();
    void CacheUiPanels();
    void GetChildUiPanels(engine::SceneObject& node);
    bool IsAlphaOn();
    void CheckVisibility();
    // Closes the panel when the press lies outside its box (CloseOnOutClick, while shown).
    void OnClick_General(engine::Vec2 pointerPosition, engine::SceneObject* selectedObject);

    // The running show and hide fades, or empty handles.
    engine::TweenHandle ShowTween() const { return _showTween; }
    engine::TweenHandle HideTween() const { return _hideTween; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual engine::TweenHandle ShowAnimation();
    virtual engine::TweenHandle HideAnimation();
    virtual void DeactivatePanel(bool ignoreUnityTimeScale);
    virtual void ActivatePanel(bool ignoreUnityTimeScale);
    virtual void OnVisible() {}
    virtual void OnInvisible() {}
    void OnUpdate() override;
    virtual void SetBasicData(const BasicData& /*data*/) {}
    virtual void PressBack();

protected:
    UIPanel() = default;

private:
    bool RaisesEvents(int count) const { return InvokeEventsOnInitialCall || count > 1; }
    void ListenToBackKey(bool on);
    void RaiseVisibility(bool visible);

    engine::Ref<engine::OpacityGroup> _canvasGroup;
    engine::Ref<engine::Canvas> _canvas;
    engine::Vec3 _lastPos{};
    float _prevAlpha = 0;
    int _oldSortOrder = 0;
    engine::Ref<UIViewController> _uiViewController;

    engine::TweenId _showTweenId;
    engine::TweenId _hideTweenId;
    engine::TweenHandle _showTween;
    engine::TweenHandle _hideTween;
    // PressBack is on the back-key channel: a second show without a hide must not add it again,
    // or one back press would act twice.
    bool _listensToBackKey = false;
    bool _listensToOutClick = false;
};

}  // namespace game
