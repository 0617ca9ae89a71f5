// Steady animation frames must not allocate: controllers taking transitions, cross-fading and
// raising events, and clip players looping; counted by the counting global allocator
// (tests/support/AllocationCounter). Sanitizer builds skip it.

#include "engine/anim/ClipPlayer.h"
#include "tests/engine/anim/AnimFixture.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator and the Debug build's containers allocate on their own schedule.
constexpr bool kCountAllocations = false;
#else
constexpr bool kCountAllocations = true;
#endif

namespace anim_tests {
namespace {

using AnimationAllocationTest = AnimFixture;

TEST_F(AnimationAllocationTest, SteadyFramesAllocateNothing) {
    if (!kCountAllocations) GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    const auto graph = CharacterGraph();
    std::vector<AnimationController*> controllers;
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = SceneObject::Create("Actor");
        SceneObject::Create("Body", &o);
        controllers.push_back(&o.AddComponent<AnimationController>(graph));
    }
    int events = 0;
    for (AnimationController* c : controllers) {
        c->OnEvent().Subscribe([&events](const AnimationEvent&) { ++events; });
    }
    auto spin = AnimationClip::Create("Spin", 1.0f, true);
    spin->AddKey(spin->RotationTrack(""), 0.0f, Vec3{0, 0, 0});
    spin->AddKey(spin->RotationTrack(""), 1.0f, Vec3{0, 350, 0});
    spin->AddEvent(0.5f, "Half");
    ClipPlayer& player = _actor->AddComponent<ClipPlayer>();
    player.AddClip(spin);
    player.Play("Spin");

    const int run = AnimationName::Id("Run");
    const int hit = AnimationName::Id("Hit");
    const int jump = AnimationName::Id("IsJump");
    auto play = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            for (size_t i = 0; i < controllers.size(); ++i) {
                AnimationController& c = *controllers[i];
                switch ((f + static_cast<int>(i)) % 40) {
                    case 0: c.SetTrigger(run); break;
                    case 10: c.SetBool(jump, true); break;
                    case 20: c.SetBool(jump, false); break;
                    case 30: c.SetTrigger(hit); break;
                    default: break;
                }
            }
            StepFrames(1);
        }
    };
    play(120);  // warm-up: every parameter set, every clip bound, the pools grown
    const uint64_t before = AllocationCounter::Count();
    play(240);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    EXPECT_GT(events, 0);
}

// A controller built ahead (a vehicle waiting for its rider) binds its clips when it first
// plays, in the middle of a run: that first update allocates nothing either, long paths included.
TEST_F(AnimationAllocationTest, FirstPlayBindsWithoutAllocating) {
    if (!kCountAllocations) GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    const std::string chassis = "Chassis Front Assembly";
    const std::string grip = chassis + "/Handlebar Left Grip";
    auto idle = AnimationClip::Create("Idle", 1.0f, true);
    idle->AddKey(idle->PositionTrack(grip), 0.0f, Vec3{0, 0, 0});
    idle->AddKey(idle->PositionTrack(grip), 1.0f, Vec3{0, 1, 0});
    idle->AddKey(idle->RotationTrack(""), 1.0f, Vec3{0, 90, 0});
    auto lean = AnimationClip::Create("Lean", 0.5f);
    lean->AddKey(lean->RotationTrack(grip), 0.5f, Vec3{0, 0, 30});
    lean->AddKey(lean->ScaleTrack(chassis), 0.5f, Vec3{1, 2, 1});
    auto graph = std::make_shared<AnimationGraph>();
    graph->AddState("Idle", idle);
    graph->AddState("Lean", lean);

    SceneObject& vehicle = SceneObject::Create("Vehicle");
    SceneObject& body = SceneObject::Create(chassis, &vehicle);
    SceneObject& handle = SceneObject::Create("Handlebar Left Grip", &body);
    AnimationController& controller = vehicle.AddComponent<AnimationController>(graph);

    const uint64_t before = AllocationCounter::Count();
    controller.Update(0.5f);
    controller.Update(0.1f);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    EXPECT_GT(handle.Node().LocalPosition().y, 0.0f);
}

}  // namespace
}  // namespace anim_tests
