#pragma once
// A multicast callback: listeners subscribe and unsubscribe, and raising the channel calls them
// all in subscription order.
//
// Raising is safe against the listener list changing underneath: a listener removed during a
// raise is not called any more (if it had not been reached yet), and a listener added during a
// raise is first called by the next raise. Removal only marks the entry; the list is compacted
// once the outermost raise returns. Nothing here allocates after the list has reached its size,
// because callbacks are stored inline.
//
// Listeners are identified either by the id that Subscribe returns or, for member functions, by
// the (object, method) pair, so `Unsubscribe(this, &T::OnX)` undoes `Subscribe(this, &T::OnX)`.
// A member function subscribed twice is called twice, and unsubscribing removes the last one
// added, as multicast delegates do.

#include "engine/util/InplaceFunction.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

using SubscriptionId = uint64_t;

template <typename... Args>
class Channel {
public:
    using Callback = InplaceFunction<void(Args...), 40>;

    Channel() = default;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    SubscriptionId Subscribe(Callback callback) {
        // While raising, the running callback lives inside _entries, so the list must not grow
        // under it: new listeners wait in _pending until the raise is over.
        Entry& e = (_raiseDepth > 0 ? _pending : _entries).emplace_back();
        ++_liveCount;
        e.id = ++_lastId;
        e.callback = std::move(callback);
        return e.id;
    }

    template <typename T>
    SubscriptionId Subscribe(T* object, void (T::*method)(Args...)) {
        const SubscriptionId id = Subscribe([object, method](Args... args) { (object->*method)(args...); });
        Entry& e = _raiseDepth > 0 ? _pending.back() : _entries.back();
        e.owner = object;
        static_assert(sizeof(method) <= sizeof(e.methodKey));
        std::memcpy(e.methodKey, &method, sizeof(method));
        e.methodKeySize = sizeof(method);
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        RemoveLast([id](const Entry& e) { return e.id == id; });
    }

    template <typename T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        RemoveLast([object, &method](const Entry& e) {
            return e.owner == object && e.methodKeySize == sizeof(method) &&
                   std::memcmp(e.methodKey, &method, sizeof(method)) == 0;
        });
    }

    // Removes every listener of `object`, whatever its method.
    void UnsubscribeAll(const void* object) {
        for (auto* list : {&_entries, &_pending}) {
            for (Entry& e : *list) {
                if (e.alive && e.owner == object) Remove(e);
            }
        }
    }

    void Clear() {
        for (auto* list : {&_entries, &_pending}) {
            for (Entry& e : *list) {
                if (e.alive) Remove(e);
            }
        }
    }

    bool HasListeners() const { return _liveCount > 0; }
    int ListenerCount() const { return _liveCount; }

    void Raise(Args... args) {
        if (_liveCount == 0) return;
        ++_raiseDepth;
        // Entries added during this raise sit past `count` and wait for the next raise.
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (_entries[i].alive) _entries[i].callback(args...);
        }
        if (--_raiseDepth == 0) {
            if (_deadCount > 0) Compact();
            for (Entry& e : _pending) {
                if (e.alive) _entries.push_back(std::move(e));
            }
            _pending.clear();
        }
    }

private:
    struct Entry {
        SubscriptionId id = 0;
        Callback callback;
        const void* owner = nullptr;
        unsigned char methodKey[16] = {};
        size_t methodKeySize = 0;
        bool alive = true;
    };

    template <typename Match>
    void RemoveLast(Match match) {
        for (auto* list : {&_pending, &_entries}) {
            for (auto it = list->rbegin(); it != list->rend(); ++it) {
                if (it->alive && match(*it)) {
                    Remove(*it);
                    return;
                }
            }
        }
    }

    void Remove(Entry& e) {
        e.alive = false;
        --_liveCount;
        ++_deadCount;
        if (_raiseDepth == 0) Compact();
    }

    void Compact() {
        size_t w = 0;
        for (size_t r = 0; r < _entries.size(); ++r) {
            if (!_entries[r].alive) continue;
            if (w != r) _entries[w] = std::move(_entries[r]);
            ++w;
        }
        _entries.resize(w);
        _deadCount = 0;
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    SubscriptionId _lastId = 0;
    int _liveCount = 0;
    int _deadCount = 0;
    int _raiseDepth = 0;
};

}  // namespace engine
