/*
 * Checks tween behaviour over time by creating tweens, advancing the manager by chosen amounts and
 * comparing the driven value, the callback counts and the handle state. Most tests animate the
 * fixture's float, which begins at 0, with a linear ease, so expected values follow directly from
 * elapsed time. Clocks, kill modes and loop types are tables of cases run by parameterised tests.
 * Later groups kill tweens from inside callbacks, animate vectors, colours and rotations, and
 * remove the object a tween is bound to. Creation order matters throughout, since the manager
 * updates tweens in that order.
 */
#include "tests/engine/tween/TweenFixture.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tween_test {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
namespace Tweens = engine::Tweens;

using TweenTest = TweenFixture;

TEST_F(TweenTest, LinearFloatReachesItsEndAndCompletesOnce) {
    int completions = 0;
    Linear(10, 1.0f).OnComplete([&] { ++completions; });
    Frame(0.25f);
    EXPECT_FLOAT_EQ(_value, 2.5f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(_value, 7.5f);
    Frame(0.5f);  // past the end: clamped
    EXPECT_FLOAT_EQ(_value, 10.0f);
    // The extra frames would expose a second completion; the finished tween must also have left
    // the manager.
    Frames(3, 0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(_manager.ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsTheFacilitysDefault) {
    Tweens::To(Get(), Set(), 1.0f, 1.0f);
    Frame(0.5f);
    // The range is 0 to 1, so the value is the eased progress itself.
    EXPECT_FLOAT_EQ(_value, engine::ApplyEase(engine::kDefaultEase, 0.5f));
}

TEST_F(TweenTest, CustomCurveShapesTheProgress) {
    // The unary plus turns the captureless lambda into a plain function pointer. Halfway, the
    // curve gives 0.5 cubed, which is 0.125.
    Tweens::To(Get(), Set(), 1.0f, 1.0f).SetEase(+[](float t) { return t * t * t; });
    Frame(0.5f);
    EXPECT_FLOAT_EQ(_value, 0.125f);
}

// Game time stops at time scale 0 (the pause screen); real time goes on.
struct ClockCase {
    const char* name;
    bool realTime;
    // Value after half a second of real time: 5 if the tween follows the real clock, 0 if it
    // follows the stopped game clock.
    float expected;
};

class TweenClock : public TweenFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClock, GameTimeStopsAtTimeScaleZeroRealTimeGoesOn) {
    int completions = 0;
    Linear(10, 1.0f).SetRealTime(GetParam().realTime).OnComplete([&] { ++completions; });
    // The first argument is game time and the second real time, so game time stands still here.
    for (int i = 0; i < 30; ++i) _manager.Advance(0.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(_value, GetParam().expected);
    // Real time now totals 1.5 seconds, past the 1 second duration, so the real-time tween has
    // completed and the other has not moved.
    for (int i = 0; i < 60; ++i) _manager.Advance(0.0f, 1.0f / 60.0f);
    EXPECT_EQ(completions, GetParam().realTime ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenClock,
                         ::testing::Values(ClockCase{"GameTime", false, 0.0f}, ClockCase{"RealTime", true, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    int starts = 0;
    Linear(10, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Frame(0.25f);
    EXPECT_FLOAT_EQ(_value, 0.0f);
    EXPECT_EQ(starts, 0);
    _value = 6;  // moved by someone else during the delay
    // This frame uses up the delay exactly. The tween starts with no time left over, so it reads 6
    // and the value stays there.
    Frame(0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(_value, 6.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(_value, 8.0f);  // halfway from 6, not from 0
    Frame(1.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, LeftoverOfTheDelayFrameCountsTowardsTheTween) {
    Linear(10, 1.0f).SetDelay(0.1f);
    // 0.35 minus the 0.1 delay leaves 0.25 seconds of play, a quarter of the way to 10.
    Frame(0.35f);
    EXPECT_FLOAT_EQ(_value, 2.5f);
}

TEST_F(TweenTest, TweenChainedFromACompletionStartsWhereTheFirstEnded) {
    // The second tween is created after the first has written its end value, so it reads 10 as its
    // start.
    Linear(10, 0.5f).OnComplete([this] { Linear(0, 1.0f); });
    Frame(0.5f);
    EXPECT_FLOAT_EQ(_value, 10.0f);
    // The chained tween did not move in the frame that created it; a quarter of its second takes
    // it from 10 to 7.5.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(_value, 7.5f);
}

TEST_F(TweenTest, TweenCreatedDuringAdvancePlaysFromTheNextAdvance) {
    int updates = 0;
    float other = 0;
    Linear(1, 1.0f).OnUpdate([&] {
        // The counter limits this to one new tween, although the callback runs on each update.
        if (++updates == 1) {
            Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
        }
    });
    Frame(0.1f);
    EXPECT_FLOAT_EQ(other, 0.0f);
    // The new tween sat out the frame it was created in, so it has played 0.1 seconds here and
    // reached 1, not 2.
    Frame(0.1f);
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(TweenTest, CreationOrderIsUpdateOrder) {
    Linear(10, 1.0f);
    Linear(-10, 1.0f);  // created later: it starts from what the first wrote, and writes last
    // The first tween writes 5, then the second reads 5 as its start and goes halfway to -10: 5 -
    // 7.5 = -2.5.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(_value, -2.5f);
}

// The expected value and completion count are checked right after the kill and again after more
// frames.
struct KillCase {
    const char* name;
    bool complete;
    float expectedValue;
    int expectedCompletions;
};

class TweenKill : public TweenFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKill, KillLeavesTheValueOrCompletes) {
    int completions = 0;
    const TweenHandle t = Linear(10, 1.0f).OnComplete([&] { ++completions; });
    // 0.3 seconds bring the value to 3. A plain kill keeps it there; a completing kill jumps to
    // 10.
    Frame(0.3f);
    t.Kill(GetParam().complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(_value, GetParam().expectedValue);
    EXPECT_EQ(completions, GetParam().expectedCompletions);
    // 2.5 more seconds would carry a surviving tween past its end, so unchanged results show it is
    // really gone.
    Frames(5, 0.5f);
    EXPECT_FLOAT_EQ(_value, GetParam().expectedValue);
    EXPECT_EQ(completions, GetParam().expectedCompletions);
}

INSTANTIATE_TEST_SUITE_P(Modes, TweenKill,
                         ::testing::Values(KillCase{"WithoutCompleting", false, 3.0f, 0},
                                           KillCase{"Completing", true, 10.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompletingATweenStillInItsDelayStartsItAndJumpsToTheEnd) {
    std::vector<std::string> events;
    // By adds to the value read at the start. Completing during the delay must still perform that
    // read, giving 4 + 3 = 7, and run the start callback before the completion.
    _value = 4;
    const TweenHandle t = Tweens::By(Get(), Set(), 3.0f, 1.0f)
                              .SetDelay(5.0f)
                              .OnStart([&] { events.push_back("start"); })
                              .OnComplete([&] { events.push_back("complete"); });
    Frame(1.0f);
    t.Kill(true);
    EXPECT_FLOAT_EQ(_value, 7.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsTheLoopItIsIn) {
    const TweenHandle t = Linear(10, 1.0f).SetLoops(-1, LoopType::Incremental);
    // Two and a half loops of 10 each give 25. An endless tween has no final loop, so completing
    // it finishes the third one, at 30.
    Frame(2.5f);
    EXPECT_FLOAT_EQ(_value, 25.0f);
    t.Kill(true);
    EXPECT_FLOAT_EQ(_value, 30.0f);
}

struct LoopCase {
    const char* name;
    // -1 repeats without end, so completed stays false for such cases.
    int loops;
    LoopType type;
    float time;
    float expected;
    bool completed;
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtTime) {
    const LoopCase& c = GetParam();
    bool completed = false;
    Linear(10, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { completed = true; });
    // Small frames, so loop boundaries are crossed the way a game crosses them.
    const int frames = static_cast<int>(c.time * 20.0f + 0.5f);
    // The frame count is the time divided by 0.05, rounded to nearest: 1.25 seconds gives 25.5,
    // cut to 25 frames.
    Frames(frames, 0.05f);
    // The tolerance absorbs rounding from adding many small steps; the longest case takes 2010 of
    // them.
    EXPECT_NEAR(_value, c.expected, 1e-3f);
    EXPECT_EQ(completed, c.completed);
}

// Yoyo runs alternate loops backwards: at 1.25 seconds it is a quarter of the way back, at 7.5,
// and it ends at the start after an even number of loops and at the end after an odd one.
// Incremental adds 10 per finished loop, so 100.5 seconds give 1000 + 5. Several times run past
// the last loop to show that the value holds there.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(LoopCase{"RestartSecondLoop", 2, LoopType::Restart, 1.5f, 5.0f, false},
                      LoopCase{"RestartEndsAtEnd", 2, LoopType::Restart, 2.0f, 10.0f, true},
                      LoopCase{"YoyoComingBack", 2, LoopType::Yoyo, 1.25f, 7.5f, false},
                      LoopCase{"YoyoTwoEndsAtStart", 2, LoopType::Yoyo, 2.5f, 0.0f, true},
                      LoopCase{"YoyoThreeEndsAtEnd", 3, LoopType::Yoyo, 3.5f, 10.0f, true},
                      LoopCase{"IncrementalSecondLoop", 3, LoopType::Incremental, 1.5f, 15.0f, false},
                      LoopCase{"IncrementalEndsThreeTimesFurther", 3, LoopType::Incremental, 4.0f, 30.0f, true},
                      LoopCase{"EndlessYoyoNeverCompletes", -1, LoopType::Yoyo, 10.5f, 5.0f, false},
                      LoopCase{"EndlessIncremental", -1, LoopType::Incremental, 100.5f, 1005.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, OneBigFrameCrossesSeveralLoops) {
    Linear(10, 1.0f).SetLoops(5, LoopType::Incremental);
    // A single step must carry its remainder through three loop boundaries: 3 x 10 + 5 = 35.
    Frame(3.5f);
    EXPECT_FLOAT_EQ(_value, 35.0f);
}

TEST_F(TweenTest, ZeroDurationTweenSetsItsEndOnTheFirstFrame) {
    int completions = 0;
    Linear(4, 0.0f).OnComplete([&] { ++completions; });
    // Even a frame of no time finishes a tween of no duration.
    Frame(0.0f);
    EXPECT_FLOAT_EQ(_value, 4.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, IdsKillOnlyTheirOwnTweens) {
    float a = 0, b = 0, c = 0, d = 0;
    // The inner lambdas capture v by reference, which binds them to the caller's variable and not
    // to the parameter, so they stay valid after this helper returns.
    auto tween = [](float& v, engine::TweenId id) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f).SetEase(Ease::Linear).SetId(id);
    };
    tween(a, 7);
    tween(b, "PanelActivate");
    tween(c, 7);
    tween(d, "7");  // a text id never equals the number
    Frame(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(7));
    // Kill returns how many tweens it ended: a and c share the number 7.
    EXPECT_EQ(Tweens::Kill(7), 2);
    EXPECT_FALSE(Tweens::IsTweening(7));
    EXPECT_TRUE(Tweens::IsTweening("PanelActivate"));
    EXPECT_TRUE(Tweens::IsTweening(std::string("7")));
    EXPECT_EQ(Tweens::Kill(8), 0);
    Frame(0.25f);
    // The killed pair stays at its halfway value while b and d play on to 0.75 seconds.
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(b, 7.5f);
    EXPECT_FLOAT_EQ(c, 5.0f);
    EXPECT_FLOAT_EQ(d, 7.5f);  // the "7" tween runs on
    // The id is assembled at run time and still matches the literal, so text ids compare by
    // content. Passing true moves b to its end.
    EXPECT_EQ(Tweens::Kill(std::string("Panel") + "Activate", true), 1);
    EXPECT_FLOAT_EQ(b, 10.0f);
}

TEST_F(TweenTest, KillAllStopsEverythingWithoutCompletions) {
    int completions = 0;
    for (int i = 0; i < 5; ++i) Linear(10, 1.0f).OnComplete([&] { ++completions; });
    // A sequence with a nested tween is included, so the active count must drop to 0 for it as
    // well.
    Tweens::Sequence().Append(Linear(3, 1.0f)).OnComplete([&] { ++completions; });
    Frame(0.5f);
    Tweens::KillAll();
    EXPECT_EQ(_manager.ActiveCount(), 0);
    Frames(4, 0.5f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillAllCompletingRunsEveryCompletionInOrder) {
    std::vector<int> order;
    // No frame has run and two of the tweens are still delayed, so each completion is forced by
    // KillAll. i is captured by value because the loop variable is gone by then.
    for (int i = 0; i < 3; ++i) Linear(10, 1.0f).SetDelay(static_cast<float>(i)).OnComplete([&order, i] { order.push_back(i); });
    Tweens::KillAll(true);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    const TweenHandle t = Linear(10, 1.0f);
    Frame(0.2f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // A full second passes while paused. None of it may count, so resuming for 0.3 seconds gives
    // 0.2 + 0.3 = 0.5, a value of 5.
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(_value, 2.0f);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Frame(0.3f);
    EXPECT_FLOAT_EQ(_value, 5.0f);
}

TEST_F(TweenTest, RestartGoesBackToTheStartValueAndWaitsTheDelayAgain) {
    int starts = 0;
    const TweenHandle t = Linear(10, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Frame(1.0f);
    EXPECT_FLOAT_EQ(_value, 5.0f);
    // Restart writes the start value back at once, without waiting for a frame.
    t.Restart();
    EXPECT_FLOAT_EQ(_value, 0.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(_value, 0.0f);
    // 0.75 seconds since the restart, less the 0.5 delay, leave a quarter of the tween: 2.5.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(_value, 2.5f);
    EXPECT_EQ(starts, 1);  // the start value is read once, at the first start
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysForARestart) {
    int completions = 0;
    const TweenHandle t = Linear(10, 1.0f).SetAutoKill(false).OnComplete([&] { ++completions; });
    Frame(2.0f);
    EXPECT_EQ(completions, 1);
    // Completed but kept: the handle remains active though not playing, until Kill is called on
    // it.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(_value, 5.0f);
    Frame(0.5f);
    EXPECT_EQ(completions, 2);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, StaleHandleNeverTouchesTheTweenThatReusedItsSlot) {
    const TweenHandle first = Linear(10, 0.1f);
    Frame(0.2f);
    EXPECT_FALSE(first.IsActive());
    const TweenHandle second = Linear(0, 1.0f);
    EXPECT_EQ(second.Slot(), first.Slot());  // the pool reuses the slot...
    first.Kill();
    first.Pause();
    // If this reached the second tween, the 9 second delay would keep it from being halfway from
    // 10 to 0 below.
    first.SetDelay(9);
    EXPECT_TRUE(second.IsPlaying());  // ...but the old handle no longer reaches it
    Frame(0.5f);
    EXPECT_FLOAT_EQ(_value, 5.0f);
}

TEST_F(TweenTest, HandlesWithoutAManagerDoNothing) {
    const TweenHandle t = Linear(10, 1.0f);
    // Handles find their tween through the current manager. With none set they report inactive and
    // Kill does nothing, yet the tween itself survives and is reachable once the manager is back.
    engine::TweenManager::SetCurrent(nullptr);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    EXPECT_FALSE(Tweens::Sequence().IsActive());
    EXPECT_TRUE(_logs->Contains("no tween manager"));
    engine::TweenManager::SetCurrent(&_manager);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(_value, 0.0f);
}

// --- killing from callbacks

TEST_F(TweenTest, TweenKillingItselfInItsUpdateStopsAtOnce) {
    int updates = 0;
    // The handle is declared first so that the callback can capture it; it is assigned before a
    // frame runs the callback.
    TweenHandle self;
    self = Linear(10, 1.0f).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    Frames(5, 0.1f);
    EXPECT_EQ(updates, 2);
    // The value is written before the update callback runs, so the second frame's 2 stands.
    EXPECT_FLOAT_EQ(_value, 2.0f);
}

TEST_F(TweenTest, TweenCompletingItselfInItsUpdateCompletesOnce) {
    int completions = 0;
    TweenHandle self;
    // The kill happens inside the tween's own update, and the frames after it must not complete it
    // again.
    self = Linear(10, 1.0f).OnUpdate([&] { self.Kill(true); }).OnComplete([&] { ++completions; });
    Frames(3, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(_value, 10.0f);
}

TEST_F(TweenTest, KillingALaterTweenFromACallbackStopsItThisFrame) {
    float other = 0;
    TweenHandle later;
    // This tween was created first, so its callback runs before the later one has had its turn,
    // and the later one writes nothing.
    Linear(1, 1.0f).OnUpdate([&] { later.Kill(); });
    later = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(other, 0.0f);
    EXPECT_FALSE(later.IsActive());
}

TEST_F(TweenTest, KillAllFromACompletionKeepsTweensMadeAfterIt) {
    float other = 0;
    // The completion ends the second tween before its turn in this frame, then creates a third.
    // The third must outlive the KillAll that came before it, which leaves one active.
    Linear(1, 0.1f).OnComplete([&] {
        Tweens::KillAll();
        Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    });
    Linear(5, 1.0f);
    Frame(0.1f);
    EXPECT_EQ(_manager.ActiveCount(), 1);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(other, 5.0f);
    EXPECT_FLOAT_EQ(_value, 1.0f);  // the second tween died before it wrote again
}

// --- value kinds

TEST_F(TweenTest, VectorAndColourTweensInterpolateEveryComponent) {
    engine::Vec2 v2{0, 0};
    engine::Vec3 v3{1, 2, 3};
    engine::Color c = engine::Color::Black();
    Tweens::To([&] { return v2; }, [&](engine::Vec2 v) { v2 = v; }, engine::Vec2{4, -4}, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](engine::Vec3 v) { v3 = v; }, engine::Vec3{3, 2, 1}, 1.0f).SetEase(Ease::Linear);
    // Alpha is interpolated like the other components: it falls from 1 to 0 and is 0.5 halfway.
    Tweens::To([&] { return c; }, [&](engine::Color v) { c = v; }, engine::Color(1, 0.5f, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_EQ(v2, (engine::Vec2{2, -2}));
    EXPECT_EQ(v3, (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(c, (engine::Color{0.5f, 0.25f, 0, 0.5f}));
}

TEST_F(TweenTest, ByTweenAddsToTheValueReadAtStart) {
    engine::Vec3 p{1, 1, 1};
    Tweens::By([&] { return p; }, [&](engine::Vec3 v) { p = v; }, engine::Vec3{0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_EQ(p, (engine::Vec3{1, 1, 6}));
}

TEST_F(TweenTest, FromToIgnoresTheCurrentValue) {
    _value = 42;
    // From 1 to 0 over 5 seconds: after one second a fifth is done, leaving 0.8. No getter is
    // passed, so 42 cannot influence the result.
    Tweens::FromTo(1.0f, 0, 5.0f, Set()).SetEase(Ease::Linear);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(_value, 0.8f);
}

// Returns the sine of the yaw, not the angle: 90 degrees gives 1. Yaws of 45 and 135 degrees give
// the same result.
float YawOf(engine::Quat q) { return (q * engine::Vec3::Forward()).x; }

TEST_F(TweenTest, RotationTakesTheShorterArc) {
    engine::Quat q = engine::Quat::Euler(0, 0, 0);
    Tweens::To([&] { return q; }, [&](engine::Quat v) { q = v; }, engine::Quat::Euler(0, 90, 0), 1.0f)
        .SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_NEAR(YawOf(q), std::sin(45 * engine::kDegToRad), 1e-4f);
}

TEST_F(TweenTest, RotateByTurnsMoreThanHalfATurn) {
    engine::Quat q{};
    // A full turn ends in the orientation it began with, so the points in between are what prove
    // that it turned.
    Tweens::RotateBy([&] { return q; }, [&](engine::Quat v) { q = v; }, engine::Vec3{0, 360, 0}, 1.0f)
        .SetEase(Ease::Linear);
    Frame(0.25f);
    EXPECT_NEAR(YawOf(q), 1.0f, 1e-4f);  // facing +x after a quarter of the turn
    Frame(0.25f);
    EXPECT_NEAR((q * engine::Vec3::Forward()).z, -1.0f, 1e-4f);  // facing back halfway
    Frame(0.5f);
    EXPECT_NEAR((q * engine::Vec3::Forward()).z, 1.0f, 1e-4f);
}

TEST_F(TweenTest, IncrementalRotateByKeepsTurning) {
    engine::Quat q{};
    Tweens::RotateBy([&] { return q; }, [&](engine::Quat v) { q = v; }, engine::Vec3{0, 0, 45}, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Frames(30, 0.1f);  // 30 steps of 45 degrees: 3.75 turns
    const engine::Vec3 right = q * engine::Vec3::Right();
    // 1350 degrees is three full turns plus 270, which leaves the right vector pointing along -y.
    EXPECT_NEAR(right.x, std::cos(270 * engine::kDegToRad), 1e-3f);
    EXPECT_NEAR(right.y, std::sin(270 * engine::kDegToRad), 1e-3f);
}

// --- targets

// An object registered in the object table, standing in for a scene object.
class Target : public engine::Object {
public:
    Target() { engine::ObjectTable::Register(*this); }
    // The tests call Gone() themselves, so the destructor unregisters a second time; Unregister
    // has to accept an object that has already been removed.
    ~Target() override { Gone(); }
    void Gone() { engine::ObjectTable::Unregister(*this); }
};

TEST_F(TweenTest, DestroyedTargetKillsItsTweenSilently) {
    Target target;
    int completions = 0;
    int updates = 0;
    const TweenHandle t =
        Linear(10, 1.0f).SetTarget(&target).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Frame(0.5f);
    // The object still exists in memory; just its table entry is gone. The next frame notices and
    // drops the tween before it writes or calls back, so the value stays at 5 with one update.
    target.Gone();
    Frame(0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(_value, 5.0f);
    EXPECT_EQ(updates, 1);
    t.Kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CompletingATweenWhoseTargetIsGoneWritesNothing) {
    Target target;
    int completions = 0;
    const TweenHandle t = Linear(10, 1.0f).SetTarget(&target).OnComplete([&] { ++completions; });
    Frame(0.5f);
    target.Gone();
    // No frame runs between the removal and this call, so Kill has to check the target itself
    // before jumping to the end.
    t.Kill(true);
    EXPECT_FLOAT_EQ(_value, 5.0f);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace tween_test
