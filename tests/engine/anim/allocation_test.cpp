// Steady animation frames must not allocate: controllers taking transitions, cross-fading and
// raising events, and clip players looping. This file replaces the global allocation functions
// of the test program with counting ones (counting only while asked to). Sanitizer builds keep
// their own allocator, and the test is skipped there.

#include "engine/anim/ClipPlayer.h"
#include "tests/engine/anim/AnimFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ZR_COUNT_ALLOCATIONS 0
#else
#define ZR_COUNT_ALLOCATIONS 1
#endif

namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

#if ZR_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Every allocation above comes from malloc, so free is the matching release (GCC cannot see
// that through the replaced operators).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace anim_tests {
namespace {

using AnimationAllocationTest = AnimFixture;

TEST_F(AnimationAllocationTest, SteadyFramesAllocateNothing) {
    if (!ZR_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted in sanitizer builds";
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
    ClipPlayer& player = actor_->AddComponent<ClipPlayer>();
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
    g_allocations = 0;
    g_counting = true;
    play(240);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(events, 0);
}

}  // namespace
}  // namespace anim_tests
