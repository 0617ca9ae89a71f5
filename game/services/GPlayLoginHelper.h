#pragma once
// Sign-in to the games service (engine::GamesService): checks that the service is usable, runs
// the silent and then the interactive sign-in, remembers a refused sign-in (the preference
// "IsSigninIgnored", 1 or 0) and fetches the signed-in player's record.
//
// A refused interactive sign-in (CANCELED or ERROR) makes later start-up requests answer
// (false, CANCELED) at once ("Signin Ignored!"); a request with `ignorePrefs` (the service
// screens) still signs in. Every successful sign-in raises OnGPlayAuth(true).
//
// Every sign-in request is answered once, a sign-in that cannot happen as a failure, so that
// nobody waits for ever on it: without a usable service (none installed, or the device's
// service could not be made available) the answer is (false, ERROR); a request made while the
// service is still being made available waits for that and then signs in or fails. A silent
// sign-in that fails with a status other than SIGN_IN_REQUIRED answers (false, that status).
// Neither is a refusal by the player: "IsSigninIgnored" stays as it was. The player's record
// is answered once too: with none when there is no signed-in player to fetch.

#include "engine/core/Channel.h"
#include "engine/platform/GamesService.h"
#include "game/foundation/GenericManager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
struct Sprite;
}

namespace game {

class GPlayLoginHelper : public GenericManager<GPlayLoginHelper> {
public:
    using SignInCallback = std::function<void(bool isSignedIn, engine::GamesStatus status)>;
    using PlayerCallback = std::function<void(const engine::GamesPlayer* player)>;
    // The picture, or null when it could not be loaded; valid during the call.
    using ImageCallback = std::function<void(const engine::Sprite* picture)>;

    enum class ImageType : uint8_t { HiResImage = 0, IconImage = 1 };

    static constexpr const char* kSigninIgnoredKey = "IsSigninIgnored";
    // Top and horizontally centred.
    static constexpr int kPopupGravity = 49;

    static inline engine::Channel<bool> OnGPlayAuth;

    bool IsGoogleApiAvailable = false;
    std::optional<engine::GamesAccount> GoogleSignedInAccount;

    bool IsPlayerDataLoaded() const { return _currentPlayerData.has_value(); }
    // The signed-in player's record once fetched; null before.
    const engine::GamesPlayer* CurrentPlayerData() const { return _currentPlayerData ? &*_currentPlayerData : nullptr; }
    bool IsSigninIgnored() const { return _isSigninIgnored; }

    void SignInRequest(SignInCallback callback, bool ignorePrefs);
    void SignOutRequest(SignInCallback callback, bool revokeAccess);
    bool IsSignedIn() const;
    void GetSignedInPlayerData(PlayerCallback callback);
    // No answer without a player record or when it has no picture of that kind.
    void GetPlayerImage(ImageType type, ImageCallback callback);
    void ActivateGPlayPopup();

    void OnCreate() override;
    void RefreshStaticOnDestroy() override;

private:
    void OnAvailabilityResolved(bool available);
    void StartSignIn(const SignInCallback& callback, bool ignorePrefs);
    static void AnswerUnavailable(const SignInCallback& callback);
    void OnSilentAnswer(const engine::SignInAnswer& answer, const SignInCallback& callback);
    void OnInteractiveAnswer(const engine::SignInAnswer& answer, const SignInCallback& callback);
    void SuccessSteps(bool alreadySignedIn);
    void SetSigninIgnored(bool ignored);
    void LogPlayer(const engine::GamesPlayer& player) const;

    bool _isSigninIgnored = false;
    std::optional<engine::GamesPlayer> _currentPlayerData;
    // The device's service is being made available; sign-in requests wait for the outcome.
    bool _isResolvingAvailability = false;
    struct PendingSignIn {
        SignInCallback callback;
        bool ignorePrefs = false;
    };
    std::vector<PendingSignIn> _pendingSignIns;
};

}  // namespace game
