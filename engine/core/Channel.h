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
        // While raising, the running callback lives inside entries_, so the list must not grow
        // under it: new listeners wait in pending_ until the raise is over.
        Entry& e = (raiseDepth_ > 0 ? pending_ : entries_).emplace_back();
        ++liveCount_;
        e.id = ++lastId_;
        e.callback = std::move(callback);
        return e.id;
    }

    template <typename T>
    SubscriptionId Subscribe(T* object, void (T::*method)(Args...)) {
        const SubscriptionId id = Subscribe([object, method](Args... args) { (object->*method)(args...); });
        Entry& e = raiseDepth_ > 0 ? pending_.back() : entries_.back();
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
        for (auto* list : {&entries_, &pending_}) {
            for (Entry& e : *list) {
                if (e.alive && e.owner == object) Remove(e);
            }
        }
    }

    void Clear() {
        for (auto* list : {&entries_, &pending_}) {
            for (Entry& e : *list) {
                if (e.alive) Remove(e);
            }
        }
    }

    bool HasListeners() const { return liveCount_ > 0; }
    int ListenerCount() const { return liveCount_; }

    void Raise(Args... args) {
        if (liveCount_ == 0) return;
        ++raiseDepth_;
        // Entries added during this raise sit past `count` and wait for the next raise.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].alive) entries_[i].callback(args...);
        }
        if (--raiseDepth_ == 0) {
            if (deadCount_ > 0) Compact();
            for (Entry& e : pending_) {
                if (e.alive) entries_.push_back(std::move(e));
            }
            pending_.clear();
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
        for (auto* list : {&pending_, &entries_}) {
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
        --liveCount_;
        ++deadCount_;
        if (raiseDepth_ == 0) Compact();
    }

    void Compact() {
        size_t w = 0;
        for (size_t r = 0; r < entries_.size(); ++r) {
            if (!entries_[r].alive) continue;
            if (w != r) entries_[w] = std::move(entries_[r]);
            ++w;
        }
        entries_.resize(w);
        deadCount_ = 0;
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    SubscriptionId lastId_ = 0;
    int liveCount_ = 0;
    int deadCount_ = 0;
    int raiseDepth_ = 0;
};

}  // namespace engine
