#pragma once
// The app's two scenes, as scene builders: build index 0, "Splash", shows the game's name and the
// start-up's progress while the sound bank is made, and opens the game scene once it is; build index 1, "Game", holds the run manager's world: the persistent
// managers it needs (duplicates brought by a reload delete themselves), the per-scene power-up
// manager with its upgrade tables, the tutorial switch, the runner with its swipe input, model and
// collectors, the world that streams the track ahead of it, the camera rig, the chaser, and, until
// the main menu and the run HUD exist, the "Tap to play" prompt and the corner figures. A replay or a return home loads
// scene 0 again, and the managers survive.
//
// Registering also makes sure the engine has a physics world: the game scene's colliders need
// one from their first frame.

namespace engine {
class Engine;
}

namespace scenes {

inline constexpr int kSplashSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;
// The sideways bend at rest: a gentle curve to the right; at full strength the station's walls
// and roof shear visibly beside the runner.
inline constexpr float kCurveStrengthX = 0.3f;
// The two sideways bend strengths a slow swing of the track may reach: enough to curve the far
// track visibly either way without hiding what lies ahead in the runner's lanes.
inline constexpr float kCurveSwingMin = -1.0f;
inline constexpr float kCurveSwingMax = 1.0f;

// Starts loading the system faces and painting the game scene's pictures (the icon atlas, the
// boards' artwork) on threads of their own, so that building the scene later takes them ready-made; the earlier, the better:
// the app calls it before it opens the window. Main thread; the scene builds without it too.
void PrepareGameScene();

// Registers both scenes in build order (and the runner's and the world's templates) on
// `engine`, which must not have scenes registered yet.
void RegisterGameScenes(engine::Engine& engine);

void BuildSplashScene();
void BuildGameScene();

}  // namespace scenes
