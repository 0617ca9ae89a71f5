#pragma once
// The components that receive one hook (per frame, late, per physics step), in creation order.
//
// Components join and leave while the list is being walked (pooled objects are switched on and
// off from inside hooks), so the list never moves entries during a walk: leaving nulls the entry,
// and joining waits in `pending_` until `MergePending()`, which the frame calls before the walk
// of the next frame. Creation order is kept by sorting on the components' sequence numbers.
// Once the buffers have grown to their working size nothing here allocates.

#include "engine/core/Component.h"

#include <algorithm>
#include <vector>

namespace engine {

class HookList {
public:
    void Add(Component* c) { pending_.push_back({c->CreationOrder(), c}); }

    void Remove(Component* c) {
        const uint64_t seq = c->CreationOrder();
        for (Entry& e : pending_) {
            if (e.component == c) e.component = nullptr;
        }
        // A component that left and joined again during one walk has two entries, the first one
        // already empty: look at every entry with its sequence number.
        auto it = std::lower_bound(entries_.begin(), entries_.end(), seq,
                                   [](const Entry& e, uint64_t s) { return e.seq < s; });
        for (; it != entries_.end() && it->seq == seq; ++it) {
            if (it->component == c) {
                it->component = nullptr;
                ++holes_;
                return;
            }
        }
    }

    void MergePending() {
        pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Entry& e) { return !e.component; }),
                       pending_.end());
        if (pending_.empty()) return;
        std::sort(pending_.begin(), pending_.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
        Compact();
        // Merge from the back into the grown vector: no scratch buffer.
        const size_t oldSize = entries_.size();
        entries_.resize(oldSize + pending_.size());
        size_t i = oldSize;
        size_t j = pending_.size();
        size_t k = entries_.size();
        while (j > 0) {
            if (i > 0 && entries_[i - 1].seq > pending_[j - 1].seq) {
                entries_[--k] = entries_[--i];
            } else {
                entries_[--k] = pending_[--j];
            }
        }
        pending_.clear();
    }

    // Calls `hook` for every member, in creation order. Members that leave during the walk are
    // skipped; members that join wait for the next MergePending().
    template <typename F>
    void ForEach(F&& hook) {
        ++walking_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (Component* c = entries_[i].component) hook(c);
        }
        if (--walking_ == 0 && holes_ > 0) Compact();
    }

    size_t Size() const { return entries_.size() - holes_; }

private:
    struct Entry {
        uint64_t seq;
        Component* component;
    };

    void Compact() {
        if (walking_ > 0 || holes_ == 0) return;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.component; }),
                       entries_.end());
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    size_t holes_ = 0;
    int walking_ = 0;
};

}  // namespace engine
