#pragma once
// The app's scenes. Each value carries a description text, which is the scene's name: the
// keep-alive components compare it with the name of the scene that has just loaded.

#include <string_view>

namespace game {

enum class EScenes { Splash = 0, MainMenu = 1, Store = 2, Game = 3, Tutorial = 4, Map = 5, MapTutorial = 6 };

// The scene name of a value ("Splash", "MainMenu", ...); empty for a value outside the list.
std::string_view Description(EScenes scene);

}  // namespace game
