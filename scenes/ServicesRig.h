#pragma once
// The platform services' scene objects, built in the loading scene and kept for the whole run:
// the ads manager with its ad system and start-up requests, analytics, the games service's
// managers with their editor data, the start-up of analytics and the sign-in
// (AppInitializingManager), and the overlays that show adverts and
// the games service's screens.

namespace scenes {

void BuildServices();

}  // namespace scenes
