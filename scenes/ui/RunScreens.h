#pragma once
// The game scene's screens, laid out on the 1080 x 1920 reference canvas:
//
//   the run HUD     the pause button (top left), the distance and the run's coins (top right),
//                   a timer ring for each running power-up and an icon for each chosen
//                   consumable (down the left side), the consumable offer strip (slides in from
//                   the left edge) — shown from the start of a run
//   the menu        the store button, beside "Tap to play", until a run starts
//   the pause       a card over a dark scrim: resume, restart, home, the sound switch
//   the store       a full-screen card: the coins, the two pages behind tabs, a close button,
//                   the not-enough-coins strip
//
// Each canvas has its own sorting order: the HUD and menu 10, the store 50, the pause screen 100
// (the standard panels sit above them all).

namespace engine {
class SceneObject;
}

namespace scenes {

inline constexpr int kHudSortingOrder = 10;
inline constexpr int kStoreSortingOrder = 50;
inline constexpr int kPauseSortingOrder = 100;

void BuildRunScreens();

}  // namespace scenes
