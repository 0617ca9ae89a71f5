#pragma once
// A span of time given as hours, minutes and seconds (the missions' reset period).

#include <cstdint>

namespace game {

struct CustomTime {
    int32_t Hours = 0;
    int32_t Minutes = 0;
    int32_t Seconds = 0;

    int64_t TotalSeconds() const { return int64_t{Hours} * 3600 + int64_t{Minutes} * 60 + Seconds; }
};

}  // namespace game
