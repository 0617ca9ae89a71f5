#pragma once
// How a looping tween or sequence begins its next loop.

#include <cstdint>

namespace engine {

enum class LoopType : uint8_t {
    Restart,      // every loop plays from the start value again
    Yoyo,         // loops alternate forwards and backwards
    Incremental,  // every loop starts where the last one ended and adds the same change again
};

}  // namespace engine
