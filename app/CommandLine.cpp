#include "app/CommandLine.h"

#include "app/Version.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace app {

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

ParseResult Fail(std::string message) {
    ParseResult r;
    r.exitCode = 2;
    r.message = std::move(message) + "\nTry 'zarvo-run --help'.";
    return r;
}

}  // namespace

std::string UsageText() {
    return "Usage: zarvo-run [options]\n"
           "\n"
           "Runs Zarvo Run, the endless runner: in a window, or headless for tests and benchmarks.\n"
           "\n"
           "Options:\n"
           "  --help             show this text and exit\n"
           "  --version          print the version and exit\n"
           "  --headless         run without a window or sound (fixed 1/60 s frames, as fast as possible)\n"
           "  --seed N           seed of the random generator (default 1); a seed replays a headless run exactly\n"
           "  --seconds S        run S seconds of game time, then quit\n"
           "  --data-dir DIR     keep the save, preferences and download cache in DIR\n"
           "  --summary          print one JSON object with the run's figures on exit\n"
           "  --quiet            keep the game's log lines off the console (log.txt still has them)\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--help" || a == "-h") {
            return {std::nullopt, 0, UsageText()};
        } else if (a == "--version") {
            return {std::nullopt, 0, std::string("zarvo-run ") + kVersion};
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--summary") {
            o.summary = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--seed") {
            const std::string* v = value();
            if (!v) return Fail("--seed needs a number");
            if (!ParseNumber(*v, o.seed)) return Fail(fmt::format("--seed: '{}' is not a whole number of 0 or more", *v));
        } else if (a == "--seconds") {
            const std::string* v = value();
            double s = 0;
            if (!v) return Fail("--seconds needs a number of seconds");
            if (!ParseNumber(*v, s) || !std::isfinite(s) || s <= 0) {
                return Fail(fmt::format("--seconds: '{}' is not a positive number of seconds", *v));
            }
            o.seconds = s;
        } else if (a == "--data-dir") {
            const std::string* v = value();
            if (!v || v->empty()) return Fail("--data-dir needs a folder");
            o.dataDir = *v;
        } else {
            return Fail(fmt::format("unknown option '{}'", a));
        }
    }
    return {o, 0, {}};
}

}  // namespace app
