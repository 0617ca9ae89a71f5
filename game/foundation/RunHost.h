#pragma once
// What the game below the run sees of the run manager. The audio triggers, the power-ups, the
// tutorial and the world stand below the run, yet they ask whether a run is on and report coins
// picked up, coins spent and a finished tutorial to the manager that keeps the run. They do it
// through this interface, which sits at the bottom of the game so that nothing below the run
// includes it; run/GameManager implements it and installs the lookup.
//
// `Instance()` is the run manager's own `Instance()`: the live one, or a new one made on first
// use. `HasInstance()` asks without making one. Without the run manager linked in, there is no
// run: `HasInstance()` is false and `Instance()` is a programming error that stops the program.

#include "engine/core/Channel.h"

#include <cstdint>

namespace game {

class RunHost {
public:
    // A run is on (also while the runner is dead and waiting for a revive), or it has ended.
    virtual bool IsRunStarted() const = 0;
    virtual bool IsRunOver() const = 0;

    virtual void StartGame() = 0;
    virtual void IncreaseDifficulty() = 0;
    // A coin was picked up: 2 for a double coin, else 1.
    virtual void CoinCollected(int multiplyer) = 0;
    // Takes `amount` coins when the player has them.
    virtual bool RequestCoinUsage(int amount) = 0;
    // Coins paid by a reward (a mission, an offer), booked and saved at once.
    virtual void RewardCoinsEarned(int64_t reward) = 0;
    virtual void SavePlayerData() = 0;
    virtual void TutorialCompleted() = 0;

    // The run's start animation is over and the runner sets off; the tutorial, which drives the
    // runner in a first run, listens. GameManager::OnStartAnimationComplete is this channel.
    static inline engine::Channel<> OnStartAnimationComplete;

    static bool HasInstance();
    static RunHost& Instance();

    // How the run manager is found; installed once by the run manager's own code.
    struct Lookup {
        bool (*hasInstance)() = nullptr;
        RunHost& (*instance)() = nullptr;
    };
    static void Install(Lookup lookup);

protected:
    ~RunHost() = default;
};

}  // namespace game
