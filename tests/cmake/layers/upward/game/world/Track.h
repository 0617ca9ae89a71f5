#pragma once
#include "game/foundation/Base.h"
#include "game/run/Runner.h"
