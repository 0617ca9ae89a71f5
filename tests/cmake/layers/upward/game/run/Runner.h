#pragma once
#include "game/world/Track.h"
