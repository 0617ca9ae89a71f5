#pragma once
// The animation tests' fixture: the headless engine, an object "Actor" with a child "Body", and
// a small character graph:
//
//   Idle (no clip) --Run--> Run (looping 1 s: Body.y 0 -> 1)
//   any --Hit--> Hit (0.5 s: Body.x 0 -> 1, event "Impact" at 0.25) --clip end--> Idle
//   any --IsJump--> Jump (0.4 s: Body.z 0 -> 2) --!IsJump--> Run (cross-fade 0.2 s)

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace anim_tests {

using namespace engine;

class AnimFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _actor = &SceneObject::Create("Actor");
        _body = &SceneObject::Create("Body", _actor);
        _body->Node().SetLocalPosition({0, 5, 0});  // the rest pose: Idle shows it
    }

    static std::shared_ptr<AnimationGraph> CharacterGraph() {
        auto run = AnimationClip::Create("Run", 1.0f, true);
        const int runY = run->PositionTrack("Body");
        run->AddKey(runY, 0.0f, Vec3{0, 0, 0});
        run->AddKey(runY, 1.0f, Vec3{0, 1, 0});
        run->AddEvent(0.5f, "Step");

        auto hit = AnimationClip::Create("Hit", 0.5f);
        const int hitX = hit->PositionTrack("Body");
        hit->AddKey(hitX, 0.0f, Vec3{0, 0, 0});
        hit->AddKey(hitX, 0.5f, Vec3{1, 0, 0});
        hit->AddEvent(0.25f, "Impact");

        auto jump = AnimationClip::Create("Jump", 0.4f);
        const int jumpZ = jump->PositionTrack("Body");
        jump->AddKey(jumpZ, 0.0f, Vec3{0, 0, 0});
        jump->AddKey(jumpZ, 0.4f, Vec3{0, 0, 2});

        auto g = std::make_shared<AnimationGraph>();
        const int idle = g->AddState("Idle");
        const int runState = g->AddState("Run", run);
        const int hitState = g->AddState("Hit", hit);
        const int jumpState = g->AddState("Jump", jump);
        g->AddTransition(idle, runState).OnTrigger("Run");
        g->AddTransition(AnimationGraph::kAnyState, hitState).OnTrigger("Hit");
        g->AddTransition(hitState, idle).OnClipEnd();
        g->AddTransition(AnimationGraph::kAnyState, jumpState).WhenBool("IsJump", true);
        g->AddTransition(jumpState, runState).WhenBool("IsJump", false).CrossFade(0.2f);
        return g;
    }

    AnimationController& Controller(std::shared_ptr<const AnimationGraph> graph = CharacterGraph()) {
        return _actor->AddComponent<AnimationController>(std::move(graph));
    }

    Vec3 BodyPosition() const { return _body->Node().LocalPosition(); }

    SceneObject* _actor = nullptr;
    SceneObject* _body = nullptr;
};

}  // namespace anim_tests
