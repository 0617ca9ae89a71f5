#pragma once
// The game's one door to the analytics service: game code records named events, some with a
// few typed parameters (integers go out as 64-bit integers, fractions as doubles, anything else
// as text).
//
// Events are forwarded only once the service is initialised; before that they are dropped
// silently, not queued. This build binds no analytics service yet, so the system stays
// uninitialised and every event is dropped.

#include "game/foundation/GenericManager.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

class FirebaseSystem : public GenericManager<FirebaseSystem> {
public:
    struct AnalyticsParameter {
        std::string Name;
        std::variant<int64_t, double, std::string> Value;
    };
    using AnalyticsParameters = std::vector<AnalyticsParameter>;

    // The service's app instance is present; never, until a service is bound.
    bool IsInitialized() const { return false; }

    // Records an event; while the service is not initialised the event is dropped, which is
    // all these do until a service is bound.
    void LogEvent(std::string_view /*eventName*/) {}
    void LogEvent(std::string_view /*eventName*/, const AnalyticsParameters& /*analyticsParameters*/) {}
    // Parameters written in place at the call, without building a list on the heap.
    void LogEvent(std::string_view /*eventName*/, std::initializer_list<AnalyticsParameter> /*analyticsParameters*/) {}
};

}  // namespace game
