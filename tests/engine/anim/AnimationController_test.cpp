// The animation controller: triggers, booleans and their transitions, clip ends, the speed
// multiplier, events, cross-fades, the rest pose, parameters without a graph, and the frame that
// drives it.

#include "engine/anim/AnimationName.h"
#include "engine/time/Time.h"
#include "tests/engine/anim/AnimFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace anim_tests {
namespace {

using AnimationControllerTest = AnimFixture;

// Drives a controller on the fixture's character graph and checks its state, its time and the pose
// written to Body. Most tests call Update by hand for exact times: they set a parameter, let an
// update take the transition, which leaves the entered state at time 0, and then advance it. Tests
// that need the engine's own loop step frames instead. A few build a small graph of their own, or
// use a controller with none.
TEST_F(AnimationControllerTest, ATriggerIsConsumedByTheTransitionThatUsesItAndWaitsOtherwise) {
    AnimationController& a = Controller();
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");

    a.SetTrigger("Run");
    EXPECT_TRUE(a.GetTrigger("Run"));
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Run");
    EXPECT_FALSE(a.GetTrigger("Run"));

    // Nothing leaves Run on "Run": the trigger stays set until a state that uses it is reached.
    a.SetTrigger("Run");
    // Both triggers are now set, but from Run only the any-state transition to Hit matches, so
    // this update consumes Hit and leaves Run waiting.
    a.SetTrigger("Hit");
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Hit");
    EXPECT_TRUE(a.GetTrigger("Run"));
    a.Update(0.5f);  // Hit ends -> Idle, which takes the waiting Run at the next update
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.Update(0.01f);
    EXPECT_EQ(a.CurrentStateName(), "Run");
    EXPECT_FALSE(a.GetTrigger("Run"));
}

// Without the reset, the update would take Idle to Run, as the graph leaves Idle on this trigger.
TEST_F(AnimationControllerTest, AResetTriggerNeverFires) {
    AnimationController& a = Controller();
    a.SetTrigger("Run");
    a.ResetTrigger("Run");
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(AnimationControllerTest, AnAnyStateTriggerRestartsThePlayingStateButALastingBoolDoesNot) {
    AnimationController& a = Controller();
    a.SetTrigger("Hit");
    a.Update(0.0f);
    a.Update(0.3f);
    EXPECT_NEAR(a.StateTime(), 0.3f, 1e-6f);
    a.SetTrigger("Hit");
    // The 0.1 s does not count towards the restarted state: the update that takes a transition
    // leaves the new state at time 0.
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Hit");
    EXPECT_EQ(a.StateTime(), 0.0f);

    a.SetBool("IsJump", true);
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Jump");
    // Jump was entered at time 0 by the update before, so these two updates bring it to 0.2. A
    // restart in either of them would show a smaller time.
    a.Update(0.1f);
    a.Update(0.1f);
    EXPECT_NEAR(a.StateTime(), 0.2f, 1e-6f);  // not restarted while the bool stays true
    a.SetBool("IsJump", false);
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Run");
}

// One playback speed, with the state and normalized time expected after the given game time. Hit
// lasts 0.5 s, so at double speed 0.15 s of game time plays 0.3 s of the clip, which is 0.6 of it.
struct SpeedCase {
    const char* name;
    float speed;
    float seconds;        // game time given, in updates of 0.05 s
    const char* state;    // after a Hit set at time 0
    float normalized;
};

class ControllerSpeedTest : public AnimFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ControllerSpeedTest, TheSpeedScalesPlaybackAndClipEnds) {
    const SpeedCase& c = GetParam();
    AnimationController& a = Controller();
    a.SetTrigger("Hit");
    // Enters Hit at time 0 before the speed is set, so all the time given below plays Hit.
    a.Update(0.0f);
    a.SetSpeed(c.speed);
    // Adding 0.5 rounds to the nearest whole number; a plain cast could lose an update when the
    // float division lands just under it.
    const int updates = static_cast<int>(c.seconds / 0.05f + 0.5f);
    for (int i = 0; i < updates; ++i) a.Update(0.05f);
    EXPECT_EQ(a.CurrentStateName(), c.state);
    EXPECT_NEAR(a.NormalizedTime(), c.normalized, 1e-4f);
}

// In doubleEnds five updates play 0.1 s each and reach the end of Hit, so the controller is in
// Idle, which has no clip and reports a normalized time of 1.
INSTANTIATE_TEST_SUITE_P(Speeds, ControllerSpeedTest,
                         ::testing::Values(SpeedCase{"normalHalfway", 1.0f, 0.25f, "Hit", 0.5f},
                                           SpeedCase{"doubleHalfway", 2.0f, 0.125f + 0.025f, "Hit", 0.6f},
                                           SpeedCase{"doubleEnds", 2.0f, 0.25f, "Idle", 1.0f},
                                           SpeedCase{"frozen", 0.0f, 5.0f, "Hit", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationControllerTest, APoseFollowsTheClipAndFallsBackToRestWhereAStateHasNoTrack) {
    AnimationController& a = Controller();
    a.Update(0.0f);
    EXPECT_EQ(BodyPosition().y, 5.0f);  // Idle: the rest pose
    a.SetTrigger("Run");
    a.Update(0.0f);
    a.Update(0.25f);
    EXPECT_NEAR(BodyPosition().y, 0.25f, 1e-5f);
    a.Update(1.0f);  // looping: a full turn later it is there again
    EXPECT_NEAR(BodyPosition().y, 0.25f, 1e-4f);
    // Normalized time keeps counting across loops, while the sampled pose wraps.
    EXPECT_NEAR(a.NormalizedTime(), 1.25f, 1e-4f);
    a.SetTrigger("Hit");
    a.Update(0.0f);
    a.Update(0.5f);  // the end of Hit, then Idle
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_EQ(BodyPosition(), (Vec3{0, 5, 0}));
}

TEST_F(AnimationControllerTest, ACrossFadeBlendsTheStateLeftIntoTheStateEntered) {
    AnimationController& a = Controller();
    a.SetBool("IsJump", true);
    a.Update(0.0f);
    // Jump has no transition on its clip end, so it holds its last pose until the bool turns
    // false.
    a.Update(0.4f);  // Jump at its end: Body z = 2
    EXPECT_NEAR(BodyPosition().z, 2.0f, 1e-5f);
    a.SetBool("IsJump", false);
    a.Update(0.0f);  // into Run, fading over 0.2 s
    EXPECT_TRUE(a.IsInTransition());
    a.Update(0.1f);
    // Halfway: Jump still at z 2 (its end), Run at y 0.1 with z 0.
    EXPECT_NEAR(BodyPosition().z, 1.0f, 1e-4f);
    // Jump has no y track movement and gives 0, Run gives 0.1, and equal weights make 0.05.
    EXPECT_NEAR(BodyPosition().y, 0.05f, 1e-4f);
    a.Update(0.1f);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_NEAR(BodyPosition().z, 0.0f, 1e-5f);
    // Run's clock ran during the fade as well, so y is already 0.2 when the fade ends.
    EXPECT_NEAR(BodyPosition().y, 0.2f, 1e-4f);
}

TEST_F(AnimationControllerTest, EventsReachListenersOncePerPassWithTheirNames) {
    AnimationController& a = Controller();
    std::vector<std::string> events;
    a.OnEvent().Subscribe([&](const AnimationEvent& e) { events.push_back(std::string(e.clip) + ":" + std::string(e.name)); });
    a.SetTrigger("Run");
    a.Update(0.0f);
    for (int i = 0; i < 52; ++i) a.Update(0.05f);  // 2.6 loops of Run: steps at 0.5, 1.5, 2.5
    a.SetTrigger("Hit");
    a.Update(0.0f);
    // The update stops exactly on the event at 0.25, and the end of a stretch is inclusive, so
    // Impact is raised here.
    a.Update(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"Run:Step", "Run:Step", "Run:Step", "Hit:Impact"}));
}

TEST_F(AnimationControllerTest, AListenerThatSwitchesTheControllerOffStopsItWhereItIs) {
    AnimationController& a = Controller();
    const int impact = AnimationName::Id("Impact");
    a.OnEvent().Subscribe([&](const AnimationEvent& e) {
        // This runs inside the controller's own update, so switching off must hold from within an
        // event callback.
        if (e.id == impact) a.SetEnabled(false);
    });
    a.SetTrigger("Hit");
    StepFrames(1);
    a.SetTrigger("Run");  // would leave Hit if the controller went on
    StepSeconds(1.0);
    EXPECT_FALSE(a.Enabled());
    EXPECT_EQ(a.CurrentStateName(), "Hit");
    // Impact lies at 0.25 s of 0.5 s, a normalized time of 0.5. The margin up to 0.6 allows for
    // the frame that carries playback past the event.
    EXPECT_LT(a.NormalizedTime(), 0.6f);
}

TEST_F(AnimationControllerTest, TheFrameDrivesItWithGameTime) {
    AnimationController& a = Controller();
    a.SetTrigger("Run");
    // Enters Run first, so the time measured below is spent in one state.
    StepFrames(1);
    EXPECT_EQ(a.CurrentStateName(), "Run");
    const float before = a.StateTime();
    Time::SetTimeScale(0.5f);
    StepFrames(60);  // one second of real time, half a second of game time
    EXPECT_NEAR(a.StateTime() - before, 0.5f, 1e-3f);
    Time::SetTimeScale(0.0f);
    StepFrames(30);
    EXPECT_NEAR(a.StateTime() - before, 0.5f, 1e-3f);
}

TEST_F(AnimationControllerTest, WithoutAGraphItIsAParameterStore) {
    AnimationController& a = _actor->AddComponent<AnimationController>();
    a.SetTrigger("MoveLeft");
    a.SetBool("IsSlide", true);
    a.SetFloat("Blend", 0.25f);
    // With no graph there are no transitions to consume the trigger, so it must survive these
    // frames. There are no declared parameters either, so no name is logged as unknown.
    StepFrames(3);
    EXPECT_TRUE(a.GetTrigger("MoveLeft"));
    EXPECT_TRUE(a.GetBool("IsSlide"));
    EXPECT_EQ(a.GetFloat("Blend"), 0.25f);
    EXPECT_EQ(a.CurrentStateName(), "");
    a.ResetTrigger("MoveLeft");
    EXPECT_FALSE(a.GetTrigger("MoveLeft"));
    EXPECT_TRUE(Logs().Lines().empty());
}

// Three calls give two log lines. The undeclared name is reported the first time only, yet its
// value is stored. Run is declared as a trigger by the graph, so setting it as a bool changes
// nothing under either type.
TEST_F(AnimationControllerTest, AnUndeclaredParameterIsLoggedOnceAndATypeClashIsRefused) {
    AnimationController& a = Controller();
    a.SetTrigger("Jmup");
    a.SetTrigger("Jmup");
    a.SetBool("Run", true);  // Run is a trigger
    EXPECT_FALSE(a.GetTrigger("Run"));
    EXPECT_FALSE(a.GetBool("Run"));
    EXPECT_TRUE(a.GetTrigger("Jmup"));
    ASSERT_EQ(Logs().Lines().size(), 2u);
    EXPECT_EQ(Logs().Lines()[0], "Animation parameter 'Jmup' does not exist on 'Actor'");
    EXPECT_EQ(Logs().Lines()[1], "Animation parameter 'Run' of 'Actor' has another type");
}

TEST_F(AnimationControllerTest, FloatTracksDriveParametersAndFloatConditionsReadThem) {
    auto glow = AnimationClip::Create("Glow", 1.0f);
    const int track = glow->FloatTrack("Heat");
    glow->AddKey(track, 0.0f, 0.0f);
    glow->AddKey(track, 1.0f, 1.0f);
    auto g = std::make_shared<AnimationGraph>();
    const int warm = g->AddState("Warm", glow);
    const int hot = g->AddState("Hot");
    g->AddTransition(warm, hot).WhenFloatAbove("Heat", 0.7f);
    AnimationController& a = Controller(g);
    a.Update(0.0f);
    a.Update(0.5f);
    EXPECT_NEAR(a.GetFloat("Heat"), 0.5f, 1e-5f);
    EXPECT_EQ(a.CurrentStateName(), "Warm");
    // At 0.8 s the track gives Heat 0.8, above the 0.7 limit. The state changes within this same
    // update, so the condition reads the freshly sampled value, not the 0.5 from the update
    // before.
    a.Update(0.3f);
    EXPECT_EQ(a.CurrentStateName(), "Hot");
    EXPECT_EQ(a.GetFloat("Heat"), 0.0f);  // back to its rest value: Hot has no track for it
}

TEST_F(AnimationControllerTest, PlayEntersAStateAtOnceAtTheTimeAsked) {
    AnimationController& a = Controller();
    a.Update(0.0f);
    // Play needs no transition and starts no fade; Idle to Run would otherwise wait for the
    // trigger.
    a.Play("Run", 0.5f);
    EXPECT_EQ(a.CurrentStateName(), "Run");
    EXPECT_FALSE(a.IsInTransition());
    // A zero step writes the pose without moving time: Run at 0.5 s has y 0.5.
    a.Update(0.0f);
    EXPECT_NEAR(BodyPosition().y, 0.5f, 1e-5f);
    // An unknown state is logged, and the current one stays.
    a.Play("Fly");
    EXPECT_EQ(a.CurrentStateName(), "Run");
    EXPECT_EQ(Logs().Count("Animation state 'Fly' does not exist on 'Actor'"), 1);
}

TEST_F(AnimationControllerTest, ClipsAnimatingMissingNodesAreLoggedAndSkipped) {
    auto clip = AnimationClip::Create("Wave", 1.0f);
    clip->AddKey(clip->RotationTrack("Arm"), 0.0f, Vec3{0, 0, 90});
    auto g = std::make_shared<AnimationGraph>();
    g->AddState("Wave", clip);
    AnimationController& a = Controller(g);
    // Several frames show that the missing node is reported once, not per frame, and that the
    // state plays on regardless.
    StepFrames(5);
    EXPECT_EQ(Logs().Count("Clip 'Wave' animates 'Arm', which 'Actor' does not have"), 1);
    EXPECT_EQ(a.CurrentStateName(), "Wave");
}

TEST_F(AnimationControllerTest, ADestroyedChildIsNoLongerWritten) {
    AnimationController& a = Controller();
    a.SetTrigger("Run");
    // Run must be playing and writing to Body before the child goes, or the test would prove
    // nothing.
    StepFrames(2);
    // The fixture's pointer to Body dangles from here on, so BodyPosition must not be called again
    // in this test.
    DestroyImmediate(_body);
    StepFrames(3);  // nothing touches the freed node
    EXPECT_EQ(a.CurrentStateName(), "Run");
}

}  // namespace
}  // namespace anim_tests
