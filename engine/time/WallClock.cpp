/*
 * Answers from the system clock, or from a second stored by hand while _isSet is true; Advance
 * stores a new second built from either.
 */
#include "engine/time/WallClock.h"

#include <chrono>

namespace engine {

int64_t WallClock::NowUnixSeconds() {
    if (_isSet) return _setSeconds;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::Set(int64_t unixSeconds) {
    _isSet = true;
    _setSeconds = unixSeconds;
}

void WallClock::Advance(int64_t seconds) { Set(NowUnixSeconds() + seconds); }

void WallClock::Release() { _isSet = false; }

}  // namespace engine
