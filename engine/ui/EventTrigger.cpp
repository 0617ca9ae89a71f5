#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace engine {

void EventTrigger::Add(UiEventKind kind, Callback callback) {
    // The running callback lives inside `_entries`, which must not grow under it.
    (_raising > 0 ? _pending : _entries).push_back({kind, std::move(callback)});
}

void EventTrigger::Clear() {
    // A callback may clear the entries while they are being called: empty them in place and
    // drop them once the call is over.
    if (_raising > 0) {
        for (Entry& e : _entries) e.callback.Reset();
        _pending.clear();
        return;
    }
    _entries.clear();
}

void EventTrigger::Clear(UiEventKind kind) {
    for (Entry& e : _entries) {
        if (e.kind == kind) e.callback.Reset();
    }
    _pending.erase(std::remove_if(_pending.begin(), _pending.end(), [kind](const Entry& e) { return e.kind == kind; }),
                   _pending.end());
    if (_raising == 0) {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.callback; }),
                       _entries.end());
    }
}

void EventTrigger::Raise(const UiEvent& e) {
    ++_raising;
    for (Entry& entry : _entries) {
        if (entry.kind == e.kind && entry.callback) entry.callback(e);
    }
    if (--_raising == 0) {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& x) { return !x.callback; }),
                       _entries.end());
        // Entries added by a callback take the next event.
        for (Entry& added : _pending) _entries.push_back(std::move(added));
        _pending.clear();
    }
}

}  // namespace engine
