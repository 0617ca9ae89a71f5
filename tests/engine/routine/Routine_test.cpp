/*
 * Drives coroutine routines through the engine's frames and checks when each kind of wait lets
 * them resume and what ends them early. A test starts routines on a component, steps frames, then
 * reads the log or counter that the routine bodies write through references. Those variables are
 * locals of the test, so they have to outlive the stepping.
 */
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public testing_support::EngineFixture {
protected:
    Host& MakeHost() { return SceneObject::Create("host").AddComponent<Host>(); }
};

// The wait comes in as a function and is called only after the begin entry, so the awaiter is made
// when the routine gets there. The tag is taken by value because it is read again after the
// suspension.
Routine Mark(std::vector<std::string>& log, detail::WaitAwaiter (*wait)(), std::string tag) {
    log.push_back(tag + ":begin");
    co_await wait();
    log.push_back(tag + ":end");
}

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    std::vector<std::string> log;
    auto& host = MakeHost();
    RoutineHandle h = host.StartRoutine(Mark(log, &NextFrame, "a"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:begin"}));
    EXPECT_TRUE(h.IsRunning());
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:begin", "a:end"}));
    EXPECT_FALSE(h.IsRunning());
}

// Has no end of its own: it runs until it is stopped. The wait comes before the increment, so the
// first tick falls one full interval after the start.
Routine Count(int& ticks, float seconds, bool real) {
    for (;;) {
        if (real) {
            co_await WaitForRealSeconds(seconds);
        } else {
            co_await WaitForSeconds(seconds);
        }
        ++ticks;
    }
}

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroAndRealTimeWaitsGoOn) {
    int game = 0;
    int real = 0;
    auto& host = MakeHost();
    host.StartRoutine(Count(game, 0.5f, false));
    host.StartRoutine(Count(real, 0.5f, true));
    StepSeconds(1.0);
    EXPECT_EQ(game, 2);
    EXPECT_EQ(real, 2);
    Time::SetTimeScale(0);
    // 60 frames are one real second, which adds two half-second ticks to the real-time count (2 to
    // 4).
    StepFrames(60);
    EXPECT_EQ(game, 2) << "game time stands still";
    EXPECT_EQ(real, 4);
}

TEST_F(RoutineTest, StopsWithItsOwnersDisableAndDestroy) {
    int ticks = 0;
    auto& host = MakeHost();
    RoutineHandle h = host.StartRoutine(Count(ticks, 0.1f, false));
    // Ticks fall at 0.1 and 0.2 s; 0.25 s sits between the second and third, so a frame of
    // rounding cannot change the count.
    StepSeconds(0.25);
    EXPECT_EQ(ticks, 2);
    host.SetEnabled(false);
    EXPECT_FALSE(h.IsRunning());
    host.SetEnabled(true);
    StepSeconds(1.0);
    EXPECT_EQ(ticks, 2) << "re-enabling does not bring a stopped routine back";

    auto& other = MakeHost();
    RoutineHandle h2 = other.StartRoutine(Count(ticks, 0.1f, false));
    DestroyImmediate(&other.Owner());
    EXPECT_FALSE(h2.IsRunning());
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child:begin");
    co_await WaitForSeconds(0.1f);
    log.push_back("child:end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent:begin");
    co_await Child(log);
    log.push_back("parent:end");
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItAndStoppingTheParentStopsTheChild) {
    std::vector<std::string> log;
    auto& host = MakeHost();
    host.StartRoutine(Parent(log));
    StepSeconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:begin", "child:begin", "child:end", "parent:end"}));

    log.clear();
    RoutineHandle parent = host.StartRoutine(Parent(log));
    // Both begin entries are already logged, since starting runs parent and child up to the
    // child's wait. A child left running would add its end entry after 0.1 s.
    host.StopRoutine(parent);
    StepSeconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:begin", "child:begin"}));
    EXPECT_EQ(Eng().Routines().RunningCount(), 0);
}

Routine UntilFlag(bool& flag, int& done) {
    co_await WaitUntil([&flag] { return flag; });
    ++done;
}

Routine PhysicsCounter(int& steps) {
    for (;;) {
        co_await NextPhysicsStep();
        ++steps;
    }
}

TEST_F(RoutineTest, PredicateAndPhysicsStepWaits) {
    bool flag = false;
    int done = 0;
    int steps = 0;
    auto& host = MakeHost();
    host.StartRoutine(UntilFlag(flag, done));
    host.StartRoutine(PhysicsCounter(steps));
    StepFrames(3);
    EXPECT_EQ(done, 0);
    flag = true;
    StepFrames(1);
    EXPECT_EQ(done, 1);
    StepSeconds(1.0);
    // The engine's own count is the reference, so no step rate is assumed. It matches because the
    // routine was started before any frame ran.
    EXPECT_EQ(static_cast<uint64_t>(steps), Eng().PhysicsStepCount());
}

TEST_F(RoutineTest, InactiveObjectsCannotStartRoutines) {
    int ticks = 0;
    auto& host = MakeHost();
    host.Owner().SetActive(false);
    EXPECT_FALSE(host.StartRoutine(Count(ticks, 0.1f, false)).IsRunning());
    EXPECT_TRUE(Logs().Contains("Routine not started"));
}

}  // namespace
