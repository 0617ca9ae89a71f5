/*
 * Gives each scene value its name through a switch without a default; a value outside the enum,
 * such as 7, reaches the final empty return.
 */
#include "game/foundation/EScenes.h"

namespace game {

std::string_view Description(EScenes scene) {
    switch (scene) {
        case EScenes::Splash: return "Splash";
        case EScenes::MainMenu: return "MainMenu";
        case EScenes::Store: return "Store";
        case EScenes::Game: return "Game";
        case EScenes::Tutorial: return "Tutorial";
        case EScenes::Map: return "Map";
        case EScenes::MapTutorial: return "MapTutorial";
    }
    return {};
}

}  // namespace game
