#pragma once
// The command line of `zarvo-run`: what can be asked of the executable, parsed into options.
// Parsing never exits; the caller prints the message and exits with the code given.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool fixedClock = false;        // --fixed-clock: 1/60 s of game time per frame in the window too
    bool autoplay = false;          // the autopilot plays
    uint64_t seed = 1;
    std::optional<double> seconds;  // game seconds to run, then quit cleanly
    std::string dataDir;            // empty: the platform's data folder
    bool summary = false;
    bool quiet = false;             // info lines stay out of the console
    int windowWidth = 540;          // --window WxH
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshotPath;     // --screenshot FILE: write the frame at `screenshotAt`, then exit
    double screenshotAt = 0;        // --at SECONDS (game time)
    bool uiGallery = false;
    std::string showPanel;          // --show PANEL: open that panel over the running game
    std::string checkLevelPath;     // --check-level FILE: check a level data file, then exit
    std::string contentUrl;         // --content-url URL: fetch the remote content from this server
    bool skipTutorial = false;      // --skip-tutorial: a first run without the tutorial
    // The local platform services, over the settings' values.
    std::string ads;                // --ads LIST: the ad network's fill, failures and lengths
    std::string signIn;             // --signin LIST: the games service's sign-in outcomes
};

struct ParseResult {
    std::optional<Options> options;  // set when the game should run
    int exitCode = 0;                // otherwise: exit with this code...
    std::string message;             // ...after printing this (stdout for 0, stderr otherwise)
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
