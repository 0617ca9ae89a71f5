/*
 * Passes events, user data and screen names to the platform's analytics service, which is looked
 * up anew at every call instead of being kept. Control starts at InitializeFirebase, which sets
 * the flag that the recording methods test along with the service; without either one they return
 * and leave no log line. Flush and the collection switch need only the service.
 */
#include "game/services/FirebaseSystem.h"

#include "engine/core/Scene.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/util/Log.h"

#include <array>

namespace game {

using engine::AnalyticsService;
using engine::Log;

namespace {

// Parameters seldom number more than a handful: they are converted on the stack.
constexpr size_t kInlineParameters = 8;

}  // namespace

void FirebaseSystem::OnStart() {
    if (_autoInitialize) InitializeFirebase();
}

void FirebaseSystem::OnLevelLoaded(engine::Scene& scene, engine::SceneLoadMode /*mode*/) {
    SetCurrentScreen(scene.Name(), "Scene");
}

void FirebaseSystem::InitializeFirebase() {
    if (!AnalyticsService::Current()) {
        Log::Warning("Analytics: no analytics service on this platform; events are not recorded");
        // _isInitialized keeps its value, so a later call can still succeed once a service exists.
        return;
    }
    // Set before LogEvent below, which would otherwise drop Firebase_Started.
    _isInitialized = true;
    InitializeCloudMessaging();
    LogEvent("Firebase_Started");
}

void FirebaseSystem::InitializeCloudMessaging() {
    if (_messagingLogged) return;
    _messagingLogged = true;
    Log::Info("Cloud messaging: no messaging service on this platform; no token and no messages");
}

void FirebaseSystem::LogEvent(std::string_view eventName) {
    AnalyticsService* service = AnalyticsService::Current();
    if (!_isInitialized || !service) return;
    service->LogEvent(eventName, {});
    Log::Info("Firebase-> log Event: {}", eventName);
}

// The header's vector and initializer-list overloads both end here.
void FirebaseSystem::LogEvent(std::string_view eventName, std::span<const AnalyticsParameter> analyticsParameters) {
    AnalyticsService* service = AnalyticsService::Current();
    if (!_isInitialized || !service) return;
    Log::Info("Firebase-> log Event with Params: {} ...............", eventName);
    // The zero is a placeholder that one of the three branches overwrites. Text is handed over as
    // a view of the parameter's own string, which stays valid because analyticsParameters outlives
    // the service call.
    auto convert = [](const AnalyticsParameter& p) {
        engine::AnalyticsParameter out{p.Name, int64_t{0}};
        if (const auto* i = std::get_if<int64_t>(&p.Value)) out.value = *i;
        else if (const auto* d = std::get_if<double>(&p.Value)) out.value = *d;
        else out.value = std::string_view(std::get<std::string>(p.Value));
        return out;
    };
    for (const AnalyticsParameter& p : analyticsParameters) {
        std::visit([&](const auto& v) { Log::Info("-----Firebase Data: {}, {}", p.Name, v); }, p.Value);
    }
    // Eight parameters still fit the array; nine take the heap branch.
    if (analyticsParameters.size() <= kInlineParameters) {
        std::array<engine::AnalyticsParameter, kInlineParameters> converted{};
        for (size_t i = 0; i < analyticsParameters.size(); ++i) converted[i] = convert(analyticsParameters[i]);
        // The span is cut to the real count: with three parameters, the array's five spare slots
        // are not sent.
        service->LogEvent(eventName, std::span(converted.data(), analyticsParameters.size()));
    } else {
        std::vector<engine::AnalyticsParameter> converted;
        converted.reserve(analyticsParameters.size());
        for (const AnalyticsParameter& p : analyticsParameters) converted.push_back(convert(p));
        service->LogEvent(eventName, converted);
    }
}

void FirebaseSystem::SetUserId(std::string_view userId) {
    AnalyticsService* service = AnalyticsService::Current();
    if (!_isInitialized || !service) return;
    service->SetUserId(userId);
    Log::Info("Firebase-> UserID : {}", userId);
}

void FirebaseSystem::SetUserData(std::string_view fieldName, std::string_view data) {
    AnalyticsService* service = AnalyticsService::Current();
    if (!_isInitialized || !service) return;
    service->SetUserProperty(fieldName, data);
    Log::Info("Firebase-> User Data : {} - {}", fieldName, data);
}

void FirebaseSystem::SetCurrentScreen(std::string_view screenName, std::string_view screenClass) {
    AnalyticsService* service = AnalyticsService::Current();
    if (!_isInitialized || !service) return;
    service->SetCurrentScreen(screenName, screenClass);
    Log::Info("Firebase-> Screen details : {}, - {}", screenName, screenClass);
}

void FirebaseSystem::SetFirebaseCollectionEnable(bool bActive) {
    if (AnalyticsService* service = AnalyticsService::Current()) service->SetAnalyticsCollectionEnabled(bActive);
}

void FirebaseSystem::OnAppPause(bool paused) {
    if (paused) Flush();
}

void FirebaseSystem::OnAppQuit() {
    // This override replaces the base class's quit handling, so that has to be called explicitly.
    GenericManager::OnAppQuit();
    Flush();
}

void FirebaseSystem::Flush() {
    if (AnalyticsService* service = AnalyticsService::Current()) service->Flush();
}

// The channels are static and so outlive this object; clearing them keeps old subscribers from
// carrying over to a later instance.
void FirebaseSystem::RefreshStaticOnDestroy() {
    OnFCMTokenReceived.Clear();
    OnFCMMessageReceived.Clear();
    OnFCMNotificationReceived.Clear();
}

}  // namespace game
