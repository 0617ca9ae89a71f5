#pragma once
// Runs the game from parsed options: sets up the log, the data folder and the preference store,
// makes the engine with its subsystems, loads the first scene (a GameSession, with the autopilot
// when asked for), runs frames until the game quits (the window closed, the requested game
// seconds passed, SIGINT or SIGTERM) and prints the summary. Every way of ending shuts the game
// down the same way, so the store saves what changed since the last game over.
//
// A data folder that cannot be written is reported on stderr ("Progress can't be saved:
// <reason>"); one that is a file ends the program with exit code 2 before anything is played.

#include "app/CommandLine.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

class GameSession;

struct RunFigures {
    uint64_t seed = 0;
    uint64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    // Process start to the end of the first drawn frame of the game scene (the menu), ms.
    double startupMs = 0;
    // The play: runs started, the distance of each (the last one so far, when it is still under
    // way) with the best and the median, coins taken, deaths, stumbles, power-ups picked up.
    int runs = 0;
    int bestDistance = 0;
    double medianDistance = 0;
    std::vector<int> runDistances;
    int64_t totalCoins = 0;
    int deaths = 0;
    int stumbles = 0;
    int powerUps = 0;
    // Around the runs, by the autopilot: missions completed, mission rewards claimed, rewarded
    // adverts that paid out.
    uint64_t missionsCompleted = 0;
    uint64_t rewardsClaimed = 0;
    uint64_t advertsWatched = 0;
    double peakRssMb = 0;
    // The wall time of a frame, microseconds (headless: its cost).
    double frameMeanUs = 0;
    double frameP50Us = 0;
    double frameP99Us = 0;
    double frameMaxUs = 0;
    // Every pool's size at exit, by name.
    std::vector<std::pair<std::string, int>> pools;
};

class GameApp {
public:
    static constexpr int kDataFolderIsAFile = 2;

    explicit GameApp(Options options) : _options(std::move(options)) {}
    int Run();

    // One JSON object on one line: the figures of the run.
    static std::string SummaryJson(const RunFigures& figures);
    // A few lines for a person: how long and how fast it played, the runs' distances, coins,
    // deaths and stumbles. Printed at the end of a headless run without --summary.
    static std::string ReadableSummary(const RunFigures& figures);
    // The play figures of a session: its statistics and its frames' costs.
    static void AddPlayFigures(const GameSession& session, RunFigures& figures);

private:
    // Writes what is pending and lets go of the log; returns `exitCode`.
    int Finish(int exitCode);

    Options _options;
};

}  // namespace app
