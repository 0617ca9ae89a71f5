#pragma once
// The guided first run: in the first-time player's first run it takes the place of the swipe
// input, drives the runner itself and prompts for each of the four swipes. The run manager
// switches it on instead of the swipe input while the tutorial has not been completed, and off
// when it is; this build has the component only as that switch, without the guided run.

#include "engine/core/Component.h"

namespace game {

class TutorialManager : public engine::Component {};

}  // namespace game
