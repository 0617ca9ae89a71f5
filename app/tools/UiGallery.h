#pragma once
// The widget gallery (`zarvo-run --ui-gallery`): one screen showing every interface widget in
// every state, to look at while working on the interface toolkit. Buttons normal, hovered,
// pressed and disabled; toggles off, on and in a group; sliders; horizontal, vertical and
// radial fills; text alignments, styles and wrapping; a scroll list of 50 entries; layout
// groups; an opacity group at 50 %; sliced, raw and aspect-keeping images.
//
// The hovered and pressed buttons are held in their state by a scripted mouse and finger at
// start-up; in a window the real mouse takes over once it moves.

#include <string>

namespace engine {
class SceneObject;
}

namespace app {

// Builds the gallery's canvas and everything on it in the current world; returns the canvas
// object.
engine::SceneObject& BuildUiGallery();

// Runs the gallery (the caller has set up the log): in a window until it is closed, or, with a screenshot path, for a moment
// before the screen is saved there as a PNG (then it exits). Headless it only builds and steps
// the screen (no screenshot can be taken). Returns the process exit code.
int RunUiGallery(bool headless, const std::string& screenshotPath);

}  // namespace app
