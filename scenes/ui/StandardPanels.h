#pragma once
// The standard panels' templates and the objects that hold them across scene loads.
//
//   "DefinedPanels/PopUpBox"  the pop-up box: a dark scrim, a rounded frame sized by the
//                             question, the text, and the OK / Yes / No / Close buttons
//   "DefinedPanels/Loader"    the loader: a light scrim, a spinner of eight fading dots, a caption
//   "DefinedPanels/Toast"     the toast: a dark pill low on the screen that never takes a press
//   "DefinedPanels/UISceneLoader"  the scene loader: the loader's spinner without a caption
//
// BuildUiRoot() puts the interface's persistent objects in place, once per application: the
// event system, the three containers ("PopUpContainer", "LoaderContainer", "ToastContainer") and
// "UiServices" (the consent question the ads manager asks, the toast when progress cannot be
// saved), all kept alive across scene loads, and has the panels show what remote content asks
// for (toasts, OK pop-ups). Building a scene again finds them and adds nothing.

namespace engine {
class Engine;
}

namespace scenes {

inline constexpr int kUiOverlayOrder = 1000;  // the canvases draw over the 3D view and its overlays
inline constexpr int kToastSortingOrder = 1002;
inline constexpr const char* kUiServicesName = "UiServices";

void RegisterStandardPanelTemplates();
// The canvases draw through the renderer's overlay (none headless).
void AttachUiToRenderer(engine::Engine& engine);
void BuildUiRoot();

}  // namespace scenes
