#pragma once
// The game's one door to the analytics service (engine::AnalyticsService): game code records
// named events, some with a few typed parameters (integers go out as 64-bit integers, fractions
// as doubles, anything else as text).
//
// Events are forwarded only once the service is initialised (`InitializeFirebase` found a
// service); before that they are dropped silently, not queued. Each initialisation records
// "Firebase_Started". Recording does not wait on the disk: the service buffers, and this system
// has it flush when the app is paused and when it quits. Push messaging has no service on this
// platform: starting it logs that once and nothing is ever received.

#include "game/foundation/GenericManager.h"
#include "game/foundation/OrderedMap.h"

#include "engine/core/Channel.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// A push message as the messaging service hands it over.
struct CloudMessage {
    std::string MessageId;
    std::string MessageType;
    StringMap Data;
};

class FirebaseSystem : public GenericManager<FirebaseSystem> {
public:
    struct AnalyticsParameter {
        std::string Name;
        std::variant<int64_t, double, std::string> Value;
    };
    using AnalyticsParameters = std::vector<AnalyticsParameter>;

    // Editor value: initialise in the first frame.
    bool _autoInitialize = false;

    static inline engine::Channel<const std::string&> OnFCMTokenReceived;
    static inline engine::Channel<const CloudMessage&> OnFCMMessageReceived;
    // Title, title localisation key, body, body localisation key.
    static inline engine::Channel<const std::string&, const std::string&, const std::string&, const std::string&>
        OnFCMNotificationReceived;

    bool IsInitialized() const { return _isInitialized; }

    void InitializeFirebase();
    void InitializeCloudMessaging();
    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, const AnalyticsParameters& analyticsParameters) {
        LogEvent(eventName, std::span<const AnalyticsParameter>(analyticsParameters));
    }
    // Parameters written in place at the call, without building a list on the heap.
    void LogEvent(std::string_view eventName, std::initializer_list<AnalyticsParameter> analyticsParameters) {
        LogEvent(eventName, std::span<const AnalyticsParameter>(analyticsParameters.begin(), analyticsParameters.size()));
    }
    void LogEvent(std::string_view eventName, std::span<const AnalyticsParameter> analyticsParameters);
    void SetUserId(std::string_view userId);
    void SetUserData(std::string_view fieldName, std::string_view data);
    void SetCurrentScreen(std::string_view screenName, std::string_view screenClass);
    // Forwarded whether or not the system is initialised: switching collection off must work
    // before the first event.
    void SetFirebaseCollectionEnable(bool bActive);

    // The loaded scene becomes the current screen of the events that follow.
    void OnLevelLoaded(engine::Scene& scene, engine::SceneLoadMode mode) override;
    void OnStart() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void RefreshStaticOnDestroy() override;

private:
    void Flush();

    bool _isInitialized = false;
    bool _messagingLogged = false;
};

}  // namespace game
