#pragma once
#include "game/ui/framework/Panel.h"
