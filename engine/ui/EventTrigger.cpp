#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace engine {

void EventTrigger::Add(UiEventKind kind, Callback callback) {
    // The running callback lives inside `entries_`, which must not grow under it.
    (raising_ > 0 ? pending_ : entries_).push_back({kind, std::move(callback)});
}

void EventTrigger::Clear() {
    // A callback may clear the entries while they are being called: empty them in place and
    // drop them once the call is over.
    if (raising_ > 0) {
        for (Entry& e : entries_) e.callback.Reset();
        pending_.clear();
        return;
    }
    entries_.clear();
}

void EventTrigger::Clear(UiEventKind kind) {
    for (Entry& e : entries_) {
        if (e.kind == kind) e.callback.Reset();
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [kind](const Entry& e) { return e.kind == kind; }),
                   pending_.end());
    if (raising_ == 0) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.callback; }),
                       entries_.end());
    }
}

void EventTrigger::Raise(const UiEvent& e) {
    ++raising_;
    for (Entry& entry : entries_) {
        if (entry.kind == e.kind && entry.callback) entry.callback(e);
    }
    if (--raising_ == 0) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& x) { return !x.callback; }),
                       entries_.end());
        // Entries added by a callback take the next event.
        for (Entry& added : pending_) entries_.push_back(std::move(added));
        pending_.clear();
    }
}

}  // namespace engine
