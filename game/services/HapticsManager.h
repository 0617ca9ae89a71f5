#pragma once
// Short vibrations for game events: a death, a stumble, a landing, a pickup. A per-scene
// manager: each game scene has its own, found or made on first use.
//
// On this platform the vibrating device is a connected gamepad that can rumble; without one
// (no gamepad, one that cannot rumble, a headless run) a vibration does nothing, silently.

#include "game/foundation/GenericSingleton.h"

#include <cstdint>

namespace game {

class HapticsManager : public GenericSingleton<HapticsManager> {
public:
    // Vibrates for `milliseconds`; nothing for zero or less.
    void Vibrate(int64_t milliseconds);
};

}  // namespace game
