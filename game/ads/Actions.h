#pragma once
// One ad system's registry of one-shot callbacks, keyed by advert type, outcome (`ActionType`)
// and event (`EventType`): the system registers a caller's callbacks when it is asked for
// something and raises them when its network answers.
//
// Callbacks of the same type, outcome and event queue up instead of replacing one another, so
// two callers waiting for the same answer never lose each other's callbacks: a raise answers the
// oldest waiting callback (`ActionInvoke`), or every one of them for an answer that is a state
// rather than a reply to one call (`ActionInvokeAll`, the rewarded availability). Callbacks
// registered together share a ticket; when one outcome of a ticket is raised, its opposite
// outcome of the same event and type is dropped (a request that succeeded no longer waits for its
// failure, a rewarded show that paid no longer waits for its skip). Every callback runs at most
// once.

#include "game/ads/AdsTypes.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Actions {
public:
    enum class ActionType { Success = 0, Fail = 1 };
    enum class EventType { Request = 0, Show = 1, Hide = 2, Reward = 3, Click = 4 };

    using Action = std::function<void()>;
    // The opaque value is the network's reward data (the placement's name).
    using DataAction = std::function<void(const std::string& data)>;

    template <typename Callback>
    struct Entry {
        uint64_t Ticket;
        Callback Run;
    };
    struct ActionCategory {
        EventType Event;
        std::map<AdsTypes, std::deque<Entry<Action>>> ActionList;
        std::map<AdsTypes, std::deque<Entry<DataAction>>> ActionDataList;
    };

    // A fresh ticket for callbacks that belong together.
    uint64_t NewTicket() { return ++_lastTicket; }

    // Queues the callback under (type, actionType, eventType) with the ticket (0: a fresh one); an
    // absent callback is not queued. Returns the ticket used.
    uint64_t CreateActions(AdsTypes type, Action callback, ActionType actionType, EventType eventType,
                           uint64_t ticket = 0);
    uint64_t CreateActions(AdsTypes type, DataAction callback, ActionType actionType, EventType eventType,
                           uint64_t ticket = 0);

    // Runs and removes the oldest argument-less callback; with `data`, also the oldest value
    // callback (without it value callbacks stay).
    void ActionInvoke(AdsTypes type, ActionType actionType, EventType eventType,
                      const std::optional<std::string>& data = std::nullopt);
    // The same for every callback waiting there.
    void ActionInvokeAll(AdsTypes type, ActionType actionType, EventType eventType,
                         const std::optional<std::string>& data = std::nullopt);

    // Drops every callback still waiting for (type, eventType), of both outcomes and both kinds,
    // without running it.
    void Drop(AdsTypes type, EventType eventType);
    // Callbacks waiting under (type, actionType, eventType), of both kinds.
    size_t Waiting(AdsTypes type, ActionType actionType, EventType eventType) const;

private:
    std::vector<ActionCategory>& ListOf(ActionType actionType) {
        return actionType == ActionType::Success ? _successActions : _failActions;
    }
    const std::vector<ActionCategory>& ListOf(ActionType actionType) const {
        return actionType == ActionType::Success ? _successActions : _failActions;
    }
    ActionCategory& CategoryOf(ActionType actionType, EventType eventType);
    ActionCategory* FindCategory(ActionType actionType, EventType eventType);
    void Invoke(AdsTypes type, ActionType actionType, EventType eventType, const std::optional<std::string>& data,
                bool all);
    void Settle(AdsTypes type, ActionType answered, EventType eventType, uint64_t ticket);

    std::vector<ActionCategory> _successActions;
    std::vector<ActionCategory> _failActions;
    uint64_t _lastTicket = 0;
};

}  // namespace game
