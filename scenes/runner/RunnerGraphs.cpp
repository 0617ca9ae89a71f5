/*
 * Defines which clip plays when, for the runner and for the scooter's board. Each function adds
 * states holding clips, picks a default, and joins the states with transitions that fire on a
 * trigger, a bool or the end of a clip. The names in those conditions must match the ones set by
 * the code that drives the graphs. Each graph is built on the first call and shared, read-only, by
 * later callers.
 */
#include "scenes/runner/RunnerGraphs.h"

#include "engine/anim/AnimationGraph.h"
#include "scenes/CharacterFigure.h"
#include "scenes/runner/RunnerClips.h"

#include <utility>

namespace scenes {

using engine::AnimationGraph;
using engine::Vec3;
using namespace runner;

std::shared_ptr<const AnimationGraph> RunnerGraph() {
    // The lambda runs once, on the first call, and C++ makes that initialisation safe across
    // threads. Later calls return the same graph, so the clips aren't built again.
    static const std::shared_ptr<const AnimationGraph> graph = [] {
        constexpr int kAny = AnimationGraph::kAnyState;
        auto g = std::make_shared<AnimationGraph>();
        const int menu = g->AddState("MenuIdle", MenuIdleClip());
        const int idle = g->AddState("Idle", ReadyClip());
        const int run = g->AddState("Run", RunCycleClip("Run", kRunCycleSeconds, kRunLean, 1.0f));
        const int jump = g->AddState("Jump", JumpClip());
        const int land = g->AddState("Land", LandClip());
        const int slide = g->AddState("Slide", SlideClip());
        const int left = g->AddState("MoveLeft", LaneClip(false));
        const int right = g->AddState("MoveRight", LaneClip(true));
        const int stumble = g->AddState("Stumble", StumbleClip());
        const int stumbleFront = g->AddState("StumbleFront", StumbleFrontClip());
        const int revive = g->AddState("Revive", ReviveClip());
        const int freeFall = g->AddState("FreeFall", FreeFallClip());
        g->SetDefaultState(menu);

        // Whatever is playing: the deaths, the revive, the scooter's fall and landing, the run's
        // start. The deaths come first: nothing else a frame asks for outranks one.
        g->AddTransition(kAny, g->AddState("Hit", HitClip())).OnTrigger("Hit").CrossFade(0.05f);
        // SideHitClip takes true for a hit from the left, so false belongs to "HitRight". The
        // death states have no clip-end transition; only the any-state triggers lead out of them.
        g->AddTransition(kAny, g->AddState("HitRight", SideHitClip(false))).OnTrigger("HitRight").CrossFade(0.05f);
        g->AddTransition(kAny, g->AddState("HitLeft", SideHitClip(true))).OnTrigger("HitLeft").CrossFade(0.05f);
        g->AddTransition(kAny, g->AddState("HitMoving", HitMovingClip())).OnTrigger("HitMoving").CrossFade(0.04f);
        // The trigger is "Reverse" although the state is "Revive". The blend is longer than for
        // the deaths because the clip starts lying on the back, while a side or vehicle hit ends
        // in another pose.
        g->AddTransition(kAny, revive).OnTrigger("Reverse").CrossFade(0.25f);
        // The fall loops with no exit of its own, so it lasts until another any-state trigger such
        // as "Land" arrives.
        g->AddTransition(kAny, freeFall).OnTrigger("FreeFall").CrossFade(0.2f);
        g->AddTransition(kAny, land).OnTrigger("Land").CrossFade(0.05f);
        g->AddTransition(kAny, idle).OnTrigger("Idle").CrossFade(0.3f);
        g->AddTransition(kAny, run).OnTrigger("Run").CrossFade(0.2f);

        // While running: stumbles, lane switches, jumps and slides. Not from a death or a fall,
        // so a request left over from the moment of a death never plays after it.
        for (const int from : {run, land, left, right, stumble, stumbleFront}) {
            // Order sets priority: a stumble beats a jump, a jump beats a slide, and lane switches
            // come last. The list includes the short moves themselves, so a second lane switch can
            // start before the first has finished.
            g->AddTransition(from, stumble).OnTrigger("Stumble").CrossFade(0.05f);
            g->AddTransition(from, stumbleFront).OnTrigger("StumbleFront").CrossFade(0.05f);
            // Jump and slide follow bools, not triggers, because they last as long as the move
            // does and end when the bool turns false.
            g->AddTransition(from, jump).WhenBool("IsJump", true).CrossFade(0.06f);
            g->AddTransition(from, slide).WhenBool("IsSlide", true).CrossFade(0.08f);
            g->AddTransition(from, left).OnTrigger("MoveLeft").CrossFade(0.06f);
            g->AddTransition(from, right).OnTrigger("MoveRight").CrossFade(0.06f);
        }
        g->AddTransition(jump, stumble).OnTrigger("Stumble").CrossFade(0.05f);
        g->AddTransition(jump, stumbleFront).OnTrigger("StumbleFront").CrossFade(0.05f);
        // Placed before the landing, so a jump broken off into a slide, with IsJump false and
        // IsSlide true together, goes straight down without playing Land. Lane triggers have no
        // transition from a jump or a slide.
        g->AddTransition(jump, slide).WhenBool("IsSlide", true).CrossFade(0.06f);
        g->AddTransition(jump, land).WhenBool("IsJump", false).CrossFade(0.05f);
        g->AddTransition(slide, stumble).OnTrigger("Stumble").CrossFade(0.05f);
        g->AddTransition(slide, stumbleFront).OnTrigger("StumbleFront").CrossFade(0.05f);
        // Comes before the return to Run for the same reason: a jump out of a slide shouldn't pass
        // through the run.
        g->AddTransition(slide, jump).WhenBool("IsJump", true).CrossFade(0.06f);
        g->AddTransition(slide, run).WhenBool("IsSlide", false).CrossFade(0.15f);

        // Short moves hand back to the run cycle.
        for (const int from : {land, left, right, stumble, stumbleFront}) {
            // Jump and slide are left out here because their bools end them. A clip that ends on a
            // run pose needs only this short blend.
            g->AddTransition(from, run).OnClipEnd().CrossFade(0.1f);
        }
        // The revive ends in the ready stance and waits in Idle; running again takes the "Run"
        // trigger.
        g->AddTransition(revive, idle).OnClipEnd().CrossFade(0.15f);
        return std::shared_ptr<const AnimationGraph>(std::move(g));
    }();
    return graph;
}

std::shared_ptr<const AnimationGraph> ScooterGraph() {
    static const std::shared_ptr<const AnimationGraph> graph = [] {
        using K = std::pair<Vec3, Vec3>;
        auto g = std::make_shared<AnimationGraph>();
        // Keys are a position and a rotation for the board. It holds its nose up at about -14 to
        // -16 degrees, rocking 2 degrees to either side, and repeats the first key at 0.8 to loop
        // cleanly.
        const int climb = g->AddState("Climb", BoardClip("Climb", 0.8f, true,
                                                          {{0.0f, K{{0, 0, 0}, {-14, 0, 2}}},
                                                           {0.4f, K{{0, 0.05f, 0}, {-16, 0, -2}}},
                                                           {0.8f, K{{0, 0, 0}, {-14, 0, 2}}}}));
        const int cruise = g->AddState("Cruise", BoardClip("Cruise", 1.6f, true,
                                                            {{0.0f, K{{0, 0, 0}, {0, 0, 2}}},
                                                             {0.8f, K{{0, 0.08f, 0}, {-2, 0, -2}}},
                                                             {1.6f, K{{0, 0, 0}, {0, 0, 2}}}}));
        // Tips to 22 degrees within 0.15 seconds and takes 0.25 to level out. LeanRight is the
        // same with the signs of yaw and roll turned round, so edit the two together.
        const int left = g->AddState("LeanLeft", BoardClip("LeanLeft", 0.4f, false,
                                                            {{0.0f, K{{0, 0, 0}, {0, 0, 0}}},
                                                             {0.15f, K{{0, 0.04f, 0}, {0, -8, 22}}},
                                                             {0.4f, K{{0, 0, 0}, {0, 0, 0}}}}));
        const int right = g->AddState("LeanRight", BoardClip("LeanRight", 0.4f, false,
                                                              {{0.0f, K{{0, 0, 0}, {0, 0, 0}}},
                                                               {0.15f, K{{0, 0.04f, 0}, {0, 8, -22}}},
                                                               {0.4f, K{{0, 0, 0}, {0, 0, 0}}}}));
        g->SetDefaultState(climb);
        // The scooter starts in Climb, which has no clip-end exit, so it keeps climbing until
        // "Move" or a lane switch.
        g->AddTransition(AnimationGraph::kAnyState, cruise).OnTrigger("Move").CrossFade(0.3f);
        // Leans are reachable from each other, so a quick change of direction doesn't wait for the
        // first lean to end.
        for (const int from : {climb, cruise, left, right}) {
            g->AddTransition(from, left).OnTrigger("MoveLeft").CrossFade(0.08f);
            g->AddTransition(from, right).OnTrigger("MoveRight").CrossFade(0.08f);
        }
        // Both leans lead to Cruise, even one begun during the climb, so a lane switch also ends
        // the climbing pose.
        g->AddTransition(left, cruise).OnClipEnd().CrossFade(0.1f);
        g->AddTransition(right, cruise).OnClipEnd().CrossFade(0.1f);
        return std::shared_ptr<const AnimationGraph>(std::move(g));
    }();
    return graph;
}

}  // namespace scenes
