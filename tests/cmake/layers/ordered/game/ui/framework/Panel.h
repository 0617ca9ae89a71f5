#pragma once
#include "game/run/Runner.h"
