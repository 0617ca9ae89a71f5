#pragma once
// The layouts of the two profile panels (a games-service account's): nothing in the game opens
// them; --show Profile does, to look at them.

namespace game {
class PlayerProfilePanel;
class ProfileUIPanel;
}  // namespace game

namespace scenes {

inline constexpr int kProfileSortingOrder = 220;

game::ProfileUIPanel& BuildProfilePanel();
game::PlayerProfilePanel& BuildPlayerProfilePanel();

}  // namespace scenes
