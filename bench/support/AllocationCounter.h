#pragma once
// Counts calls of the global operator new in this process. Linking bench/support/ replaces the
// global allocator of every benchmark executable with a counting one; a benchmark reads the
// count before and after the code it measures.

#include <cstdint>

struct AllocationCounter {
    static uint64_t Count();
};
