#pragma once
// The start-up's work, as the splash shows it: a list of named shares of work, each with its
// weight and a function that tells how far it has got (0 to 1). The splash draws the weighted
// sum as its progress bar and opens the game once every share is done; whatever later joins the
// start-up (remote configuration, downloads) adds a share of its own.
//
// Shares are polled on the main thread, once a frame; a share whose work runs on another thread
// reads that work's progress in a thread-safe way itself. A share may also say how to wait for
// its end: a fixed clock (headless, replays, screenshots) waits for every share in one frame, so
// the game always opens on the same frame and a seed replays exactly.

#include <functional>
#include <string>
#include <vector>

namespace scenes {

class StartupProgress {
public:
    struct Share {
        std::string Name;
        float Weight = 1;
        std::function<float()> Fraction;  // 0 to 1
        std::function<void()> Wait;       // blocks until the share is done; may be empty
    };

    static void Add(Share share);
    // Forgets every share (a start-up that is over, or a test).
    static void Clear();

    // The weighted fraction of all shares, 0 to 1; 1 with no shares.
    static float Fraction();
    static bool IsComplete();
    // Waits for every share that can be waited for.
    static void WaitUntilComplete();

private:
    static std::vector<Share>& Shares();
};

}  // namespace scenes
