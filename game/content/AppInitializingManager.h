#pragma once
// Brings the platform services up at start-up, beside the configuration check: analytics first,
// then the games-service sign-in, and once signed in the player's name stored as the local
// player profile (the key "PlayerProfile"), which the run manager reads. While active it loads
// the achievement progression after every successful sign-in.
//
// It waits for the sign-in's answer, and only for it. A sign-in that cannot happen (no usable
// games service on the device, a failed or refused sign-in) answers as a failure, and the
// profile is stored all the same: the stored name is the player's display name, or "Guest_" and
// the file id of the device's identifier when nobody is signed in or the name is empty. Only a
// sign-in that never ends (the service's sign-in screen left open) keeps the routine waiting
// with no profile stored; nothing else waits on it.
//
// The profile record belongs to the run layer above; start-up sets its "PlayerName" field in
// the stored text and keeps everything else the stored profile holds (its achievement values),
// so signing in at each start loses nothing; a stored text that is not a JSON object is kept
// under "PlayerProfile.rejected" before the new profile takes its place.

#include "engine/routine/Routine.h"
#include "game/foundation/GenericManager.h"

#include <string>

namespace game {

class AppInitializingManager : public GenericManager<AppInitializingManager> {
public:
    static constexpr const char* kPlayerProfileKey = "PlayerProfile";
    static constexpr const char* kGuestPrefix = "Guest_";

    bool IsSignInInProgress() const { return _isSignInInProgress; }
    // The whole start-up of the services has run (the profile, when there was a player, stored).
    bool IsInitialized() const { return _isInitialized; }

    engine::Routine Initialize();
    void InitializeAnalytics();
    engine::Routine InitializeGPlayLogin();
    void OnGPlayLogin(bool isSignedIn);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void StoreProfile(const std::string& playerName);

    bool _isSignInInProgress = false;
    bool _isInitialized = false;
};

}  // namespace game
