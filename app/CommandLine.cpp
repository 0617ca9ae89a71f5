/*
 * Turns the arguments of `zarvo-run` into an Options, or into a message and an exit code.
 * ParseCommandLine walks the arguments once, left to right, and fills a single Options; the first
 * problem, --help or --version returns at once, and what was collected up to then is dropped. A
 * repeated option overwrites its earlier value. Rules that involve two options are checked after
 * the loop, because options may come in any order. The program name must not be among the
 * arguments: it would be refused as an unknown option.
 */
#include "app/CommandLine.h"

#include "app/Version.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/render/Window.h"
#include "scenes/ui/PanelShowcase.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <fmt/format.h>

namespace app {

namespace {

// True only when the whole text is one number of type T: from_chars stops at the first character
// it can't use, so "12x" leaves `ptr` short of the end. Leading spaces, a plus sign and empty text
// are refused too. `out` may be written even on false ("12x" stores 12), so callers drop it then.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Leaves `options` unset, by which the caller knows to print and exit, here with code 2.
ParseResult Fail(std::string message) {
    ParseResult r;
    r.exitCode = 2;
    r.message = std::move(message) + "\nTry 'zarvo-run --help'.";
    return r;
}

// Feeds both the usage text and the error of --show, so a panel added to PanelShowcase appears in
// each.
std::string ShowableNames() {
    std::string names;
    for (std::string_view name : scenes::PanelShowcase::Names()) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

}  // namespace

// Written by hand, apart from the panel names: a new option, or a changed default in Options, has
// to be entered here as well.
std::string UsageText() {
    return "Usage: zarvo-run [options]\n"
           "\n"
           "Runs Zarvo Run, the endless runner: in a window, or headless for tests and benchmarks.\n"
           "\n"
           "Options:\n"
           "  --help             show this text and exit\n"
           "  --version          print the version and exit\n"
           "  --headless         run without a window or sound (fixed 1/60 s frames, as fast as possible)\n"
           "  --autoplay         let the autopilot play, through the same swipes a player makes\n"
           "  --seed N           seed of the random generator (default 1); a seed replays a headless run exactly\n"
           "  --fixed-clock      in the window too, advance 1/60 s of game time per frame: the run then\n"
           "                     replays the headless run of its seed frame for frame\n"
           "  --seconds S        run S seconds of game time, then quit\n"
           "  --data-dir DIR     keep the save, preferences and download cache in DIR\n"
           "  --summary          print one JSON object with the run's figures on exit\n"
           "  --quiet            keep the game's log lines off the console (log.txt still has them)\n"
           "  --window WxH       window size in pixels (default 540x960)\n"
           "  --fullscreen       start in fullscreen (F11 toggles)\n"
           "  --screenshot FILE  write the frame at the time given by --at as a PNG, then exit (on the\n"
           "                     fixed clock, so a seed's frame at that time is always the same)\n"
           "  --at SECONDS       game time of the screenshot (default 0: the first frame)\n"
           "  --ui-gallery       show every interface widget in every state\n"
           "  --show PANEL       open a panel over the running game, to look at it or capture it with\n"
           "                     --screenshot: " + ShowableNames() + "\n"
           "  --check-level FILE check a level data file: format, and a way through every pattern at\n"
           "                     every speed (exit 0 all passable, 1 some not, 2 rejected)\n"
           "  --content-url URL  fetch the remote content (version, configurations, media) from the\n"
           "                     web server at URL instead of the bundled content/ (./dev serve)\n"
           "  --skip-tutorial    play a first run with the swipe input instead of the tutorial\n"
           "  --ads LIST         the local ad network, e.g. fill=0.5,fail=0.2,load=0.5,length=5\n"
           "  --signin LIST      the local games service, e.g. silent=required,interactive=canceled\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so a branch must call it just once; null
        // when the option came last. The argument is taken whatever it looks like: in "--seed
        // --quiet", "--quiet" is the seed's text and is refused as a number.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--help" || a == "-h") {
            // "--help --bogus" prints the help, while "--bogus --help" fails on its first word.
            return {std::nullopt, 0, UsageText()};
        } else if (a == "--version") {
            return {std::nullopt, 0, std::string("zarvo-run ") + kVersion};
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--fixed-clock") {
            o.fixedClock = true;
        } else if (a == "--summary") {
            o.summary = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--seed") {
            const std::string* v = value();
            if (!v) return Fail("--seed needs a number");
            if (!ParseNumber(*v, o.seed)) {
                // Digits only, yet no seed: the number is out of range, which is not the same fault.
                const bool digits = !v->empty() && v->find_first_not_of("0123456789") == std::string::npos;
                // 18446744073709551616, one above the largest uint64_t, comes here; "-1", "1.5"
                // and an empty text get the message below.
                if (digits) {
                    return Fail(fmt::format("--seed: '{}' is too large (at most {})", *v,
                                            std::numeric_limits<uint64_t>::max()));
                }
                return Fail(fmt::format("--seed: '{}' is not a whole number of 0 or more", *v));
            }
        } else if (a == "--seconds") {
            const std::string* v = value();
            double s = 0;
            if (!v) return Fail("--seconds needs a number of seconds");
            // from_chars also reads "inf" and "nan" as doubles. The test for finite values is what
            // stops NaN, since `s <= 0` is false for it.
            if (!ParseNumber(*v, s) || !std::isfinite(s) || s <= 0) {
                return Fail(fmt::format("--seconds: '{}' is not a positive number of seconds", *v));
            }
            o.seconds = s;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--ui-gallery") {
            o.uiGallery = true;
        } else if (a == "--show") {
            const std::string* v = value();
            if (!v || !scenes::PanelShowcase::IsKnown(*v)) {
                return Fail(fmt::format("--show needs one of: {}", ShowableNames()));
            }
            o.showPanel = *v;
        } else if (a == "--window") {
            const std::string* v = value();
            if (!v) return Fail("--window needs a size such as 540x960");
            if (!engine::WindowOptions::ParseSize(*v, o.windowWidth, o.windowHeight)) {
                return Fail(fmt::format("--window: '{}' is not a size such as 540x960", *v));
            }
        } else if (a == "--screenshot") {
            const std::string* v = value();
            // An empty path in Options means no screenshot, so an empty argument would pass
            // unnoticed if it weren't refused here.
            if (!v || v->empty()) return Fail("--screenshot needs a file name");
            o.screenshotPath = *v;
        } else if (a == "--at") {
            const std::string* v = value();
            double s = 0;
            if (!v) return Fail("--at needs a number of seconds");
            if (!ParseNumber(*v, s) || !std::isfinite(s) || s < 0) {
                return Fail(fmt::format("--at: '{}' is not a number of seconds of 0 or more", *v));
            }
            o.screenshotAt = s;
        } else if (a == "--check-level") {
            const std::string* v = value();
            if (!v || v->empty()) return Fail("--check-level needs a level data file");
            o.checkLevelPath = *v;
        } else if (a == "--data-dir") {
            const std::string* v = value();
            if (!v || v->empty()) return Fail("--data-dir needs a folder");
            o.dataDir = *v;
        } else if (a == "--skip-tutorial") {
            o.skipTutorial = true;
        } else if (a == "--content-url") {
            const std::string* v = value();
            if (!v || (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0)) {
                return Fail("--content-url needs an http:// or https:// URL");
            }
            o.contentUrl = *v;
        } else if (a == "--ads" || a == "--signin") {
            const std::string* v = value();
            if (!v || v->empty()) return Fail(fmt::format("{} needs key=value pairs", a));
            // Applied to a temporary just to find problems: the parsed values are thrown away and
            // the text itself goes into the options. An empty result means the list was accepted.
            const std::string problem = a == "--ads" ? engine::LocalAdNetworkOptions{}.Apply(*v)
                                                     : engine::LocalGamesServiceOptions{}.Apply(*v);
            if (!problem.empty()) return Fail(fmt::format("{}: {}", a, problem));
            (a == "--ads" ? o.ads : o.signIn) = *v;
        } else {
            return Fail(fmt::format("unknown option '{}'", a));
        }
    }
    // "--at 0" without --screenshot passes, as it equals the default and can't be told from it.
    if (o.screenshotPath.empty() && o.screenshotAt > 0) return Fail("--at goes with --screenshot");
    if (!o.screenshotPath.empty() && o.headless) return Fail("--screenshot needs a window: leave out --headless");
    // Holds even without --fixed-clock: on a real clock the frame that first reaches the asked
    // time could differ from run to run.
    if (!o.screenshotPath.empty()) o.fixedClock = true;
    return {o, 0, {}};
}

}  // namespace app
