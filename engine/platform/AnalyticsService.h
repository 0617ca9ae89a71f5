#pragma once
// The analytics service as the game sees it: the operations of a mobile analytics SDK (events
// with typed parameters, the user id and properties, the current screen, collection on or off),
// and nothing of where the events go.
//
// One service is current at a time (`Current()`, null when none is installed); the local event
// sink of this build installs itself, a phone build would install a binding to the real SDK.
// Recording is cheap and never waits on a disk or a network: services buffer and send later.

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace engine {

// A parameter's value: a 64-bit integer, a double or a text. Texts are borrowed for the call.
using AnalyticsValue = std::variant<int64_t, double, std::string_view>;

struct AnalyticsParameter {
    std::string_view name;
    AnalyticsValue value;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    static AnalyticsService* Current() { return _current; }

    // While off, nothing is recorded; the setting lasts for the service's life.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetCurrentScreen(std::string_view screenName, std::string_view screenClass) = 0;
    // Sends what is buffered before returning: at pause and at quit, never from a frame.
    virtual void Flush() = 0;

protected:
    static void Install(AnalyticsService* service) { _current = service; }

private:
    static inline AnalyticsService* _current = nullptr;
};

}  // namespace engine
