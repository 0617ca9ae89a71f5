/*
 * Builds the chaser's animation graph on the first call and hands the same read-only graph to
 * later callers. Triggers can cut in from any state, while the jump hangs on a bool that matters
 * only in Run and Jump. No transition leads back to Idle.
 */
#include "scenes/ChaserTemplate.h"

#include "engine/anim/AnimationGraph.h"
#include "scenes/CharacterFigure.h"
#include "scenes/chaser/ChaserClips.h"

#include <utility>

namespace scenes {

using engine::AnimationGraph;
using namespace chaser;

// A state for each of the chaser's triggers, entered from wherever it is, and one for its jump,
// taken while running.
std::shared_ptr<const AnimationGraph> ChaserAnimationGraph() {
    static const std::shared_ptr<const AnimationGraph> graph = [] {
        constexpr int kAny = AnimationGraph::kAnyState;
        auto g = std::make_shared<AnimationGraph>();
        g->AddState("Idle", IdleClip());
        const int start = g->AddState("Start", StartClip());
        const int run = g->AddState("Run", RunCycleClip("Run", kRunCycleSeconds, kRunLean, 1.1f));
        const int reverse = g->AddState("Reverse", ReverseClip());
        const int end = g->AddState("End", EndClip());
        const int jump = g->AddState("Jump", JumpClip());
        g->AddTransition(kAny, start).OnTrigger("Start").CrossFade(0.2f);
        g->AddTransition(kAny, run).OnTrigger("Run").CrossFade(0.2f);
        g->AddTransition(kAny, reverse).OnTrigger("Reverse").CrossFade(0.3f);
        g->AddTransition(kAny, end).OnTrigger("End").CrossFade(0.1f);
        // IsJump is held rather than fired once: true takes Run into Jump, and the jump lasts
        // until it turns false or a trigger moves the chaser elsewhere.
        g->AddTransition(run, jump).WhenBool("IsJump", true).CrossFade(0.08f);
        g->AddTransition(jump, run).WhenBool("IsJump", false).CrossFade(0.1f);
        return std::shared_ptr<const AnimationGraph>(std::move(g));
    }();
    return graph;
}

}  // namespace scenes
