/*
 * Keeps callbacks in queues, found first by outcome, then event, then advert type, and empties
 * them as answers arrive. `CreateActions` appends to a queue and makes its category on demand;
 * both public raises go through `Invoke`, which takes entries out, lets `Settle` remove their
 * opposites by ticket, and only then runs them. Lookups that merely read or remove use
 * `FindCategory`, so they never add a category.
 */
#include "game/ads/Actions.h"

#include <algorithm>

namespace game {

// The reference points into a vector that grows with each new event, so use it at once and don't
// keep it across another registration.
Actions::ActionCategory& Actions::CategoryOf(ActionType actionType, EventType eventType) {
    if (ActionCategory* found = FindCategory(actionType, eventType)) return *found;
    auto& list = ListOf(actionType);
    list.push_back(ActionCategory{eventType, {}, {}});
    return list.back();
}

Actions::ActionCategory* Actions::FindCategory(ActionType actionType, EventType eventType) {
    for (ActionCategory& c : ListOf(actionType)) {
        if (c.Event == eventType) return &c;
    }
    return nullptr;
}

// The ticket comes back even when the callback is empty, so a caller can pass it on to the next
// registration of the same group.
uint64_t Actions::CreateActions(AdsTypes type, Action callback, ActionType actionType, EventType eventType,
                                uint64_t ticket) {
    if (ticket == 0) ticket = NewTicket();
    if (callback) CategoryOf(actionType, eventType).ActionList[type].push_back({ticket, std::move(callback)});
    return ticket;
}

uint64_t Actions::CreateActions(AdsTypes type, DataAction callback, ActionType actionType, EventType eventType,
                                uint64_t ticket) {
    if (ticket == 0) ticket = NewTicket();
    if (callback) CategoryOf(actionType, eventType).ActionDataList[type].push_back({ticket, std::move(callback)});
    return ticket;
}

void Actions::ActionInvoke(AdsTypes type, ActionType actionType, EventType eventType,
                           const std::optional<std::string>& data) {
    Invoke(type, actionType, eventType, data, false);
}

void Actions::ActionInvokeAll(AdsTypes type, ActionType actionType, EventType eventType,
                              const std::optional<std::string>& data) {
    Invoke(type, actionType, eventType, data, true);
}

// Works in three steps: move the chosen entries to local lists, settle their tickets, run them.
// Plain callbacks run before those that take data.
void Actions::Invoke(AdsTypes type, ActionType actionType, EventType eventType, const std::optional<std::string>& data,
                     bool all) {
    // Callbacks are taken out before they run: one may register new callbacks here, which wait
    // for the next raise.
    std::vector<Entry<Action>> plain;
    std::vector<Entry<DataAction>> valued;
    if (ActionCategory* c = FindCategory(actionType, eventType)) {
        if (auto it = c->ActionList.find(type); it != c->ActionList.end()) {
            auto& queue = it->second;
            while (!queue.empty()) {
                plain.push_back(std::move(queue.front()));
                queue.pop_front();
                // A single raise takes one entry from this queue and, given data, one from the
                // data queue below; the two may carry different tickets.
                if (!all) break;
            }
        }
        // Without data the value callbacks are neither run nor settled, and wait for a later raise
        // that brings some.
        if (data) {
            if (auto it = c->ActionDataList.find(type); it != c->ActionDataList.end()) {
                auto& queue = it->second;
                while (!queue.empty()) {
                    valued.push_back(std::move(queue.front()));
                    queue.pop_front();
                    if (!all) break;
                }
            }
        }
    }
    // Settling comes before any callback runs, so a callback that raises the opposite outcome
    // can't reach its own ticket's other half.
    for (const auto& e : plain) Settle(type, actionType, eventType, e.Ticket);
    for (const auto& e : valued) Settle(type, actionType, eventType, e.Ticket);
    for (auto& e : plain) e.Run();
    // `valued` is filled only when `data` holds a value, so the dereference is valid here.
    for (auto& e : valued) e.Run(*data);
}

// If success is raised for ticket 7, each fail entry with ticket 7 under this type and event goes,
// plain or with data, while ticket 8 keeps its place in the queue.
void Actions::Settle(AdsTypes type, ActionType answered, EventType eventType, uint64_t ticket) {
    const ActionType opposite = answered == ActionType::Success ? ActionType::Fail : ActionType::Success;
    ActionCategory* c = FindCategory(opposite, eventType);
    if (!c) return;
    auto drop = [ticket](auto& queue) {
        queue.erase(std::remove_if(queue.begin(), queue.end(), [ticket](const auto& e) { return e.Ticket == ticket; }),
                    queue.end());
    };
    if (auto it = c->ActionList.find(type); it != c->ActionList.end()) drop(it->second);
    if (auto it = c->ActionDataList.find(type); it != c->ActionDataList.end()) drop(it->second);
}

// Erases the queues of this type only; other advert types under the same event keep theirs.
void Actions::Drop(AdsTypes type, EventType eventType) {
    for (ActionType outcome : {ActionType::Success, ActionType::Fail}) {
        if (ActionCategory* c = FindCategory(outcome, eventType)) {
            c->ActionList.erase(type);
            c->ActionDataList.erase(type);
        }
    }
}

size_t Actions::Waiting(AdsTypes type, ActionType actionType, EventType eventType) const {
    for (const ActionCategory& c : ListOf(actionType)) {
        if (c.Event != eventType) continue;
        size_t n = 0;
        if (auto it = c.ActionList.find(type); it != c.ActionList.end()) n += it->second.size();
        if (auto it = c.ActionDataList.find(type); it != c.ActionDataList.end()) n += it->second.size();
        // `CategoryOf` keeps one category per event in each list, so the first match holds the
        // whole count.
        return n;
    }
    return 0;
}

}  // namespace game
