/*
 * Runs the start-up of the platform services as one routine: analytics, then the sign-in, then a
 * request for the player's data, whose answer writes the local profile. The sign-in answers
 * through a callback that lowers a flag, and the routine polls that flag. Both callbacks reach the
 * manager through a Ref and do nothing once it is gone.
 */
#include "game/content/AppInitializingManager.h"

#include "engine/platform/DeviceIdentity.h"
#include "engine/util/Log.h"
#include "game/foundation/LocalDataManager.h"
#include "game/foundation/VxUtilities.h"
#include "game/services/FirebaseSystem.h"
#include "game/services/GPlayLoginHelper.h"
#include "game/services/GPlayManager.h"

#include <nlohmann/json.hpp>

namespace game {

void AppInitializingManager::OnEnable() {
    GPlayLoginHelper::OnGPlayAuth.Subscribe(this, &AppInitializingManager::OnGPlayLogin);
}

void AppInitializingManager::OnDisable() {
    GPlayLoginHelper::OnGPlayAuth.Unsubscribe(this, &AppInitializingManager::OnGPlayLogin);
}

// A later load of the first scene brings a copy that deletes itself: the services start once.
void AppInitializingManager::OnStart() { StartRoutine(Initialize()); }

engine::Routine AppInitializingManager::Initialize() {
    InitializeAnalytics();
    co_await engine::EndOfFrame();
    co_await InitializeGPlayLogin();
    co_await engine::EndOfFrame();
    _isInitialized = true;
}

void AppInitializingManager::InitializeAnalytics() { FirebaseSystem::Instance().InitializeFirebase(); }

engine::Routine AppInitializingManager::InitializeGPlayLogin() {
    const std::string fallbackName = kGuestPrefix + VxUtilities::GetUniqueId(engine::DeviceIdentity::UniqueIdentifier());
    engine::Log::Info("GPlay Signin Attempt....");
    // Raised before the request, because an answer given during SignInRequest itself would
    // otherwise be overwritten and the wait below would not end.
    _isSignInInProgress = true;
    GPlayLoginHelper& login = GPlayLoginHelper::Instance();
    engine::Ref<AppInitializingManager> self = this;
    login.SignInRequest(
        [self](bool, engine::GamesStatus) {
            if (AppInitializingManager* manager = self.Get()) manager->_isSignInInProgress = false;
        },
        false);
    // The predicate keeps a plain pointer: a callable held across a suspension owns nothing.
    const bool* inProgress = &_isSignInInProgress;
    co_await engine::WaitWhile([inProgress] { return *inProgress; });
    login.GetSignedInPlayerData([self, fallbackName](const engine::GamesPlayer* player) {
        if (AppInitializingManager* manager = self.Get()) {
            manager->StoreProfile(player && !player->displayName.empty() ? player->displayName : fallbackName);
        }
    });
}

void AppInitializingManager::OnGPlayLogin(bool isSignedIn) {
    if (isSignedIn) GPlayManager::Instance().LoadAchievementProgression();
}

// Merges the name into the stored record: {"AchievementDataList":[1],"PlayerName":"Ann"} with the
// name Bob becomes {"AchievementDataList":[1],"PlayerName":"Bob"}, its keys in their old order.
// With nothing stored, the record gets the name and a null list.
void AppInitializingManager::StoreProfile(const std::string& playerName) {
    LocalDataManager& store = LocalDataManager::Instance();
    nlohmann::ordered_json profile = nlohmann::ordered_json::object();
    if (const std::optional<std::string> stored = store.GetDataText(kPlayerProfileKey)) {
        // Parsing without exceptions turns broken text into a discarded value, which is not an
        // object, so it is set aside just like a valid array or number.
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(*stored, nullptr, false);
        if (j.is_object()) profile = std::move(j);
        else store.KeepRejectedData(kPlayerProfileKey, *stored, "PlayerProfile");
    }
    profile["PlayerName"] = playerName;
    if (!profile.contains("AchievementDataList")) profile["AchievementDataList"] = nullptr;
    store.SetDataText(kPlayerProfileKey, profile.dump());
}

}  // namespace game
