/*
 * Recycles small memory blocks through one free list per size class, kept in a single static Pools
 * object. Allocate pops a block or makes one, Free pushes it back, and Reserve fills a list in
 * advance. The caller passes the size again on freeing, because blocks carry no header.
 */
#include "engine/util/FramePool.h"

#include <cstdlib>
#include <new>

namespace engine {

namespace {

// Must stay in ascending order, since ClassOf takes the first fit: 65 bytes goes to the 128 class,
// and 4097 gives -1.
constexpr std::size_t kClassSizes[] = {64, 128, 256, 512, 1024, 2048, 4096};
constexpr int kClassCount = sizeof(kClassSizes) / sizeof(kClassSizes[0]);

// Overlays the first bytes of a free block, so the lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    FreeBlock* heads[kClassCount] = {};
    int made[kClassCount] = {};  // blocks made per class, free or in use
    ~Pools() {
        for (FreeBlock*& head : heads) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

Pools& ThePools() {
    static Pools pools;
    return pools;
}

int ClassOf(std::size_t size) {
    for (int i = 0; i < kClassCount; ++i) {
        if (size <= kClassSizes[i]) return i;
    }
    return -1;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const int c = ClassOf(size);
    if (c < 0) return ::operator new(size);
    FreeBlock*& head = ThePools().heads[c];
    if (head) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    ++ThePools().made[c];
    // Allocates the full class size, so that the block can later serve any request of its class.
    return ::operator new(kClassSizes[c]);
}

void FramePool::Reserve(std::size_t size, int count) {
    const int c = ClassOf(size);
    if (c < 0) return;
    Pools& pools = ThePools();
    // Blocks in use count too: with 3 made, a count of 5 adds 2.
    for (; pools.made[c] < count; ++pools.made[c]) {
        auto* block = static_cast<FreeBlock*>(::operator new(kClassSizes[c]));
        block->next = pools.heads[c];
        pools.heads[c] = block;
    }
}

// The size must fall in the same class as the one allocated, or the block joins the wrong list.
void FramePool::Free(void* ptr, std::size_t size) {
    if (!ptr) return;
    const int c = ClassOf(size);
    if (c < 0) {
        ::operator delete(ptr);
        return;
    }
    auto* block = static_cast<FreeBlock*>(ptr);
    block->next = ThePools().heads[c];
    ThePools().heads[c] = block;
}

}  // namespace engine
