#pragma once
// The layout of the main menu over the track and of its welcome screen.

namespace engine {
class SceneObject;
}
namespace game {
class UIPanel;
}

namespace scenes {

inline constexpr int kMainMenuSortingOrder = 100;

// `missions` and `freeCoins` are what the menu's buttons open (null: no button).
engine::SceneObject& BuildMainMenu(game::UIPanel* missions, game::UIPanel* freeCoins);

}  // namespace scenes
