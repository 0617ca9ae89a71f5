#pragma once
// Where scene objects and components live: blocks of a few sizes (multiples of 16 bytes up to
// kLargestPooled), each size with its own list of free blocks. A freed block waits for the next
// object of its size instead of going back to the heap, so a scene built again after a load
// reuses the memory of the scene it replaced: once a scene has been loaded twice, loading it
// again takes no new memory for its objects. Larger objects go to the heap as usual.
//
// Blocks are never given back: the memory follows the largest number of objects alive at once.
// Each thread keeps its own lists, so nothing here needs a lock; a block freed on another thread
// than the one that took it simply joins that thread's list. Under AddressSanitizer every object
// goes to the heap, so a use after free is still caught.

#include <cstddef>

namespace engine {

class ObjectMemory {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargestPooled = 2048;

    static void* Allocate(size_t size);
    // `size` is the size the block was allocated with.
    static void Free(void* block, size_t size) noexcept;
};

// A standard allocator over the object memory, for the small lists objects keep (their
// components, a node's children), so that those too are rebuilt without new memory.
template <typename T>
struct ObjectAllocator {
    using value_type = T;

    ObjectAllocator() = default;
    template <typename U>
    ObjectAllocator(const ObjectAllocator<U>&) noexcept {}  // NOLINT: converts like std::allocator

    T* allocate(size_t n) { return static_cast<T*>(ObjectMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { ObjectMemory::Free(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const ObjectAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
