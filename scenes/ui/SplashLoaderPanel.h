#pragma once
// The splash screen's template, "DefinedPanels/SplashLoader" (UISplashLoader): the game's name
// over the night-blue of the menu's shade (so the splash gives way to the menu without a flash),
// a spinner, a progress bar in the coin's gold with its percentage, and the content version.

namespace scenes {

void RegisterSplashLoaderTemplate();

}  // namespace scenes
