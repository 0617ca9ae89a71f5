#pragma once
// SIGINT and SIGTERM as a request to end the game: once installed, the two signals no longer
// end the process where it stands; they are recorded, and the run loop that asks `Received()`
// ends the game as a quit does (it saves, reports and exits normally). A second signal while
// the first is being handled is recorded again, nothing more. Process-wide.

namespace engine {

class TerminationSignals {
public:
    static void Install();
    static bool Received();
};

}  // namespace engine
