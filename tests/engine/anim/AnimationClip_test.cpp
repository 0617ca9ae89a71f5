// Clips as data: sampling between and beyond keys, the smooth step, rotations given as Euler
// angles, keys of the wrong kind, and the events a stretch of playback passes (loops included).

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationName.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Checks clips on their own, without a scene or a controller: tests make tracks, add keys or
// events, then ask the clip for a sample, its length or the events in a stretch of time. Sampling
// and event ranges run as parameterised suites, where a row holds the input and the expected
// result and its name becomes the test's name. The remaining tests cover rotation blending,
// length, refused keys and stopping the event walk.
struct SampleCase {
    const char* name;
    ClipInterpolation interpolation;
    float time;
    float expectedY;
};

class ClipSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipSampleTest, PositionBetweenAndBeyondKeys) {
    const SampleCase& c = GetParam();
    AnimationClip clip("Bob");
    clip.SetInterpolation(c.interpolation);
    const int track = clip.PositionTrack("Body");
    clip.AddKey(track, 1.0f, Vec3{0, 2, 0});  // added out of order: keys keep time order
    clip.AddKey(track, 0.0f, Vec3{0, 0, 0});
    clip.AddKey(track, 2.0f, Vec3{0, 2, 0});
    // Linear at 0.25 goes a quarter of the way from 0 to 2, giving 0.5. Smooth first eases the
    // fraction by 3t² - 2t³, so 0.25 becomes 0.15625 and y is 0.3125. Outside the keys the nearest
    // one holds: y is 0 at time -1 and 2 at time 9.
    EXPECT_NEAR(clip.Sample(track, c.time, {}).AsVec3().y, c.expectedY, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Keys, ClipSampleTest,
                         ::testing::Values(SampleCase{"before", ClipInterpolation::Linear, -1.0f, 0.0f},
                                           SampleCase{"quarter", ClipInterpolation::Linear, 0.25f, 0.5f},
                                           SampleCase{"onKey", ClipInterpolation::Linear, 1.0f, 2.0f},
                                           SampleCase{"flat", ClipInterpolation::Linear, 1.5f, 2.0f},
                                           SampleCase{"after", ClipInterpolation::Linear, 9.0f, 2.0f},
                                           SampleCase{"smoothQuarter", ClipInterpolation::Smooth, 0.25f, 0.3125f},
                                           SampleCase{"smoothHalf", ClipInterpolation::Smooth, 0.5f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipTest, RotationKeysTakeEulerDegreesAndBlendOnTheShortArc) {
    AnimationClip clip("Turn");
    const int track = clip.RotationTrack("");
    clip.AddKey(track, 0.0f, Vec3{0, 0, 0});
    clip.AddKey(track, 1.0f, Vec3{0, 90, 0});
    const Quat half = clip.Sample(track, 0.5f, {}).AsQuat();
    // Halfway from 0 to 90 degrees about y is 45 degrees, so forward has equal x and z parts of
    // sqrt(0.5).
    const Vec3 forward = half * Vec3::Forward();
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);
}

// An empty clip has length 0. With a key at 0.4 and an event at 0.7 the later one wins, and an
// explicit length then replaces the derived one.
TEST(ClipTest, LengthComesFromTheLastKeyOrEventUnlessSet) {
    AnimationClip clip("Len");
    EXPECT_EQ(clip.Length(), 0.0f);
    clip.AddKey(clip.ScaleTrack("A"), 0.4f, Vec3{1, 1, 1});
    clip.AddEvent(0.7f, "Late");
    EXPECT_FLOAT_EQ(clip.Length(), 0.7f);
    clip.SetLength(2.0f);
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
}

TEST(ClipTest, AKeyOfTheWrongKindIsLoggedAndIgnored) {
    Log::RemoveAllSinks();
    // The log takes ownership of the sink, so this pointer is valid only until the sinks are
    // removed at the end.
    auto* capture = static_cast<CaptureLogSink*>(Log::AddSink(std::make_unique<CaptureLogSink>()));
    AnimationClip clip("Mixed");
    const int f = clip.FloatTrack("Glow");
    const int p = clip.PositionTrack("");
    // Four keys are refused, with one log line for each: a vector on a float track, a number and a
    // rotation on a position track, and a key for track 7, which does not exist.
    clip.AddKey(f, 0.0f, Vec3{1, 2, 3});
    clip.AddKey(p, 0.0f, 5.0f);
    clip.AddKey(p, 0.0f, Quat::Identity());
    clip.AddKey(7, 0.0f, 1.0f);
    EXPECT_TRUE(clip.GetTrack(f).keys.empty());
    EXPECT_TRUE(clip.GetTrack(p).keys.empty());
    EXPECT_EQ(capture->Lines().size(), 4u);
    Log::RemoveAllSinks();
}

// One stretch of playback on a 1 s clip with events at 0, 0.5 and 1. Times are not wrapped to the
// clip's length, and includeFrom decides whether an event exactly at the start counts.
struct EventCase {
    const char* name;
    bool looping;
    float from, to;
    bool includeFrom;
    std::vector<float> times;  // the absolute times raised
};

class ClipEventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(ClipEventTest, EventsPassedByPlayback) {
    const EventCase& c = GetParam();
    AnimationClip clip("Steps", 1.0f, c.looping);
    clip.AddEvent(0.0f, "Start");
    clip.AddEvent(0.5f, "Mid");
    clip.AddEvent(1.0f, "End");
    std::vector<float> raised;
    clip.ForEachEvent(c.from, c.to, c.includeFrom, [&](const ClipEvent&, float t) {
        raised.push_back(t);
        return true;
    });
    EXPECT_EQ(raised, c.times);
}

// Looping from 0.9 to 1.6 raises 1.0 twice, as the end of one loop and the start of the next, and
// then 1.5. The stretch from 0 to 100 is cut to its last three loops: it begins with the start
// event at 97, without the end event of the loop before.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ClipEventTest,
    ::testing::Values(EventCase{"firstUpdateIncludesTimeZero", false, 0.0f, 0.1f, true, {0.0f}},
                      EventCase{"laterUpdatesExcludeTheirStart", false, 0.5f, 0.6f, false, {}},
                      EventCase{"endIsInclusive", false, 0.9f, 1.0f, false, {1.0f}},
                      EventCase{"onceClipEndedNothingRepeats", false, 1.0f, 3.0f, false, {}},
                      EventCase{"loopWrapsIntoNextLoop", true, 0.9f, 1.6f, false, {1.0f, 1.0f, 1.5f}},
                      EventCase{"aStallReplaysAtMostAFewLoops", true, 0.0f, 100.0f, false,
                                {97.0f, 97.5f, 98.0f, 98.0f, 98.5f, 99.0f, 99.0f, 99.5f, 100.0f, 100.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipTest, AListenerCanStopTheEventWalk) {
    AnimationClip clip("Two");
    clip.AddEvent(0.1f, "A");
    clip.AddEvent(0.2f, "B");
    int calls = 0;
    clip.ForEachEvent(0.0f, 1.0f, true, [&](const ClipEvent& e, float) {
        ++calls;
        // Returning false ends the walk, so the event at 0.2 is not visited and the count stays 1.
        return e.id != AnimationName::Id("A");
    });
    EXPECT_EQ(calls, 1);
}

}  // namespace
