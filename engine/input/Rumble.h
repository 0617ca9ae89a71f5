#pragma once
// Gamepad rumble: makes the connected gamepad vibrate for a while, where there is one that can.
// The engine core knows no devices; the desktop window installs a backend that drives its
// gamepads, and without one (headless runs, no window) asking for a rumble does nothing.
//
//     Rumble::Play(100);   // a tenth of a second, if a gamepad can rumble; silently nothing else

#include <cstdint>

namespace engine {

class RumbleBackend {
public:
    virtual ~RumbleBackend() = default;
    // Rumbles for `milliseconds` (more than 0); false when no connected device can.
    virtual bool Rumble(uint32_t milliseconds) = 0;
};

class Rumble {
public:
    // Not owned; the installer removes it (null) before it goes away.
    static void SetBackend(RumbleBackend* backend);
    static RumbleBackend* Backend();
    // True when a device rumbled. Zero or negative durations do nothing.
    static bool Play(int64_t milliseconds);
};

}  // namespace engine
