#pragma once
// The level check's picture of the track, from the same catalogues the templates are built from:
// the runner's motion with the jump height the world is sized for, the obstacle shapes and every
// segment template's own obstacles.

#include "game/world/PatternChecker.h"

namespace scenes {

game::PatternCheckSetup MakePatternCheckSetup();

}  // namespace scenes
