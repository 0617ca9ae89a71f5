// The local analytics sink: one JSON line per event with typed parameters, nothing while
// collection is off, a bounded file, and a torn last line that never breaks reading.

#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/Files.h"
#include "engine/util/Log.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <limits>
#include <thread>

namespace {

using engine::AnalyticsParameter;
using engine::LocalAnalytics;
using engine::LocalAnalyticsOptions;
using nlohmann::json;

// GoogleTest builds a new fixture for each test, so each one starts with its own TempFolder member
// and no events from the test before.
class LocalAnalyticsTest : public ::testing::Test {
protected:
    LocalAnalyticsOptions Options() const {
        LocalAnalyticsOptions options;
        options.folder = folder.Path();
        return options;
    }
    // Reads what is on disk, not what a sink still buffers, so tests flush or wait first.
    // json::parse throws on malformed text, so a broken line let through by ReadLines fails the
    // test instead of being dropped.
    std::vector<json> Events() const {
        std::vector<json> events;
        for (const auto& line : LocalAnalytics::ReadLines(folder / LocalAnalytics::kFileName)) {
            events.push_back(json::parse(line));
        }
        return events;
    }
    engine::test::TempFolder folder;
};

TEST_F(LocalAnalyticsTest, EachEventIsOneLineWithItsTypedParameters) {
    LocalAnalytics sink(Options());
    sink.SetUserId("player-7");
    sink.SetCurrentScreen("Game", "Scene");
    // Each value is one that a careless writer would spoil: the largest int64_t loses digits if it
    // passes through a double, 3.0 turns into an integer if printed as 3, NaN has no JSON form and
    // must become null, and a raw newline in SpentOn would split the event over two lines.
    const AnalyticsParameter parameters[] = {
        {"Coins", int64_t{120}},
        {"Big", std::numeric_limits<int64_t>::max()},
        {"Duration", 61.5},
        {"Whole", 3.0},
        {"Nan", std::numeric_limits<double>::quiet_NaN()},
        {"SpentOn", std::string_view("Magnet \"x\"\n")},
    };
    sink.LogEvent("Run_Ended", parameters);
    sink.LogEvent("Run_Started", {});
    sink.Flush();

    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    const json& e = events[0];
    EXPECT_EQ(e["name"], "Run_Ended");
    EXPECT_EQ(e["params"]["Coins"].get<int64_t>(), 120);
    EXPECT_TRUE(e["params"]["Big"].is_number_integer());
    EXPECT_EQ(e["params"]["Big"].get<int64_t>(), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(e["params"]["Duration"].is_number_float());
    EXPECT_DOUBLE_EQ(e["params"]["Duration"].get<double>(), 61.5);
    EXPECT_TRUE(e["params"]["Whole"].is_number_float()) << "a whole double stays a double";
    EXPECT_TRUE(e["params"]["Nan"].is_null());
    EXPECT_EQ(e["params"]["SpentOn"], "Magnet \"x\"\n");
    EXPECT_EQ(e["user_id"], "player-7");
    EXPECT_EQ(e["screen"], "Game");
    // Present-day Unix time passes this bound in milliseconds but not in seconds.
    EXPECT_GT(e["timestamp"].get<int64_t>(), 1'600'000'000'000);
    EXPECT_EQ(events[1]["name"], "Run_Started");
    EXPECT_TRUE(events[1]["params"].empty());
}

TEST_F(LocalAnalyticsTest, CollectionSwitchedOffWritesNothing) {
    LocalAnalytics sink(Options());
    // An event logged while collection is off is dropped, not held back: after switching on and
    // logging once more the file has one line, not two.
    sink.SetAnalyticsCollectionEnabled(false);
    sink.LogEvent("Run_Started", {});
    sink.Flush();
    EXPECT_TRUE(Events().empty());
    sink.SetAnalyticsCollectionEnabled(true);
    sink.LogEvent("Run_Started", {});
    sink.Flush();
    EXPECT_EQ(Events().size(), 1u);
}

// The sink is still alive at the last check and Flush is never called, so neither a flush nor the
// destructor can account for the line. The wait is at most 200 sleeps of 50 ms, ten seconds.
TEST_F(LocalAnalyticsTest, LinesReachTheDiskWithoutAFlush) {
    LocalAnalytics sink(Options());
    sink.LogEvent("Run_Started", {});
    // The writer hands lines over every quarter second; a generous bound keeps a loaded
    // machine from failing this, which asserts that it happens, not how fast.
    for (int i = 0; i < 200 && Events().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Events().size(), 1u);
}

// With the fields seen in the torn-line test a line here takes about 90 bytes, so 30 events come
// to some 2700 and cannot fit in two files of 1000. Flushing after each event puts them on disk
// one at a time, so the bound is met line by line and not by one large batch.
TEST_F(LocalAnalyticsTest, TheFileRotatesPastItsBound) {
    LocalAnalyticsOptions options = Options();
    options.maxBytes = 1000;
    LocalAnalytics sink(options);
    for (int i = 0; i < 30; ++i) {
        const AnalyticsParameter parameters[] = {{"Index", int64_t{i}}};
        sink.LogEvent("Event", parameters);
        sink.Flush();
    }
    const auto current = engine::Files::ReadText(folder / LocalAnalytics::kFileName);
    const auto rotated = engine::Files::ReadText(folder / LocalAnalytics::kRotatedFileName);
    ASSERT_TRUE(current && rotated);
    EXPECT_LE(current.value.size(), 1000u);
    EXPECT_LE(rotated.value.size(), 1000u);
    // The newest events are in the current file, in order.
    const auto events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["params"]["Index"], 29);
}

TEST_F(LocalAnalyticsTest, ATornLastLineIsSkippedByReadersAndCutOffAtTheNextStart) {
    const auto file = folder / LocalAnalytics::kFileName;
    const std::string whole = R"({"name":"Run_Started","params":{},"user_id":"","screen":"","timestamp":1})";
    // The second line stops inside a string and has no newline, as if the process had died while
    // writing it.
    ASSERT_TRUE(engine::Files::WriteText(file, whole + "\n" + R"({"name":"Run_En)"));
    EXPECT_EQ(LocalAnalytics::ReadLines(file), std::vector<std::string>{whole});

    // The log takes ownership of the sink, so this reference may be used only until RemoveAllSinks
    // below.
    auto& capture = static_cast<engine::CaptureLogSink&>(
        *engine::Log::AddSink(std::make_unique<engine::CaptureLogSink>()));
    {
        // The start has to cut the torn text off before appending. Otherwise Run_Ended would land
        // behind the half-written event on the same line, and neither could be parsed.
        LocalAnalytics sink(Options());
        sink.LogEvent("Run_Ended", {});
        sink.Flush();
    }
    EXPECT_TRUE(capture.Contains("Analytics: cut a torn last line off"));
    engine::Log::RemoveAllSinks();
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u) << "the earlier event is kept, the torn one is gone";
    EXPECT_EQ(events[0]["name"], "Run_Started");
    EXPECT_EQ(events[1]["name"], "Run_Ended");
}

TEST_F(LocalAnalyticsTest, ShutdownWritesWhatIsBuffered) {
    {
        LocalAnalytics sink(Options());
        for (int i = 0; i < 100; ++i) sink.LogEvent("Event", {});
        // No Flush comes before this, so shutdown itself has to write out the 100 events. The file
        // is read after the destructor has run as well, so the count also shows that destruction
        // does not add the late event.
        sink.OnShutdown();
        sink.LogEvent("AfterShutdown", {});  // buffered, never written: the writer has stopped
    }
    EXPECT_EQ(Events().size(), 100u);
}

}  // namespace
