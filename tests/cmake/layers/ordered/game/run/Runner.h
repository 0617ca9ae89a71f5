#pragma once
#include "game/foundation/Base.h"
#include "game/run/Runner.h"
// #include "game/ui/screens/Menu.h" is a comment, not an include
