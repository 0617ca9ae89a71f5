#pragma once
#include "engine/core/Channel.h"
