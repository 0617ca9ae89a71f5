#pragma once
// A size-class pool for small, short-lived blocks (coroutine frames). Freed blocks go back on a
// free list of their class and are reused, so a game that keeps starting routines reaches a
// steady state with no heap traffic. Blocks above the largest class go to the heap.
// Main thread only.

#include <cstddef>

namespace engine {

class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* ptr, std::size_t size);
};

}  // namespace engine
