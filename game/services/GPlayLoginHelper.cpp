/*
 * Runs sign-in as a chain of callbacks: a request is queued, failed or started, and a started one
 * is answered from an account already signed in, from the ignore preference, or by the silent and
 * then the interactive sign-in. Callbacks given to the service hold a Ref to the helper and do
 * nothing once Get() returns null, so an answer may arrive after the helper is gone. The steps
 * share the account, the cached player record and the ignore flag.
 */
#include "game/services/GPlayLoginHelper.h"

#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Log.h"
#include "game/foundation/DelegatesExtensions.h"

namespace game {

using engine::GamesService;
using engine::GamesStatus;
using engine::Log;

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// A picture the size of a player's photo is well under this; anything larger is not one.
constexpr size_t kMaxPictureBytes = 8u << 20;
constexpr std::string_view kFileScheme = "file://";

// The picture at a local URI; none (with the reason logged) when it cannot be read or decoded.
std::optional<engine::Sprite> LoadPicture(std::string_view uri) {
    std::string_view path = uri;
    if (path.starts_with(kFileScheme)) path.remove_prefix(kFileScheme.size());
    // Another scheme still contains "://" at this point, so it is turned away before it could be
    // taken for a file path.
    if (path.empty() || path.find("://") != std::string_view::npos) {
        Log::Info("Player picture {} is not a local file; not loaded", uri);
        return std::nullopt;
    }
    const auto bytes = engine::Files::ReadStateFile(std::filesystem::path(path), kMaxPictureBytes);
    if (!bytes) {
        Log::Info("Player picture {} could not be read: {}", uri, bytes.error);
        return std::nullopt;
    }
    std::optional<engine::Image> image = engine::Image::Decode(bytes.value);
    if (!image) return std::nullopt;
    return engine::Sprite::FromTexture(
        engine::Texture::Create("PlayerPicture", image->width, image->height, std::move(image->rgba)));
}

}  // namespace

void GPlayLoginHelper::OnCreate() {
    GenericManager::OnCreate();
    // The base step can leave this object destroyed; it must then touch neither the service nor
    // the preference.
    if (IsDestroyed()) return;
    GamesService* service = GamesService::Current();
    if (service && service->IsAvailable()) {
        IsGoogleApiAvailable = true;
        Log::Info("Google APIs are available.");
    } else {
        Log::Info("Google Api not available on current device, trying to resolve");
        if (service) {
            // Set before MakeAvailable is called, so that an answer given during the call itself
            // finds the flag and clears it. Set afterwards, it would stay true and later requests
            // would be queued without end.
            _isResolvingAvailability = true;
            engine::Ref<GPlayLoginHelper> self = this;
            service->MakeAvailable([self](bool available) {
                if (GPlayLoginHelper* helper = self.Get()) helper->OnAvailabilityResolved(available);
            });
        }
    }
    // A missing preference reads as 0, not ignored; any value above 0 counts as ignored.
    _isSigninIgnored = engine::Prefs::GetInt(kSigninIgnoredKey, 0) > 0;
}

void GPlayLoginHelper::OnAvailabilityResolved(bool available) {
    // Both flags are settled before the queue is replayed. SignInRequest tests them, and with the
    // resolving flag still set and no service available it would queue each request again instead
    // of failing it.
    _isResolvingAvailability = false;
    IsGoogleApiAvailable = available;
    if (available) Log::Info("Google APIs are now available.");
    // Requests made meanwhile go on now, or fail; taken out first, as an answer may ask again.
    std::vector<PendingSignIn> pending = std::move(_pendingSignIns);
    // A moved-from vector has unspecified contents, so it is emptied before a replayed request can
    // lead to a new push.
    _pendingSignIns.clear();
    for (PendingSignIn& request : pending) SignInRequest(std::move(request.callback), request.ignorePrefs);
}

void GPlayLoginHelper::AnswerUnavailable(const SignInCallback& callback) {
    Log::Info("SignIn failed: Google APIs are not available");
    SafeInvoke(callback, false, GamesStatus::Error);
}

void GPlayLoginHelper::SignInRequest(SignInCallback callback, bool ignorePrefs) {
    // While availability is still open the request waits; once it is settled, the request either
    // fails below or starts. The callback is moved into the queue, so it must not be used after
    // this branch.
    if (!IsGoogleApiAvailable && _isResolvingAvailability) {
        _pendingSignIns.push_back({std::move(callback), ignorePrefs});
        return;
    }
    if (!IsGoogleApiAvailable || !GamesService::Current()) {
        AnswerUnavailable(callback);
        return;
    }
    StartSignIn(callback, ignorePrefs);
}

// Needs a non-null GamesService::Current(), which SignInRequest has checked just before the call.
void GPlayLoginHelper::StartSignIn(const SignInCallback& callback, bool ignorePrefs) {
    GamesService* service = GamesService::Current();
    Log::Info("Signing request...");
    // An existing account comes before the ignore preference: it succeeds even when sign-in was
    // refused earlier, and SuccessSteps then clears that refusal.
    if (auto account = service->LastSignedInAccount()) {
        GoogleSignedInAccount = account;
        // The requester is answered before SuccessSteps, so it hears of the sign-in ahead of the
        // listeners of OnGPlayAuth, and the player's record may not be loaded yet.
        SafeInvoke(callback, true, GamesStatus::Success);
        SuccessSteps(true);
        return;
    }
    if (!ignorePrefs && _isSigninIgnored) {
        SafeInvoke(callback, false, GamesStatus::Canceled);
        Log::Info("Signin Ignored!");
        return;
    }
    engine::Ref<GPlayLoginHelper> self = this;
    service->SilentSignIn([self, callback](const engine::SignInAnswer& answer) {
        if (GPlayLoginHelper* helper = self.Get()) helper->OnSilentAnswer(answer, callback);
    });
}

void GPlayLoginHelper::OnSilentAnswer(const engine::SignInAnswer& answer, const SignInCallback& callback) {
    Log::Info("Sign In StatusCode [silent]: {}", engine::ToString(answer.status));
    if (answer.success) {
        Log::Info("SignIn Succeeded [silent]");
        GoogleSignedInAccount = answer.account;
        SafeInvoke(callback, true, answer.status);
        // The popup is set here because SuccessSteps(false) leaves it to its caller.
        ActivateGPlayPopup();
        if (answer.status == GamesStatus::Success) SuccessSteps(false);
        return;
    }
    GoogleSignedInAccount.reset();
    Log::Info("Silent SignIn failed [silent] : {}", answer.errorMessage);
    if (answer.status != GamesStatus::SignInRequired) {
        SafeInvoke(callback, false, answer.status);
        return;
    }
    // Looked up again, since this runs in a later callback and nothing here has held on to the
    // service since the request.
    GamesService* service = GamesService::Current();
    if (!service) {
        AnswerUnavailable(callback);
        return;
    }
    engine::Ref<GPlayLoginHelper> self = this;
    // The callback has not been answered on this path; a copy goes on to the interactive step,
    // which gives the request its one answer.
    service->InteractiveSignIn([self, callback](const engine::SignInAnswer& interactive) {
        if (GPlayLoginHelper* helper = self.Get()) helper->OnInteractiveAnswer(interactive, callback);
    });
}

void GPlayLoginHelper::OnInteractiveAnswer(const engine::SignInAnswer& answer, const SignInCallback& callback) {
    Log::Info("Sign In StatusCode [interactive]: {}", engine::ToString(answer.status));
    if (answer.success) {
        Log::Info("SignIn Succeeded [interactive]");
        GoogleSignedInAccount = answer.account;
        SafeInvoke(callback, true, answer.status);
        ActivateGPlayPopup();
        if (answer.status == GamesStatus::Success) SuccessSteps(false);
        return;
    }
    SafeInvoke(callback, false, answer.status);
    Log::Info("SignIn failed [interactive]: {}", answer.errorMessage);
    // Only the interactive step records a refusal. Other failure statuses leave the preference
    // alone, so the next start-up request tries again.
    if (answer.status == GamesStatus::Canceled || answer.status == GamesStatus::Error) SetSigninIgnored(true);
}

// Common end of the sign-in paths. `alreadySignedIn` is true when StartSignIn found an account and
// the popup is still to be set, false from the two answer handlers, which set it themselves. The
// record's fetch is only started here, so listeners of OnGPlayAuth may run before it arrives.
void GPlayLoginHelper::SuccessSteps(bool alreadySignedIn) {
    GetSignedInPlayerData({});
    if (alreadySignedIn) ActivateGPlayPopup();
    SetSigninIgnored(false);
    SafeInvoke(OnGPlayAuth, true);
}

// Without a usable service this returns at once and the callback is not called.
void GPlayLoginHelper::SignOutRequest(SignInCallback callback, bool revokeAccess) {
    GamesService* service = GamesService::Current();
    if (!IsGoogleApiAvailable || !service) return;
    engine::Ref<GPlayLoginHelper> self = this;
    service->SignOut([self, callback] {
        GPlayLoginHelper* helper = self.Get();
        if (!helper) return;
        helper->GoogleSignedInAccount.reset();
        helper->_currentPlayerData.reset();
        // False with Success reads as: nobody is signed in now, and the sign-out itself worked.
        SafeInvoke(callback, false, GamesStatus::Success);
        // A sign-out is remembered like a refusal, so that the next ordinary request does not sign
        // the player straight back in. The next successful sign-in clears it.
        helper->SetSigninIgnored(true);
        SafeInvoke(OnGPlayAuth, false);
    });
    // Asked for without waiting for the sign-out's answer. Both answers reset the same two fields,
    // so their order does not matter, and only the sign-out answers the callback.
    if (revokeAccess) {
        service->RevokeAccess([self] {
            if (GPlayLoginHelper* helper = self.Get()) {
                helper->GoogleSignedInAccount.reset();
                helper->_currentPlayerData.reset();
            }
        });
    }
}

bool GPlayLoginHelper::IsSignedIn() const {
    GamesService* service = GamesService::Current();
    return IsGoogleApiAvailable && service && service->LastSignedInAccount().has_value();
}

// Hands out the cached record, or fetches and caches it first. The pointer leads into
// _currentPlayerData, so it must not be kept past a sign-out or a later fetch, which reset or
// replace the record.
void GPlayLoginHelper::GetSignedInPlayerData(PlayerCallback callback) {
    GamesService* service = GamesService::Current();
    // Tested before the cache, so a record left from an earlier sign-in is not given out when
    // nobody is signed in.
    if (!IsGoogleApiAvailable || !service || !service->LastSignedInAccount()) {
        Log::Info("Failed to load Current Player: nobody is signed in");
        SafeInvoke(callback, nullptr);
        return;
    }
    if (_currentPlayerData) {
        LogPlayer(*_currentPlayerData);
        SafeInvoke(callback, &*_currentPlayerData);
        return;
    }
    engine::Ref<GPlayLoginHelper> self = this;
    service->CurrentPlayer([self, callback](const engine::GamesPlayer* player, std::string_view error) {
        GPlayLoginHelper* helper = self.Get();
        if (!helper) return;
        if (!player) {
            Log::Info("Failed to load Current Player {}", error);
            SafeInvoke(callback, nullptr);
            return;
        }
        helper->_currentPlayerData = *player;
        helper->LogPlayer(*player);
        SafeInvoke(callback, &*helper->_currentPlayerData);
    });
}

// Works from the cached record and starts no fetch, so GetSignedInPlayerData has to have delivered
// first. The file is read and decoded anew on each call, before the call returns.
void GPlayLoginHelper::GetPlayerImage(ImageType type, ImageCallback callback) {
    if (!_currentPlayerData) return;
    const engine::GamesPlayer& player = *_currentPlayerData;
    const bool hiRes = type == ImageType::HiResImage;
    if (!(hiRes ? player.hasHiResImage : player.hasIconImage)) return;
    const std::optional<engine::Sprite> picture = LoadPicture(hiRes ? player.hiResImageUri : player.iconImageUri);
    SafeInvoke(callback, picture ? &*picture : nullptr);
}

void GPlayLoginHelper::LogPlayer(const engine::GamesPlayer& player) const {
    Log::Info("player.Id: {}", player.id);
    Log::Info("player.Title: {}", player.title);
    Log::Info("player.DisplayName: {}", player.displayName);
    Log::Info("player.HiResImageUri: {}", player.hiResImageUri);
    Log::Info("player.IconImageUri: {}", player.iconImageUri);
    Log::Info("player.HasIconImage: {}", BoolText(player.hasIconImage));
    Log::Info("player.HasHiResImage: {}", BoolText(player.hasHiResImage));
}

void GPlayLoginHelper::ActivateGPlayPopup() {
    if (GamesService* service = GamesService::Current()) service->SetPopupGravity(kPopupGravity);
}

void GPlayLoginHelper::SetSigninIgnored(bool ignored) {
    _isSigninIgnored = ignored;
    engine::Prefs::SetInt(kSigninIgnoredKey, ignored ? 1 : 0);
}

// The channel is static and outlives the helper; without this its listeners would carry over to
// the next one.
void GPlayLoginHelper::RefreshStaticOnDestroy() { OnGPlayAuth.Clear(); }

}  // namespace game
