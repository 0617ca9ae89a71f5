#pragma once
// The layouts of the screens at the end of a run: the revive offer with its no-ads message, and
// the game-over result with replay and home.

namespace engine {
class SceneObject;
}

namespace scenes {

inline constexpr int kReviveSortingOrder = 300;
inline constexpr int kGameOverSortingOrder = 250;

engine::SceneObject& BuildReviveOffer();
engine::SceneObject& BuildGameOverScreen();

}  // namespace scenes
