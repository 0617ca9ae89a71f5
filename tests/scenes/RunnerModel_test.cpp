// The characters' animation graphs as the game drives them: every request the runner's
// presentation makes lands in a state of the runner's graph, short moves hand back to the run
// cycle, a flight's lane switches lean the scooter, the chaser's graph answers each of the
// chaser's requests, and the run cycle keeps pace with the run.

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/anim/AnimationName.h"
#include "game/progression/EPowerUpType.h"
#include "game/run/CharacterVisualController.h"
#include "game/run/MainCharacterController.h"
#include "game/run/TamrikController.h"
#include "scenes/ChaserTemplate.h"
#include "scenes/RunAnimationSpeed.h"
#include "scenes/RunnerModel.h"
#include "tests/scenes/LookFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace scenes_look_tests {
namespace {

using engine::AnimationController;
using game::CharacterVisualController;
using game::EPowerUpType;

// One frame at 60 a second. The graph tests advance the controllers by hand with it, so 60 updates
// make one second.
constexpr float kStep = 1.0f / 60.0f;

// The scene supplies the real presentation and its controllers. Most tests put a controller into a
// known state, make one request through the presentation and step that controller by hand, so that
// nothing else in the scene moves it between request and check.
class CharacterAnimationTest : public LookFixture {
protected:
    void SetUp() override {
        LookFixture::SetUp();
        LoadGame();
        _visuals = Find<CharacterVisualController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers unchecked.
        ASSERT_NE(_visuals, nullptr);
        _runner = _visuals->_animator.Get();
        _scooter = _visuals->_scooterAnimator.Get();
        ASSERT_NE(_runner, nullptr);
        ASSERT_NE(_scooter, nullptr);
    }

    // The runner's controller started over in `state`, with the boolean that holds a jump or a
    // slide set.
    AnimationController& RunnerIn(std::string_view state) {
        // Setting the graph again keeps a state or a waiting trigger of the previous case from
        // deciding this one.
        _runner->SetGraph(scenes::RunnerGraph());
        // Jump and Slide last only as long as their boolean is set. Both are written each time, so
        // that a value from an earlier case is cleared as well.
        _runner->SetBool("IsJump", state == "Jump");
        _runner->SetBool("IsSlide", state == "Slide");
        _runner->Play(state);
        // One step settles the controller in the state before a request is made.
        _runner->Update(kStep);
        return *_runner;
    }

    // Borrowed from the loaded scene, which owns them; loading another scene would leave them
    // dangling.
    CharacterVisualController* _visuals = nullptr;
    AnimationController* _runner = nullptr;
    AnimationController* _scooter = nullptr;
};

struct PresentationCase {
    const char* what;
    const char* from;
    std::function<void(CharacterVisualController&)> request;
    const char* expected;
};

TEST_F(CharacterAnimationTest, EveryRequestOfThePresentationHasAState) {
    // The numbers give the side. For a stumble, 0 is frontal and 1 is a side hit; for a death, 0
    // leads to Hit, 1 to HitRight, -1 to HitLeft and 3 to HitMoving. Several cases start outside
    // Run, because the same request must also work from a landing, a jump or a fall.
    const std::vector<PresentationCase> cases = {
        {"the run's start", "MenuIdle", [](CharacterVisualController& v) { v.ShowIdle(); }, "Idle"},
        {"running", "Idle", [](CharacterVisualController& v) { v.ShowRun(); }, "Run"},
        {"a jump", "Run", [](CharacterVisualController& v) { v.ShowJump(); }, "Jump"},
        {"its landing", "Jump", [](CharacterVisualController& v) { v.ShowLand(); }, "Land"},
        {"a slide", "Run", [](CharacterVisualController& v) { v.ShowSlide(true); }, "Slide"},
        {"a slide's end", "Slide", [](CharacterVisualController& v) { v.ShowSlide(false); }, "Run"},
        {"a side stumble", "Run", [](CharacterVisualController& v) { v.ShowStumble(true, 1); }, "Stumble"},
        {"a frontal stumble", "Run", [](CharacterVisualController& v) { v.ShowStumble(true, 0); }, "StumbleFront"},
        {"a switch left", "Run", [](CharacterVisualController& v) { v.ShowLaneSwitch(-1); }, "MoveLeft"},
        {"a switch right", "Run", [](CharacterVisualController& v) { v.ShowLaneSwitch(1); }, "MoveRight"},
        {"a switch while landing", "Land", [](CharacterVisualController& v) { v.ShowLaneSwitch(1); }, "MoveRight"},
        {"a head-on death", "Run", [](CharacterVisualController& v) { v.ShowDeath(0); }, "Hit"},
        {"a death on the right", "Run", [](CharacterVisualController& v) { v.ShowDeath(1); }, "HitRight"},
        {"a death on the left", "Run", [](CharacterVisualController& v) { v.ShowDeath(-1); }, "HitLeft"},
        {"a moving obstacle's hit", "Run", [](CharacterVisualController& v) { v.ShowDeath(3); }, "HitMoving"},
        {"a death in the air", "Jump", [](CharacterVisualController& v) { v.ShowDeath(0); }, "Hit"},
        {"a revive", "Hit", [](CharacterVisualController& v) { v.Revive(); }, "Revive"},
        {"the fall after the scooter", "Run", [](CharacterVisualController& v) { v.ActivatePowerUp(false, EPowerUpType::Scooter); }, "FreeFall"},
        {"the landing after it", "FreeFall", [](CharacterVisualController& v) { v.ShowFreeFallLand(); }, "Land"},
    };
    for (const PresentationCase& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationController& a = RunnerIn(c.from);
        // Without this a case could pass from the wrong starting state, or fail for a reason that
        // has nothing to do with the request.
        ASSERT_EQ(a.CurrentStateName(), c.from);
        c.request(*_visuals);
        // A single step has to be enough: the graph must answer a request at once and not wait for
        // the current clip to end.
        a.Update(kStep);
        EXPECT_EQ(a.CurrentStateName(), c.expected);
    }
}

TEST_F(CharacterAnimationTest, TheRunnersGraphDeclaresEveryParameterThePresentationSets) {
    const auto graph = scenes::RunnerGraph();
    using Type = engine::AnimParameterType;
    for (const char* trigger : {"Idle", "Run", "Stumble", "StumbleFront", "MoveLeft", "MoveRight", "Hit", "HitRight",
                                "HitLeft", "HitMoving", "Reverse", "FreeFall", "Land"}) {
        // Looked up by id, the form the graph's parameters are found under; a misspelt name yields
        // null here.
        const auto* p = graph->FindParameter(engine::AnimationName::Id(trigger));
        ASSERT_NE(p, nullptr) << trigger;
        // The type matters as much as the name: a trigger is used up by the transition it causes,
        // while a boolean holds until it is cleared.
        EXPECT_EQ(p->type, Type::Trigger) << trigger;
    }
    for (const char* flag : {"IsJump", "IsSlide"}) {
        const auto* p = graph->FindParameter(engine::AnimationName::Id(flag));
        ASSERT_NE(p, nullptr) << flag;
        EXPECT_EQ(p->type, Type::Bool) << flag;
    }
    // DefaultState is an index into States, so the name has to be read through the list.
    EXPECT_EQ(graph->States()[static_cast<size_t>(graph->DefaultState())].name, "MenuIdle");
}

TEST_F(CharacterAnimationTest, ShortMovesHandBackToTheRunCycle) {
    for (const char* state : {"Land", "MoveLeft", "MoveRight", "Stumble", "StumbleFront"}) {
        SCOPED_TRACE(state);
        AnimationController& a = RunnerIn(state);
        // One second of updates with no further request: each of these states must find its own
        // way back within it.
        for (int i = 0; i < 60; ++i) a.Update(kStep);
        EXPECT_EQ(a.CurrentStateName(), "Run");
    }
    // A revive takes longer, so it gets 1.5 s, and it ends in Idle because the runner is not yet
    // running again.
    AnimationController& a = RunnerIn("Revive");
    for (int i = 0; i < 90; ++i) a.Update(kStep);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(CharacterAnimationTest, ADeathOutranksAStumbleAskedForAtTheSameMoment) {
    AnimationController& a = RunnerIn("Run");
    // The stumble is asked for first and no update runs in between, so both requests wait together
    // and the graph's priorities decide, not the order of the calls.
    _visuals->ShowStumble(true, 1);
    _visuals->ShowDeath(0);
    // Two seconds are enough for a stumble to have returned to Run, so ending in Hit also shows
    // that a death does not hand back by itself.
    for (int i = 0; i < 120; ++i) a.Update(kStep);
    EXPECT_EQ(a.CurrentStateName(), "Hit");
}

TEST_F(CharacterAnimationTest, AFlightsLaneSwitchesLeanTheScooterNotTheRunner) {
    AnimationController& a = RunnerIn("Run");
    _visuals->ActivatePowerUp(true, EPowerUpType::Scooter);
    // During a flight the runner's model is hidden and the scooter stands in for it, so a lane
    // switch has to go to the scooter's controller.
    EXPECT_FALSE(_visuals->_characterModel->ActiveSelf());
    EXPECT_TRUE(_scooter->Owner().ActiveInHierarchy());
    _scooter->Update(kStep);
    EXPECT_EQ(_scooter->CurrentStateName(), "Climb");
    _visuals->ShowScooterSkyReached();
    _scooter->Update(kStep);
    EXPECT_EQ(_scooter->CurrentStateName(), "Cruise");
    _visuals->ShowLaneSwitch(-1);
    _scooter->Update(kStep);
    EXPECT_EQ(_scooter->CurrentStateName(), "LeanLeft");
    // Asked for while still leaning left: the opposite lean must follow directly, without passing
    // through Cruise first.
    _visuals->ShowLaneSwitch(1);
    _scooter->Update(kStep);
    EXPECT_EQ(_scooter->CurrentStateName(), "LeanRight");
    for (int i = 0; i < 60; ++i) _scooter->Update(kStep);
    EXPECT_EQ(_scooter->CurrentStateName(), "Cruise");
    // The runner's controller has not been stepped since the flight began, so a lane switch sent
    // to it by mistake would still be waiting and would show now as MoveLeft or MoveRight.
    a.Update(kStep);
    EXPECT_EQ(a.CurrentStateName(), "Run");
}

TEST_F(CharacterAnimationTest, TheChasersGraphAnswersEachOfItsRequests) {
    auto* chaser = Find<game::TamrikController>();
    ASSERT_NE(chaser, nullptr);
    AnimationController* a = chaser->_animator.Get();
    ASSERT_NE(a, nullptr);
    // Shows that the chaser in the scene runs on the same graph that the cases below put back for
    // each request.
    EXPECT_EQ(a->Graph(), scenes::ChaserAnimationGraph());
    struct Case {
        const char* from;
        const char* trigger;
        const char* expected;
    };
    // The cases follow one chase, each starting where the one before ended: start, run, end, then
    // back through Reverse into Run.
    for (const Case& c : std::vector<Case>{{"Idle", "Start", "Start"},
                                          {"Start", "Run", "Run"},
                                          {"Run", "End", "End"},
                                          {"End", "Reverse", "Reverse"},
                                          {"Reverse", "Run", "Run"}}) {
        SCOPED_TRACE(c.trigger);
        a->SetGraph(scenes::ChaserAnimationGraph());
        a->Play(c.from);
        a->SetTrigger(c.trigger);
        a->Update(kStep);
        EXPECT_EQ(a->CurrentStateName(), c.expected);
    }
    a->SetGraph(scenes::ChaserAnimationGraph());
    a->Play("Run");
    // The jump is a boolean and not a trigger. Clearing it leads the chaser straight back to Run,
    // where the runner has a landing of its own.
    a->SetBool("IsJump", true);
    a->Update(kStep);
    EXPECT_EQ(a->CurrentStateName(), "Jump");
    a->SetBool("IsJump", false);
    a->Update(kStep);
    EXPECT_EQ(a->CurrentStateName(), "Run");
}

TEST_F(CharacterAnimationTest, TheRunCycleKeepsPaceWithTheRunAndAFreezeHolds) {
    using scenes::RunAnimationSpeed;
    // The base speed is the one at which the cycle plays at its natural rate. For 25 only a range
    // is checked, which leaves room to tune the curve.
    EXPECT_FLOAT_EQ(RunAnimationSpeed::RunPace(RunAnimationSpeed::kBaseRunSpeed), 1.0f);
    EXPECT_GT(RunAnimationSpeed::RunPace(25.0f), 1.5f);
    EXPECT_LT(RunAnimationSpeed::RunPace(25.0f), 2.5f);
    // A jump under four times the gravity lasts half as long.
    EXPECT_FLOAT_EQ(RunAnimationSpeed::JumpPace(RunAnimationSpeed::kBaseGravity * 4), 2.0f);

    auto* pace = Find<RunAnimationSpeed>();
    ASSERT_NE(pace, nullptr);
    // The speed is read from _runner below, so the component has to be driving that very
    // controller.
    ASSERT_EQ(pace->Animator.Get(), _runner);
    auto* character = Find<game::MainCharacterController>();
    ASSERT_NE(character, nullptr);
    // Sets the character moving without starting a run through the run manager, which is all the
    // pace needs.
    character->StartMoving();
    RunnerIn("Run");
    StepFrames(1);
    // Compared with the speed at this moment and not with a constant, because the character's
    // speed may change from frame to frame.
    EXPECT_FLOAT_EQ(_runner->Speed(), RunAnimationSpeed::RunPace(character->CurrentMoveSpeed()));
    character->Freeze(true);
    StepFrames(2);
    // A freeze stops the clip where it is instead of changing state, so the cycle can go on from
    // the same pose afterwards.
    EXPECT_EQ(_runner->Speed(), 0.0f);
    character->Freeze(false);
    StepFrames(2);
    EXPECT_FLOAT_EQ(_runner->Speed(), RunAnimationSpeed::RunPace(character->CurrentMoveSpeed()));
}

}  // namespace
}  // namespace scenes_look_tests
