/*
 * Checks how a sequence places tweens, intervals and callbacks on one timeline, and how loops,
 * kills, refused edits and vanished targets change its playback. Tests build a sequence over plain
 * floats, advance the fixture's manager in small frames or one large one, and compare the values
 * with positions worked out by hand. Children start from the value they find when their turn
 * comes, so expected results depend on play order. Nothing may be added once a sequence has
 * started, so each is built in full before the first frame.
 */
#include "tests/engine/tween/TweenFixture.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tween_test {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::SequenceHandle;
using engine::TweenHandle;
namespace Tweens = engine::Tweens;

// Play rounds to a whole number of 0.05 s frames, so test times should be multiples of that step.
class SequenceTest : public TweenFixture {
protected:
    // Reads and writes the float by reference, so it must outlive the tween. The linear ease makes
    // every expected value a plain proportion of the elapsed time.
    TweenHandle TweenOf(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    // Plays `seconds` in frames of 0.05 s, as a game at 20 frames a second would.
    void Play(float seconds) { Frames(static_cast<int>(seconds * 20.0f + 0.5f), 0.05f); }

    // Two values, so that tweens overlapping in time can be told apart.
    float _a = 0;
    float _b = 0;
};

struct TimelineCase {
    float time;
    float a;
    float b;
    bool completed;
};

class SequenceTimeline : public SequenceTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(SequenceTimeline, AppendJoinInsertAndIntervalsPlaceTheirTweens) {
    bool completed = false;
    // Join starts with the tween appended before it, while Insert takes an absolute time and
    // stretches the timeline to 3. The interval is then added from that new end, not from the last
    // appended tween.
    Tweens::Sequence()
        .Append(TweenOf(_a, 10, 1.0f))      // a: 0..1
        .Join(TweenOf(_b, 10, 0.5f))        // b: 0..0.5
        .Append(TweenOf(_a, 20, 1.0f))      // a: 1..2, from wherever a is at 1
        .Insert(2.5f, TweenOf(_b, -10, 0.5f))  // b: 2.5..3
        .AppendInterval(0.5f)               // ends at 3.5
        .OnComplete([&] { completed = true; });
    Play(GetParam().time);
    EXPECT_NEAR(_a, GetParam().a, 1e-3f);
    EXPECT_NEAR(_b, GetParam().b, 1e-3f);
    EXPECT_EQ(completed, GetParam().completed);
}

// At 2.75 the inserted tween is halfway from 10 to -10, so b is 0. At 3.25 both values are final,
// but the trailing interval still holds back completion until 3.5.
INSTANTIATE_TEST_SUITE_P(Times, SequenceTimeline,
                         ::testing::Values(TimelineCase{0.25f, 2.5f, 5.0f, false}, TimelineCase{0.5f, 5.0f, 10.0f, false},
                                           TimelineCase{1.5f, 15.0f, 10.0f, false},
                                           TimelineCase{2.75f, 20.0f, 0.0f, false},
                                           TimelineCase{3.25f, 20.0f, -10.0f, false},
                                           TimelineCase{3.5f, 20.0f, -10.0f, true}));

TEST_F(SequenceTest, PrependIntervalDelaysEverythingAndStartValuesAreReadLate) {
    // Added last, yet it shifts the tween already in the sequence to 0.5 s.
    Tweens::Sequence().Append(TweenOf(_a, 10, 1.0f)).PrependInterval(0.5f);
    Play(0.25f);
    EXPECT_FLOAT_EQ(_a, 0.0f);
    // Changed during the wait, before the tween has read its start: halfway from 4 to 10 is 7. A
    // start read at build time would give 5.
    _a = 4;
    Play(0.75f);  // 0.5 s into the tween
    EXPECT_NEAR(_a, 7.0f, 1e-3f);
}

TEST_F(SequenceTest, OneBigFrameLeavesEachValueWhereTheLastTweenInPlayOrderPutsIt) {
    Tweens::Sequence().Append(TweenOf(_a, 10, 1.0f)).Append(TweenOf(_a, 0, 1.0f)).Append(TweenOf(_a, 30, 1.0f));
    // Crosses two whole tweens and half of the third. The second must be brought to its end at 0
    // before the third reads its start, so that a is halfway from 0 to 30.
    Frame(2.5f);
    EXPECT_FLOAT_EQ(_a, 15.0f);
}

TEST_F(SequenceTest, CallbacksRunOnceEachInTimelineOrder) {
    std::vector<std::string> events;
    Tweens::Sequence()
        .AppendCallback([&] { events.push_back("start"); })
        .Append(TweenOf(_a, 10, 1.0f).OnComplete([&] { events.push_back("tween"); }))
        .AppendCallback([&] { events.push_back("after tween"); })
        .AppendInterval(1.0f)
        .InsertCallback(0.5f, [&] { events.push_back("half"); })
        .OnStart([&] { events.push_back("sequence start"); })
        .OnComplete([&] { events.push_back("done"); });
    // Ends right on the inserted callback's time of 0.5 s, which counts as reached.
    Frames(5, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"sequence start", "start", "half"}));
    // Runs well past the end at 2 s, so a callback fired twice would show up in the list. At 1 s
    // the tween's own completion comes before the callback appended after it.
    Frames(30, 0.1f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"sequence start", "start", "half", "tween", "after tween", "done"}));
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartValues) {
    int passes = 0;
    bool completed = false;
    Tweens::Sequence()
        .Append(TweenOf(_a, 10, 1.0f))
        .AppendCallback([&] { ++passes; })
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { completed = true; });
    // Half a second into the second pass. The value is 5 because the pass goes from the original 0
    // again; a start read afresh would be 10 and leave nothing to move.
    Play(1.5f);
    EXPECT_NEAR(_a, 5.0f, 1e-3f);
    EXPECT_EQ(passes, 1);
    // The last pass stays at its end value instead of jumping back to the start.
    Play(1.5f);
    EXPECT_NEAR(_a, 10.0f, 1e-3f);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(completed);
}

struct YoyoCase {
    float time;
    float a;
    bool completed;
};

class SequenceYoyo : public SequenceTest, public ::testing::WithParamInterface<YoyoCase> {};

TEST_P(SequenceYoyo, PlaysBackwardsOnOddLoopsAndEndsAtTheStart) {
    bool completed = false;
    Tweens::Sequence()
        .Append(TweenOf(_a, 10, 1.0f))
        .Append(TweenOf(_a, 20, 1.0f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { completed = true; });
    Play(GetParam().time);
    EXPECT_NEAR(_a, GetParam().a, 1e-3f);
    EXPECT_EQ(completed, GetParam().completed);
}

// One pass takes 2 s, forwards and then back. At 2.5 the second tween has been undone by half (20
// to 15), and at 3.5 the first by half (10 to 5).
INSTANTIATE_TEST_SUITE_P(Times, SequenceYoyo,
                         ::testing::Values(YoyoCase{1.5f, 15.0f, false}, YoyoCase{2.0f, 20.0f, false},
                                           YoyoCase{2.5f, 15.0f, false}, YoyoCase{3.5f, 5.0f, false},
                                           YoyoCase{4.0f, 0.0f, true}));

TEST_F(SequenceTest, IncrementalLoopsOffsetEveryChildByItsChange) {
    bool completed = false;
    Tweens::Sequence()
        .Append(TweenOf(_a, 10, 1.0f))   // +10
        .Append(TweenOf(_a, 15, 0.5f))   // +5
        .Insert(0, TweenOf(_b, -1, 1.5f))  // -1, alongside both
        .SetLoops(3, LoopType::Incremental)
        .OnComplete([&] { completed = true; });
    // One pass changes a by 10 + 5 and b by -1; later passes repeat these changes from where the
    // last one ended.
    Play(1.5f);
    EXPECT_NEAR(_a, 15.0f, 1e-3f);
    // The first child now runs from 15 to 25, although it was built with an end of 10.
    Play(0.5f);  // halfway through the first child of the second loop
    EXPECT_NEAR(_a, 20.0f, 1e-3f);
    // 4.5 s in total, three passes of 1.5 s: a is 3 x 15 and b is 3 x -1.
    Play(2.5f);
    EXPECT_TRUE(completed);
    EXPECT_NEAR(_a, 45.0f, 1e-3f);
    EXPECT_NEAR(_b, -3.0f, 1e-3f);
}

TEST_F(SequenceTest, IncrementalSpinnerStepsAtEachIntervalAndRestartsFromTheBeginning) {
    engine::Quat spin{};
    // With zero duration the turn happens at once, so each pass is a 0.1 s wait and then a 45
    // degree step.
    auto turn = Tweens::RotateBy([&] { return spin; }, [&](engine::Quat q) { spin = q; }, engine::Vec3{0, 0, 45}, 0);
    const SequenceHandle spinner =
        Tweens::Sequence().AppendInterval(0.1f).Append(turn).SetLoops(-1, LoopType::Incremental).SetRealTime().Pause();
    // Follows where the x axis has been turned to, which works for turns about z. Adding 360
    // before the remainder maps atan2's negative half to 0..360: -135 becomes 225.
    auto angle = [&] {
        const engine::Vec3 right = spin * engine::Vec3::Right();
        return std::fmod(std::atan2(right.y, right.x) * engine::kRadToDeg + 360.0f, 360.0f);
    };
    // The first argument is game time, the second real time.
    for (int i = 0; i < 10; ++i) _manager.Advance(0, 0.05f);
    EXPECT_NEAR(angle(), 0.0f, 1e-3f);  // built paused
    spinner.Restart();
    // 0.35 s holds three full waits, hence 3 x 45 = 135, and stops midway through the fourth, away
    // from any step.
    for (int i = 0; i < 7; ++i) _manager.Advance(0, 0.05f);  // game time stopped, real time runs
    EXPECT_NEAR(angle(), 135.0f, 1e-2f);
    spinner.Pause();
    for (int i = 0; i < 10; ++i) _manager.Advance(0, 0.05f);
    EXPECT_NEAR(angle(), 135.0f, 1e-2f);
    // Rewinds the rotation at once, before a frame runs, and also ends the pause.
    spinner.Restart();
    EXPECT_NEAR(angle(), 0.0f, 1e-3f);  // from its beginning...
    _manager.Advance(0, 0.05f);
    EXPECT_NEAR(angle(), 0.0f, 1e-3f);  // ...the wait included
    _manager.Advance(0, 0.05f);
    EXPECT_NEAR(angle(), 45.0f, 1e-2f);
}

struct SequenceKillCase {
    const char* name;
    bool complete;
    float a;
    float b;
    std::vector<std::string> events;
};

class SequenceKill : public SequenceTest, public ::testing::WithParamInterface<SequenceKillCase> {};

TEST_P(SequenceKill, KillStopsOrCompletesTheWholeTimeline) {
    std::vector<std::string> events;
    // The handle is kept to show that a child goes inactive together with its sequence.
    const TweenHandle first = TweenOf(_a, 10, 1.0f).OnComplete([&] { events.push_back("first"); });
    const SequenceHandle seq = Tweens::Sequence()
                                   .Append(first)
                                   .AppendCallback([&] { events.push_back("callback"); })
                                   .Append(TweenOf(_b, 4, 1.0f))
                                   .OnComplete([&] { events.push_back("sequence"); });
    Play(0.5f);
    seq.Kill(GetParam().complete);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(first.IsActive());
    // Goes past the natural end, so anything still alive would move a value or add an event.
    Play(3.0f);
    EXPECT_NEAR(_a, GetParam().a, 1e-3f);
    EXPECT_NEAR(_b, GetParam().b, 1e-3f);
    EXPECT_EQ(events, GetParam().events);
}

// The kill comes halfway through the first tween. Without completing, a stays at 5 and no callback
// runs; completing takes even the unstarted second tween to its end and runs the callbacks in
// timeline order.
INSTANTIATE_TEST_SUITE_P(
    Modes, SequenceKill,
    ::testing::Values(SequenceKillCase{"WithoutCompleting", false, 5.0f, 0.0f, {}},
                      SequenceKillCase{"Completing", true, 10.0f, 4.0f, {"first", "callback", "sequence"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, ChildrenAreDrivenByTheirSequenceOnly) {
    const TweenHandle child = TweenOf(_a, 10, 1.0f).SetRealTime().SetId(3);
    Tweens::Sequence().Append(child);
    // Pause and Kill on a child are both refused, with one log line each; it stays under its
    // sequence's control.
    child.Pause();
    child.Kill();
    EXPECT_TRUE(child.IsActive());
    EXPECT_EQ(_logs->Lines().size(), 2u);
    _manager.Advance(0, 0.5f);  // the sequence runs on game time; the child's own clock is ignored
    EXPECT_FLOAT_EQ(_a, 0.0f);
    _manager.Advance(0.5f, 0);
    EXPECT_NEAR(_a, 5.0f, 1e-3f);
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_EQ(Tweens::Kill(3), 0);  // ids reach top-level tweens and sequences only
}

TEST_F(SequenceTest, BuildingMistakesAreRefusedWithALogLine) {
    const TweenHandle started = TweenOf(_b, 1, 1.0f);
    const SequenceHandle seq = Tweens::Sequence().Append(TweenOf(_a, 10, 1.0f));
    // Starts both the sequence and the lone tween, which is what makes the edits below too late.
    Frame(0.1f);
    seq.AppendInterval(5.0f);
    EXPECT_TRUE(_logs->Contains("after the sequence started is ignored"));
    const SequenceHandle other = Tweens::Sequence();
    const SequenceHandle fresh = Tweens::Sequence();
    fresh.Append(started);
    fresh.Append(other);
    EXPECT_EQ(_logs->Lines().size(), 3u);
    EXPECT_TRUE(_logs->Contains("a sequence cannot be added to another sequence"));
    bool seqDone = false;
    // Callbacks can still be set after the start; only changes to the timeline are refused.
    seq.OnComplete([&] { seqDone = true; });
    // 1.1 s in total passes the 1 s end, whereas an accepted interval would have moved it to 6 s.
    Play(1.0f);
    EXPECT_TRUE(seqDone);  // the refused interval did not lengthen it
    EXPECT_NEAR(_a, 10.0f, 1e-3f);
    EXPECT_NEAR(_b, 1.0f, 1e-3f);  // the refused tween played on by itself
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsItThere) {
    // Declared before it is built because the callback captures it by reference and uses it only
    // when it runs.
    SequenceHandle seq;
    bool completed = false;
    seq = Tweens::Sequence()
              .Append(TweenOf(_a, 10, 0.5f))
              .AppendCallback([&] { seq.Kill(); })
              .Append(TweenOf(_b, 10, 0.5f))
              .OnComplete([&] { completed = true; });
    // The kill happens in the middle of this frame's walk over the timeline, which has to stop
    // there and leave the second tween unplayed.
    Frame(2.0f);  // one frame over the whole timeline
    EXPECT_FLOAT_EQ(_a, 10.0f);
    EXPECT_FLOAT_EQ(_b, 0.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(seq.IsActive());
}

// Lets a test take an object out of the table while its memory is still valid, as if it had been
// destroyed. The destructor unregisters again, so Unregister is called twice for a target already
// gone.
class Target : public engine::Object {
public:
    Target() { engine::ObjectTable::Register(*this); }
    ~Target() override { Gone(); }
    void Gone() { engine::ObjectTable::Unregister(*this); }
};

TEST_F(SequenceTest, ChildWhoseTargetIsGoneIsSkippedAndTheRestPlaysOn) {
    Target target;
    bool completed = false;
    Tweens::Sequence()
        .Append(TweenOf(_a, 10, 1.0f).SetTarget(&target))
        .Join(TweenOf(_b, 10, 1.0f))
        .OnComplete([&] { completed = true; });
    // Halfway, so a is at 5 when its target goes and must stay there, while b goes on to 10 and
    // the sequence still completes.
    Play(0.5f);
    target.Gone();
    Play(1.0f);
    EXPECT_NEAR(_a, 5.0f, 1e-3f);
    EXPECT_NEAR(_b, 10.0f, 1e-3f);
    EXPECT_TRUE(completed);
}

TEST_F(SequenceTest, SequenceWhoseTargetIsGoneDiesSilently) {
    Target target;
    bool completed = false;
    // Here the target belongs to the whole sequence, not to one child, so losing it ends
    // everything without the completion callback.
    const SequenceHandle seq =
        Tweens::Sequence().Append(TweenOf(_a, 10, 1.0f)).SetTarget(&target).OnComplete([&] { completed = true; });
    Play(0.5f);
    target.Gone();
    Play(1.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(_a, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace tween_test
