#pragma once
// The games service as the game sees it: the operations of a mobile games-service client
// (availability, silent and interactive sign-in, sign-out, the current player, achievements,
// leaderboards and the service's own screens), and nothing of where its data lives.
//
// One service is current at a time (`Current()`, null when none is installed); the local games
// service of this build installs itself, a phone build would install a binding to the real
// client. Every answer reaches its callback on the main thread in a later frame than the call,
// never inside it. Unlocks, increments and scores are fire and forget.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The service's common status codes; the numbers are the service's own.
enum class GamesStatus : int { Success = 0, SignInRequired = 4, Error = 13, Canceled = 16 };

// The code's name as the service spells it ("SUCCESS", "SIGN_IN_REQUIRED", "ERROR", "CANCELED").
const char* ToString(GamesStatus status);

struct GamesAccount {
    std::string id;
    std::string email;
    std::string displayName;
};

struct GamesPlayer {
    std::string id;
    std::string title;
    std::string displayName;
    std::string hiResImageUri;
    std::string iconImageUri;
    bool hasHiResImage = false;
    bool hasIconImage = false;
};

struct SignInAnswer {
    bool success = false;
    GamesStatus status = GamesStatus::Error;
    GamesAccount account;      // on success
    std::string errorMessage;  // on failure
};

class GamesService {
public:
    using SignInCallback = std::function<void(const SignInAnswer&)>;
    using DoneCallback = std::function<void()>;
    using PlayerCallback = std::function<void(const GamesPlayer* player, std::string_view error)>;
    using AvailabilityCallback = std::function<void(bool available)>;
    // The screen was shown (and has since been closed), or the error that kept it from showing.
    using ScreenCallback = std::function<void(bool shown, std::string_view error)>;

    virtual ~GamesService() = default;

    static GamesService* Current() { return _current; }

    virtual bool IsAvailable() const = 0;
    virtual void MakeAvailable(AvailabilityCallback onDone) = 0;
    // The account of the last sign-in, kept across launches until a sign-out; none: not signed in.
    virtual std::optional<GamesAccount> LastSignedInAccount() const = 0;
    virtual void SilentSignIn(SignInCallback onAnswer) = 0;
    // The service's own sign-in screen.
    virtual void InteractiveSignIn(SignInCallback onAnswer) = 0;
    virtual void SignOut(DoneCallback onDone) = 0;
    virtual void RevokeAccess(DoneCallback onDone) = 0;
    virtual void CurrentPlayer(PlayerCallback onAnswer) = 0;

    virtual void UnlockAchievement(std::string_view achievementId) = 0;
    virtual void IncrementAchievement(std::string_view achievementId, int steps) = 0;
    virtual void SubmitScore(std::string_view leaderboardId, int64_t score, std::string_view scoreTag) = 0;

    virtual void ShowAchievementsScreen(ScreenCallback onOpened) = 0;
    virtual void ShowLeaderboardsScreen(ScreenCallback onOpened) = 0;
    // Where the service's pop-ups appear (an Android gravity value).
    virtual void SetPopupGravity(int gravity) = 0;

protected:
    static void Install(GamesService* service) { _current = service; }

private:
    static inline GamesService* _current = nullptr;
};

}  // namespace engine
