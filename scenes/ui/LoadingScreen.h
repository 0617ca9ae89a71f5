#pragma once
// The layout of the first scene's loading screen: the game scene's load progress, a thin bar and
// its percentage low on the screen, under the splash.

namespace game {
class UILoadingScreen;
}

namespace scenes {

inline constexpr int kLoadingSortingOrder = 50;

game::UILoadingScreen& BuildLoadingScreen();

}  // namespace scenes
