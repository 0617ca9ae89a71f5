#pragma once
// The components that receive one hook (per frame, late, per physics step), in creation order.
//
// Components join and leave while the list is being walked (pooled objects are switched on and
// off from inside hooks), so the list never moves entries during a walk: leaving nulls the entry,
// and joining waits in `_pending` until `MergePending()`, which the frame calls before the walk
// of the next frame. Creation order is kept by sorting on the components' sequence numbers.
// Nothing here allocates until the lists outgrow the room they start with.

#include "engine/core/Component.h"

#include <algorithm>
#include <vector>

namespace engine {

class HookList {
public:
    // Room for a full game scene's members and for a frame's worth of joiners from the start, so
    // the first time the world holds more components than ever before (a vehicle taken for the
    // first time in the middle of a run) the lists do not grow.
    static constexpr size_t kReservedEntries = 1024;
    static constexpr size_t kReservedPending = 256;

    HookList() {
        _entries.reserve(kReservedEntries);
        _pending.reserve(kReservedPending);
    }

    void Add(Component* c) { _pending.push_back({c->CreationOrder(), c}); }

    void Remove(Component* c) {
        const uint64_t seq = c->CreationOrder();
        for (Entry& e : _pending) {
            if (e.component == c) e.component = nullptr;
        }
        // A component that left and joined again during one walk has two entries, the first one
        // already empty: look at every entry with its sequence number.
        auto it = std::lower_bound(_entries.begin(), _entries.end(), seq,
                                   [](const Entry& e, uint64_t s) { return e.seq < s; });
        for (; it != _entries.end() && it->seq == seq; ++it) {
            if (it->component == c) {
                it->component = nullptr;
                ++_holes;
                return;
            }
        }
    }

    void MergePending() {
        _pending.erase(std::remove_if(_pending.begin(), _pending.end(), [](const Entry& e) { return !e.component; }),
                       _pending.end());
        if (_pending.empty()) return;
        std::sort(_pending.begin(), _pending.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
        Compact();
        // Merge from the back into the grown vector: no scratch buffer.
        const size_t oldSize = _entries.size();
        _entries.resize(oldSize + _pending.size());
        size_t i = oldSize;
        size_t j = _pending.size();
        size_t k = _entries.size();
        while (j > 0) {
            if (i > 0 && _entries[i - 1].seq > _pending[j - 1].seq) {
                _entries[--k] = _entries[--i];
            } else {
                _entries[--k] = _pending[--j];
            }
        }
        _pending.clear();
    }

    // Calls `hook` for every member, in creation order. Members that leave during the walk are
    // skipped; members that join wait for the next MergePending().
    template <typename F>
    void ForEach(F&& hook) {
        ++_walking;
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (Component* c = _entries[i].component) hook(c);
        }
        if (--_walking == 0 && _holes > 0) Compact();
    }

    size_t Size() const { return _entries.size() - _holes; }

private:
    struct Entry {
        uint64_t seq;
        Component* component;
    };

    void Compact() {
        if (_walking > 0 || _holes == 0) return;
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.component; }),
                       _entries.end());
        _holes = 0;
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    size_t _holes = 0;
    int _walking = 0;
};

}  // namespace engine
