// Trigger contacts: which pairs report, enter and exit exactly once, and what leaving the world
// does to a contact.

#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

// A trigger gate and a runner that starts well clear of it, each with its own log, so that both
// sides of a contact can be compared. With a radius of 0.5 the runner touches the gate from z = 9
// to z = 11.
class Triggers : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        _gate = &MakeBox("Gate", {0, 1, 10}, {4, 2, 1}, 5);  // z in [9.5, 10.5]
        _gate->SetTrigger(true);
        _gate->Owner().SetTag("Finish");
        _gateLog = &_gate->Owner().AddComponent<ContactLog>();
        _runner = &MakeCapsule("Zarvo", {0, 1, 0}, 0);
        _runner->Owner().SetTag("Player");
        _runnerLog = &_runner->Owner().AddComponent<ContactLog>();
    }

    // One runner move per physics step.
    void Run(Vec3 step, int steps) {
        for (int i = 0; i < steps; ++i) {
            // The move comes before the step, so each step tests the runner at its new place.
            _runner->Move(step);
            StepPhysics();
        }
    }

    BoxCollider* _gate = nullptr;
    ContactLog* _gateLog = nullptr;
    CharacterCapsule* _runner = nullptr;
    ContactLog* _runnerLog = nullptr;
};

TEST_F(Triggers, RunningThroughATriggerEntersOnceAndExitsOnceOnBothSides) {
    // Forty moves of 0.5 end at z = 20. The runner is in contact for several steps in a row on the
    // way, and those must still give a single enter.
    Run({0, 0, 0.5f}, 40);
    EXPECT_FLOAT_EQ(_runner->Node().Position().z, 20) << "a trigger does not block";
    EXPECT_EQ(_runnerLog->events, (Events{"enter Gate Finish", "exit Gate Finish"}));
    EXPECT_EQ(_gateLog->events, (Events{"enter Zarvo Player", "exit Zarvo Player"}));
}

TEST_F(Triggers, ContactsArriveAfterTheStepInCreationOrder) {
    // The three volumes share one place, so they are entered in the same step and the order of
    // events cannot come from distance. Their names are out of alphabetical order for the same
    // reason, and the gate at z = 10 is out of reach.
    for (const char* name : {"C", "A", "B"}) MakeBox(name, {0, 1, 30}, {1, 1, 1}, 5).SetTrigger(true);
    _runner->Node().SetPosition({0, 1, 30});
    EXPECT_TRUE(_runnerLog->events.empty()) << "nothing before the step";
    StepPhysics();
    EXPECT_EQ(_runnerLog->events, (Events{"enter C Untagged", "enter A Untagged", "enter B Untagged"}));
}

// The flags of both colliders and of their layer pair; reports says whether both logs should hear
// of the contact.
struct PairCase {
    const char* name;
    bool moverKinematic;
    bool moverTrigger;
    bool targetTrigger;
    bool targetKinematic;
    bool layersIgnored;
    bool reports;
};

TEST_F(Triggers, OnlyATriggerMeetingAMovingBodyReports) {
    // A pair reports when at least one side is a trigger, at least one side is a kinematic body,
    // and their layers collide. One collider may fill both roles, as the kinematic trigger on a
    // solid does. Each silent row breaks one of these conditions.
    const PairCase cases[] = {
        {"kinematic collider into a trigger", true, false, true, false, false, true},
        {"kinematic trigger onto a solid (a pick-up sphere on a coin)", true, true, false, false, false, true},
        {"kinematic trigger into a trigger", true, true, true, false, false, true},
        {"kinematic trigger onto a kinematic collider", true, true, false, true, false, true},
        {"static collider moved into a trigger", false, false, true, false, false, false},
        {"two static triggers", false, true, true, false, false, false},
        {"kinematic collider onto a solid", true, false, false, false, false, false},
        {"two kinematic colliders", true, false, false, true, false, false},
        {"their layer pair switched off", true, false, true, false, true, false},
    };
    float x = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects from earlier cases stay in the world, so each case is set up 10 units further
        // along, where they cannot touch it.
        x += 10;
        BoxCollider& target = MakeBox("Target", {x, 0, 0}, {1, 1, 1}, 6);
        target.SetTrigger(c.targetTrigger);
        target.SetKinematicBody(c.targetKinematic);
        ContactLog& targetLog = target.Owner().AddComponent<ContactLog>();
        SphereCollider& mover = MakeSphere("Mover", {x, 0, -5}, 0.5f, 7);
        mover.SetKinematicBody(c.moverKinematic);
        mover.SetTrigger(c.moverTrigger);
        ContactLog& moverLog = mover.Owner().AddComponent<ContactLog>();
        Physics::IgnoreLayerCollision(6, 7, c.layersIgnored);

        // This step runs with the mover 5 units away, so a later enter is due to the move and not
        // to the pair's creation.
        StepPhysics();
        // The target's face is at z = -0.5 and the mover's radius is 0.5, so z = -1 is exact
        // contact, which counts as touching.
        mover.Node().SetPosition({x, 0, -1.0f});  // touching the target's face
        StepPhysics();
        EXPECT_EQ(targetLog.events, c.reports ? Events{"enter Mover Untagged"} : Events{});
        EXPECT_EQ(moverLog.events, c.reports ? Events{"enter Target Untagged"} : Events{});
        mover.Node().SetPosition({x, 0, -1.001f});  // a millimetre clear
        StepPhysics();
        EXPECT_EQ(moverLog.events.size(), c.reports ? 2u : 0u);

        Physics::IgnoreLayerCollision(6, 7, false);
    }
}

// A kinematic trigger beside the runner's capsule would qualify as a reporting pair. It stays
// silent because the pickup is a child of the runner's object.
TEST_F(Triggers, AnObjectNeverTouchesItsOwnColliders) {
    SceneObject& pickup = SceneObject::Create("Pickup", &_runner->Owner());
    SphereCollider& sphere = pickup.AddComponent<SphereCollider>(1.0f);
    sphere.SetTrigger(true);
    sphere.SetKinematicBody(true);
    StepPhysics(3);
    EXPECT_TRUE(_runnerLog->events.empty());
}

// Leave and comeBack end and restore the contact without moving the runner; the two lists are the
// full logs expected on each side.
struct AwayCase {
    const char* name;
    void (*leave)(BoxCollider& gate, CharacterCapsule& runner);
    void (*comeBack)(BoxCollider& gate, CharacterCapsule& runner);
    Events runner;  // what the runner hears over enter, leave, come back
    Events gate;
};

TEST_F(Triggers, LeavingTheWorldEndsContactsAndComingBackEntersOnce) {
    // An object that is itself deactivated does not hear the exit, though the other side does.
    // Disabling just the collider, or switching off the layer pair, leaves both objects active, so
    // both hear it. Coming back gives each side one new enter.
    const AwayCase cases[] = {
        {"gate object deactivated", [](BoxCollider& gate, CharacterCapsule&) { gate.Owner().SetActive(false); },
         [](BoxCollider& gate, CharacterCapsule&) { gate.Owner().SetActive(true); },
         {"enter Gate Finish", "exit Gate Finish", "enter Gate Finish"},
         {"enter Zarvo Player", "enter Zarvo Player"}},
        {"gate collider disabled", [](BoxCollider& gate, CharacterCapsule&) { gate.SetEnabled(false); },
         [](BoxCollider& gate, CharacterCapsule&) { gate.SetEnabled(true); },
         {"enter Gate Finish", "exit Gate Finish", "enter Gate Finish"},
         {"enter Zarvo Player", "exit Zarvo Player", "enter Zarvo Player"}},
        {"runner deactivated", [](BoxCollider&, CharacterCapsule& runner) { runner.Owner().SetActive(false); },
         [](BoxCollider&, CharacterCapsule& runner) { runner.Owner().SetActive(true); },
         {"enter Gate Finish", "enter Gate Finish"},
         {"enter Zarvo Player", "exit Zarvo Player", "enter Zarvo Player"}},
        {"layer pair switched off", [](BoxCollider&, CharacterCapsule&) { Physics::IgnoreLayerCollision(0, 5, true); },
         [](BoxCollider&, CharacterCapsule&) { Physics::IgnoreLayerCollision(0, 5, false); },
         {"enter Gate Finish", "exit Gate Finish", "enter Gate Finish"},
         {"enter Zarvo Player", "exit Zarvo Player", "enter Zarvo Player"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the exits caused by moving the runner out at the end of the previous case.
        _runnerLog->events.clear();
        _gateLog->events.clear();
        _runner->Node().SetPosition({0, 1, 10});
        // More steps than needed, so that an enter repeated while the contact lasts would show up
        // in the logs.
        StepPhysics(2);
        c.leave(*_gate, *_runner);
        StepPhysics(3);
        c.comeBack(*_gate, *_runner);
        StepPhysics(3);
        EXPECT_EQ(_runnerLog->events, c.runner);
        EXPECT_EQ(_gateLog->events, c.gate);

        // Moves out and steps, so the contact has ended before the next case begins.
        _runner->Node().SetPosition({0, 1, 0});
        StepPhysics();
    }
}

// A volume that switches itself off when entered, as a one-shot trigger does.
class OneShot final : public Component {
public:
    void OnTriggerEnter(const TriggerContact&) override {
        ++fired;
        // Leaves the world from inside the call that reports the contact, so the step must cope
        // with a collider being switched off while events are delivered.
        Owner().GetComponent<BoxCollider>()->SetEnabled(false);
    }
    int fired = 0;
};

TEST_F(Triggers, AVolumeSwitchedOffInItsEnterHookFiresOnceAndIsRearmedByEnabling) {
    OneShot& shot = _gate->Owner().AddComponent<OneShot>();
    _runner->Node().SetPosition({0, 1, 10});
    StepPhysics(5);
    EXPECT_EQ(shot.fired, 1);
    // The runner has not moved, yet it hears an exit, because the gate's own hook ended the
    // contact.
    EXPECT_EQ(_runnerLog->events, (Events{"enter Gate Finish", "exit Gate Finish"}));

    // The runner still stands inside, so enabling the gate counts as a new entry. The hook
    // switches it off again, which is why five steps add just one to the count.
    _gate->SetEnabled(true);
    StepPhysics(5);
    EXPECT_EQ(shot.fired, 2);
}

TEST_F(Triggers, ADestroyedTriggerEndsItsContactsWithoutACall) {
    _runner->Node().SetPosition({0, 1, 10});
    StepPhysics();
    // Unlike disabling, destroying the gate gives the runner no exit event. The steps that follow
    // must also run without reaching for the collider that is gone.
    DestroyImmediate(&_gate->Owner());
    StepPhysics(3);
    EXPECT_EQ(_runnerLog->events, (Events{"enter Gate Finish"}));
}

}  // namespace
}  // namespace physics_test
