#pragma once
#include "scenes/Rig.h"
