#include "scenes/chaser/ChaserClips.h"

#include "scenes/CharacterFigure.h"

namespace scenes::chaser {

namespace {

// --- Poses the clips start from ----------------------------------------------------------------

// Feet apart, thumbs in the belt, watching.
Pose Watch(float look) {
    Pose p;
    p.pelvis = {0, 0, 0};
    p.spine = {-4, look * 0.2f, 0};
    p.head = {-2, look, 0};
    p.shoulderL = {-12, 0, -28};
    p.shoulderR = {-12, 0, 28};
    p.elbowL = p.elbowR = 60;
    p.hipL = {0, 0, -7};
    p.hipR = {0, 0, 7};
    return p;
}

// Crouched to sprint, one arm pointing ahead.
Pose Charge() {
    Pose p;
    p.pelvisOffset = {0, -0.08f, 0};
    p.pelvis = {10, 0, 0};
    p.spine = {14, 0, 0};
    p.head = {-18, 0, 0};
    p.shoulderR = {-95, 0, 8};
    p.elbowR = 10;
    p.shoulderL = {20, 0, -20};
    p.elbowL = 70;
    p.hipL = {-35, 0, -6};
    p.kneeL = 45;
    p.hipR = {15, 0, 6};
    p.kneeR = 35;
    return p;
}

}  // namespace

// --- Clips -------------------------------------------------------------------------------------

std::shared_ptr<engine::AnimationClip> IdleClip() {
    return PoseClip("Idle", 3.6f, true,
                    {{0.0f, Watch(0)}, {1.2f, Watch(-18)}, {1.8f, Watch(-18)}, {2.8f, Watch(15)}, {3.6f, Watch(0)}});
}

std::shared_ptr<engine::AnimationClip> StartClip() {
    Pose stomp = Watch(0);
    stomp.hipL = {-40, 0, -6};
    stomp.kneeL = 70;
    stomp.shoulderR = {-60, 0, 30};
    stomp.elbowR = 90;
    return PoseClip("Start", 0.7f, false, {{0.0f, Watch(0)}, {0.25f, stomp}, {0.7f, Charge()}});
}

std::shared_ptr<engine::AnimationClip> JumpClip() {
    Pose leap;
    leap.pelvisOffset = {0, 0.04f, 0};
    leap.spine = {12, 0, 0};
    leap.head = {-12, 0, 0};
    leap.hipL = {-75, 0, -6};
    leap.kneeL = 100;
    leap.hipR = {25, 0, 6};
    leap.kneeR = 60;
    leap.shoulderL = {-30, 0, -60};
    leap.shoulderR = {-30, 0, 60};
    leap.elbowL = leap.elbowR = 30;
    Pose down = leap;
    down.hipL = {-35, 0, -6};
    down.kneeL = 30;
    down.hipR = {-10, 0, 6};
    down.kneeR = 40;
    return PoseClip("Jump", 0.9f, false, {{0.0f, RunContact(kRunLean, 1)}, {0.25f, leap}, {0.9f, down}});
}

// The catch: a lunge with both hands out, then down on one knee over the runner, one hand on
// it and a fist raised. Kneeling keeps the caught runner in view over the guard's shoulders.
std::shared_ptr<engine::AnimationClip> EndClip() {
    Pose grab;
    grab.pelvisOffset = {0, -0.08f, 0.05f};
    grab.pelvis = {8, 0, 0};
    grab.spine = {25, 0, 0};
    grab.head = {-25, 0, 0};
    grab.shoulderL = {-85, 0, -10};
    grab.shoulderR = {-85, 0, 10};
    grab.elbowL = grab.elbowR = 20;
    grab.hipL = {-30, 0, -5};
    grab.kneeL = 30;
    grab.hipR = {20, 0, 5};
    grab.kneeR = 50;
    Pose kneel;
    kneel.pelvisOffset = {0, -0.38f, 0.1f};
    kneel.pelvis = {5, 0, 0};
    kneel.spine = {22, 0, 0};
    kneel.head = {8, 0, 0};
    kneel.hipL = {-5, 0, -6};
    kneel.kneeL = 95;
    kneel.hipR = {-80, 0, 8};
    kneel.kneeR = 85;
    kneel.shoulderL = {-60, 0, -10};
    kneel.elbowL = 20;
    kneel.shoulderR = {-165, 0, 18};
    kneel.elbowR = 35;
    return PoseClip("End", 1.0f, false, {{0.0f, RunContact(kRunLean, 1)}, {0.25f, grab}, {0.6f, kneel}, {1.0f, kneel}});
}

// Back to the camera after a revive: turned round, jogging, shaking a fist over the shoulder.
std::shared_ptr<engine::AnimationClip> ReverseClip() {
    auto turned = [](Pose p) {
        p.pelvis.y += 180;
        p.shoulderR = {-120, 0, 30};
        p.elbowR = 70;
        p.head.y -= 25;
        return p;
    };
    const Pose contact = turned(RunContact(6, 0.6f));
    const Pose passing = turned(RunPassing(6, 0.6f));
    return PoseClip("Reverse", 0.8f, true,
                    {{0.0f, contact}, {0.2f, passing}, {0.4f, turned(Mirror(RunContact(6, 0.6f)))},
                     {0.6f, turned(Mirror(RunPassing(6, 0.6f)))}, {0.8f, contact}},
                    engine::ClipInterpolation::Linear);
}

}  // namespace scenes::chaser
