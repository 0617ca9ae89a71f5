#pragma once
// The calendar clock: seconds since the Unix epoch, UTC. Game and real time (Time) count from
// the start of the app and stop with it; what must keep running while the app is closed (a
// reset schedule, a day count) reads this clock instead.
//
// Tests and tools can stand the clock still at a chosen second and move it by hand (Set,
// Advance); Release gives it back to the system clock.

#include <cstdint>

namespace engine {

class WallClock {
public:
    // Now, in whole seconds since 1970-01-01 00:00:00 UTC.
    static int64_t NowUnixSeconds();

    // Stands the clock at `unixSeconds` until Release.
    static void Set(int64_t unixSeconds);
    // Moves a clock that was Set by `seconds` (a running clock is first stood at now).
    static void Advance(int64_t seconds);
    static void Release();

private:
    static inline bool _isSet = false;
    static inline int64_t _setSeconds = 0;
};

}  // namespace engine
