#pragma once
// The game scene's screens, laid out on the 1080 x 1920 reference canvas:
//
//   the run HUD     the pause button (top left), the distance and the run's coins (top right),
//                   a timer ring for each running power-up and an icon for each chosen
//                   consumable (down the left side), the consumable offer strip (slides in from
//                   the left edge) — shown from the start of a run
//   the pause       a card over a dark scrim: resume, restart, home, the sound switch
//   the store       a full-screen card: the coins, the two pages behind tabs, a close button,
//                   the not-enough-coins strip
//
// Each canvas has its own sorting order: the HUD 10, the pause screen 100, the store 150 (the
// standard panels sit above them all). The store opens from the main menu's store button: the
// builder hands the store's panel back for it.

namespace game {
class PowerUpUIPanel;
}

namespace scenes {

inline constexpr int kHudSortingOrder = 10;
inline constexpr int kStoreSortingOrder = 150;  // over the main menu it opens from
inline constexpr int kPauseSortingOrder = 100;

game::PowerUpUIPanel& BuildRunScreens();

}  // namespace scenes
