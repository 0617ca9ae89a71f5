/*
 * Checks app::ParseCommandLine through its result alone: options when the game should run,
 * otherwise no options but an exit code and a message, with 2 for bad input and 0 for help and
 * version. A table of bad command lines drives one parameterised test, and the tests after it
 * cover accepted values, the panel names and the choice of clock.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// PrintTo has to stay in this type's namespace, since GoogleTest finds it there by
// argument-dependent lookup.
struct Rejected {
    std::vector<std::string> args;
    // Matched as a substring, so the wording around it may change without breaking the case.
    const char* messagePart;
};

// The arguments, as the test's name shows them.
void PrintTo(const Rejected& r, std::ostream* os) {
    // Comparing addresses rather than text finds the first argument, so a later argument with the
    // same text still gets its space.
    for (const std::string& a : r.args) *os << (&a == &r.args.front() ? "" : " ") << a;
}

class CommandLineRejects : public ::testing::TestWithParam<Rejected> {};

TEST_P(CommandLineRejects, WithAClearMessageAndExitCode2) {
    const app::ParseResult r = app::ParseCommandLine(GetParam().args);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.message.find(GetParam().messagePart), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("--help"), std::string::npos) << "points at the help";
}

// Some cases are well formed and fail on range or combination: the 20-digit seed is above the
// 64-bit maximum, "nan" is no positive number, and "--at 3" is refused only for want of
// --screenshot.
INSTANTIATE_TEST_SUITE_P(
    BadInput, CommandLineRejects,
    ::testing::Values(Rejected{{"--bogus"}, "unknown option '--bogus'"},
                      Rejected{{"--seed"}, "--seed needs a number"},
                      Rejected{{"--seed", "-3"}, "not a whole number"},
                      Rejected{{"--seed", "12abc"}, "not a whole number"},
                      Rejected{{"--seed", "99999999999999999999"}, "too large (at most 18446744073709551615)"},
                      Rejected{{"--seconds", "0"}, "not a positive number"},
                      Rejected{{"--seconds", "nan"}, "not a positive number"},
                      Rejected{{"--data-dir"}, "--data-dir needs a folder"},
                      Rejected{{"--window", "540"}, "not a size"},
                      Rejected{{"--window", "10x10"}, "not a size"},
                      Rejected{{"--at", "3"}, "--at goes with --screenshot"},
                      Rejected{{"--headless", "--screenshot", "a.png"}, "needs a window"},
                      Rejected{{"--content-url"}, "needs an http:// or https:// URL"},
                      Rejected{{"--content-url", "file:///etc"}, "needs an http:// or https:// URL"},
                      Rejected{{"--ads"}, "--ads needs key=value pairs"},
                      Rejected{{"--ads", "fill=2"}, "--ads: fill is a chance from 0 to 1"},
                      Rejected{{"--signin", "silent=maybe"}, "--signin: silent is success, required or error"},

                      Rejected{{"--show"}, "--show needs one of: Pause, Store, PopUpBox, Loader, Toast"},
                      Rejected{{"--show", "Menu"}, "--show needs one of"}));

TEST(CommandLine, ShowOpensANamedPanelAndTheHelpListsThem) {
    for (const char* panel : {"Pause", "Store", "PopUpBox", "Loader", "Toast"}) {
        const app::ParseResult r = app::ParseCommandLine({"--show", panel});
        // Stops the test here, because the next line reads through options, which is empty after a
        // rejection.
        ASSERT_TRUE(r.options) << panel;
        EXPECT_EQ(r.options->showPanel, panel);
    }
    EXPECT_NE(app::UsageText().find("--show PANEL"), std::string::npos);
    // The help must hold the names in exactly this order and spacing, so a new or renamed panel
    // means changing this text and the loop's list together.
    EXPECT_NE(app::UsageText().find("Pause, Store, PopUpBox, Loader, Toast"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionExitZeroWithoutRunning) {
    for (const char* flag : {"--help", "--version"}) {
        const app::ParseResult r = app::ParseCommandLine({flag});
        EXPECT_FALSE(r.options);
        // With options empty here as after an error, the exit code is what tells the two apart.
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_FALSE(r.message.empty());
    }
}

TEST(CommandLine, ParsesEveryValue) {
    const app::ParseResult r = app::ParseCommandLine(
        {"--headless", "--autoplay", "--seed", "42", "--seconds", "2.5", "--data-dir", "/tmp/x", "--summary", "--window",
         "720x1280", "--content-url", "http://127.0.0.1:8123/",
         "--ads", "fill=0.5,fail=0.1", "--signin", "interactive=canceled"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_TRUE(r.options->autoplay);
    EXPECT_EQ(r.options->seed, 42u);
    // seconds is optional within the options, hence the second dereference; 2.5 has an exact
    // binary form.
    EXPECT_DOUBLE_EQ(*r.options->seconds, 2.5);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_TRUE(r.options->summary);
    EXPECT_EQ(r.options->windowWidth, 720);
    EXPECT_EQ(r.options->windowHeight, 1280);
    // Neither --headless nor --seconds turns this flag on.
    EXPECT_FALSE(r.options->fixedClock);
    EXPECT_EQ(r.options->contentUrl, "http://127.0.0.1:8123/");
    // Kept as the text given, although a bad value such as fill=2 is already rejected while
    // parsing.
    EXPECT_EQ(r.options->ads, "fill=0.5,fail=0.1");
    EXPECT_EQ(r.options->signIn, "interactive=canceled");
}

// A window follows the wall clock unless asked not to; a screenshot is always taken on the fixed
// clock, so that a seed's frame at a given time is the same on every machine.
TEST(CommandLine, TheFixedClockIsAskedForOrComesWithAScreenshot) {
    EXPECT_TRUE(app::ParseCommandLine({"--fixed-clock"}).options->fixedClock);
    EXPECT_TRUE(app::ParseCommandLine({"--screenshot", "a.png", "--at", "3"}).options->fixedClock);
    // An empty command line is valid and yields options, which this line reads unchecked.
    EXPECT_FALSE(app::ParseCommandLine({}).options->fixedClock);
}

}  // namespace
