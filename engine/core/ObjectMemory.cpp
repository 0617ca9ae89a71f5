/*
 * Serves requests of up to 2048 bytes from per-thread stacks of freed blocks, and from the heap
 * when a stack is empty. Allocate pops what Free pushed, so both must derive the same class from
 * the size.
 */
#include "engine/core/ObjectMemory.h"

#include <array>
#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kClasses = ObjectMemory::kLargestPooled / ObjectMemory::kGranule;

struct FreeBlock {
    FreeBlock* next;
};

// One list of free blocks per size class: class i holds blocks of (i + 1) * kGranule bytes.
thread_local std::array<FreeBlock*, kClasses> tFree{};

// 40 bytes gives (40 + 15) / 16 - 1 = 2, the 48-byte class. Size 0 would wrap around, so both
// callers send it to the heap first.
size_t ClassOf(size_t size) { return (size + ObjectMemory::kGranule - 1) / ObjectMemory::kGranule - 1; }

}  // namespace

void* ObjectMemory::Allocate(size_t size) {
    if (!kPooled || size == 0 || size > kLargestPooled) return ::operator new(size);
    const size_t c = ClassOf(size);
    if (FreeBlock* block = tFree[c]) {
        tFree[c] = block->next;
        return block;
    }
    // Takes the full class size, since the block may later serve any size of its class.
    return ::operator new((c + 1) * kGranule);
}

void ObjectMemory::Free(void* block, size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size == 0 || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    const size_t c = ClassOf(size);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = tFree[c];
    tFree[c] = free;
}

}  // namespace engine
