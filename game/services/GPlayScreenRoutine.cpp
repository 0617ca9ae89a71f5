/*
 * Decides whether the games service can be used and runs the coroutine that opens one of its
 * screens. When nobody is signed in, the coroutine requests a sign-in, then suspends until the
 * callback has filled a shared record or the time runs out.
 */
#include "game/services/GPlayScreenRoutine.h"

#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/services/GPlayLoginHelper.h"

#include <memory>

namespace game {

using engine::Log;

bool IsGPlayReady() {
    engine::GamesService* service = engine::GamesService::Current();
    return GPlayLoginHelper::Instance().IsGoogleApiAvailable && service && service->LastSignedInAccount().has_value();
}

namespace {

// Shared by the routine and the sign-in callback. The callback owns a share, so an answer that
// comes after the time-out still writes to live memory although the routine has ended.
struct SignInWait {
    bool answered = false;
    bool signedIn = false;
};

}  // namespace

engine::Routine ShowGPlayScreen(GPlayScreen screen) {
    if (!IsGPlayReady()) {
        Log::Info("GPlay not signed in. Requesting sign in...");
        auto wait = std::make_shared<SignInWait>();
        GPlayLoginHelper::Instance().SignInRequest(
            [wait](bool isSignedIn, engine::GamesStatus status) {
                wait->answered = true;
                wait->signedIn = isSignedIn && status == engine::GamesStatus::Success;
            },
            true);
        const double deadline = engine::Time::RealTime() + kSignInTimeOutSeconds;
        // A plain pointer in the predicate: `wait` above keeps the record alive, and a callable
        // held across a suspension must not own anything.
        const SignInWait* answer = wait.get();
        co_await engine::WaitUntil([answer, deadline] { return answer->answered || engine::Time::RealTime() >= deadline; });
        // Tests the record and not the clock, so an answer that arrives together with the deadline
        // still counts.
        if (!wait->answered) {
            Log::Warning("GPlay sign-in did not answer; the screen is not shown");
            co_return;
        }
        if (!wait->signedIn) co_return;
    }
    // Looked up after the wait, which can last up to 30 seconds, because an earlier pointer might
    // no longer hold.
    engine::GamesService* service = engine::GamesService::Current();
    if (!service) co_return;
    if (screen == GPlayScreen::Leaderboards) {
        service->ShowLeaderboardsScreen([](bool shown, std::string_view error) {
            if (shown) Log::Info("Showing Default Leaderboard UI");
            else Log::Info("Failed to get leader boards intent :: {}", error);
        });
    } else {
        service->ShowAchievementsScreen([](bool shown, std::string_view error) {
            if (shown) Log::Info("Showing Default achievements UI");
            else Log::Info("Failed to get achievements intent :: {}", error);
        });
    }
}

}  // namespace game
