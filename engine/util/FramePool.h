#pragma once
// A size-class pool for small, short-lived blocks (coroutine frames). Freed blocks go back on a
// free list of their class and are reused, so a game that keeps starting routines reaches a
// steady state with no heap traffic. Blocks above the largest class go to the heap. Reserve
// makes blocks ahead of need, so that a routine started for the first time in the middle of play
// (the first slide, the first power-up) does not reach the heap either.
// Main thread only.

#include <cstddef>

namespace engine {

class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* ptr, std::size_t size);
    // Makes sure at least `count` blocks of `size`'s class have been made, free or in use. Calls
    // with the same figures add nothing.
    static void Reserve(std::size_t size, int count);
};

}  // namespace engine
