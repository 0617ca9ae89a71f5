#pragma once
#include "game/catalogue/Shelf.h"
#include "game/ui/framework/Panel.h"
