#pragma once
// Counts calls of the global operator new in this process. Every benchmark and test executable
// links the allocation_counter library, which replaces the global allocator with a counting one;
// code reads the count before and after what it measures. Under AddressSanitizer nothing is
// counted (the count stays 0).

#include <cstdint>

struct AllocationCounter {
    static uint64_t Count();
};
