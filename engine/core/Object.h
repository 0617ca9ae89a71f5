#pragma once
// The base of everything that lives in a scene: scene objects and their components.
//
// Every object gets an instance id (unique for the process, increasing in creation order) and a
// slot in the object table. Weak references (`Ref<T>`) name a slot and its generation, so a
// reference to a destroyed object reads as empty instead of dangling. Objects are created and
// destroyed through the world (see World.h); this class holds no behaviour of its own.

#include "engine/core/ObjectMemory.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Objects live in the engine's object memory (ObjectMemory.h); an over-aligned one on the
    // heap.
    static void* operator new(size_t size) { return ObjectMemory::Allocate(size); }
    static void operator delete(void* block, size_t size) noexcept { ObjectMemory::Free(block, size); }
    static void* operator new(size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, size_t size, std::align_val_t align) noexcept {
        ::operator delete(block, size, align);
    }

    int InstanceId() const { return _instanceId; }
    // Destroyed objects stay readable until the end of the frame, but they are out of every list.
    bool IsDestroyed() const { return _destroyed; }

    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }

protected:
    Object() = default;

private:
    friend class ObjectTable;
    friend class World;
    int _instanceId = 0;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    bool _destroyed = false;
};

// Slot table of live objects. Process-wide: a reference taken in one test's world reads as empty
// once that world is gone, because generations only grow.
class ObjectTable {
public:
    static void Register(Object& obj);
    static void Unregister(Object& obj);
    static Object* Resolve(uint32_t slot, uint32_t generation);
};

// A weak reference to an object of type T (a scene object or a component).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* obj) {  // NOLINT: a pointer converts to a reference to it
        if (obj && !obj->IsDestroyed()) {
            _slot = obj->Slot();
            _generation = obj->Generation();
        }
    }

    // The object, or null when it was never set or has been destroyed.
    T* Get() const { return static_cast<T*>(ObjectTable::Resolve(_slot, _generation)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return _slot == o._slot && _generation == o._generation; }
    void Reset() { _slot = 0; _generation = 0; }

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;  // generation 0 is never issued
};

}  // namespace engine
