#pragma once
// What the leaderboard and achievement helpers share: readiness (the service is usable and a
// player is signed in) and the routine that opens one of the service's own screens, signing in
// first when needed.
//
// The routine asks for sign-in with `ignorePrefs` (an earlier refusal does not block a screen
// the player asked for) and waits for the answer. A failed answer ends it; so does no answer
// within `kSignInTimeOutSeconds` of real time ("GPlay sign-in did not answer; the screen is not
// shown"), so a hanging sign-in never leaves a routine waiting for ever.

#include "engine/platform/GamesService.h"
#include "engine/routine/Routine.h"

#include <string_view>

namespace game {

bool IsGPlayReady();

enum class GPlayScreen { Leaderboards, Achievements };

inline constexpr float kSignInTimeOutSeconds = 30.0f;

engine::Routine ShowGPlayScreen(GPlayScreen screen);

}  // namespace game
