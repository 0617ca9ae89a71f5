#pragma once
// Runs the game from parsed options: sets up the log, the data folder and the preference store,
// makes the engine with its subsystems, loads the first scene, runs frames until the game quits
// (or the requested game seconds have passed) and prints the summary.

#include "app/CommandLine.h"

#include <string>

namespace engine {
class Engine;
}

namespace app {

struct RunFigures {
    uint64_t seed = 0;
    uint64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
};

class GameApp {
public:
    explicit GameApp(Options options) : options_(std::move(options)) {}
    int Run();

    // One JSON object on one line: the figures of the run.
    static std::string SummaryJson(const RunFigures& figures);

private:
    // Writes what is pending and lets go of the log; returns `exitCode`.
    int Finish(int exitCode);

    Options options_;
};

}  // namespace app
