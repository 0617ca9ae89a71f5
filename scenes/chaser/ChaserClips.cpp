/*
 * Builds the chaser's clips from a handful of key poses, each a set of joint angles in degrees
 * placed at a time in seconds. Poses are plain values, so a clip can copy one, change a few joints
 * and use it as a later key. Start begins in Idle's forward-looking pose, and Jump and End begin
 * in the run's contact pose at kRunLean, which keeps the cross-fades between similar poses.
 */
#include "scenes/chaser/ChaserClips.h"

#include "scenes/CharacterFigure.h"

namespace scenes::chaser {

namespace {

// --- Poses the clips start from ----------------------------------------------------------------

// Feet apart, thumbs in the belt, watching.
Pose Watch(float look) {
    // The spine follows the head with a fifth of the turn: a look of -18 turns the spine by -3.6.
    return Pose{.pelvis = {0, 0, 0},
                .spine = {-4, look * 0.2f, 0},
                .head = {-2, look, 0},
                .shoulderL = {-12, 0, -28},
                .shoulderR = {-12, 0, 28},
                .elbowL = 60,
                .elbowR = 60,
                .hipL = {0, 0, -7},
                .hipR = {0, 0, 7}};
}

// Crouched to sprint, one arm pointing ahead.
Pose Charge() {
    // Pelvis and spine lean by 10 + 14 = 24 and the head pitches back by 18, so the face stays
    // nearly level.
    return Pose{.pelvisOffset = {0, -0.08f, 0},
                .pelvis = {10, 0, 0},
                .spine = {14, 0, 0},
                .head = {-18, 0, 0},
                .shoulderL = {20, 0, -20},
                .shoulderR = {-95, 0, 8},
                .elbowL = 70,
                .elbowR = 10,
                .hipL = {-35, 0, -6},
                .hipR = {15, 0, 6},
                .kneeL = 45,
                .kneeR = 35};
}

}  // namespace

// --- Clips -------------------------------------------------------------------------------------

std::shared_ptr<engine::AnimationClip> IdleClip() {
    // The first and last keys are the same pose, so the loop closes without a jump, and the
    // repeated -18 key holds that look for 0.6 s.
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
    const Pose leap{.pelvisOffset = {0, 0.04f, 0},
                    .spine = {12, 0, 0},
                    .head = {-12, 0, 0},
                    .shoulderL = {-30, 0, -60},
                    .shoulderR = {-30, 0, 60},
                    .elbowL = 30,
                    .elbowR = 30,
                    .hipL = {-75, 0, -6},
                    .hipR = {25, 0, 6},
                    .kneeL = 100,
                    .kneeR = 60};
    // Only the legs differ from the leap: the left knee opens from 100 to 30 to reach for the
    // ground.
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
    const Pose grab{.pelvisOffset = {0, -0.08f, 0.05f},
                    .pelvis = {8, 0, 0},
                    .spine = {25, 0, 0},
                    .head = {-25, 0, 0},
                    .shoulderL = {-85, 0, -10},
                    .shoulderR = {-85, 0, 10},
                    .elbowL = 20,
                    .elbowR = 20,
                    .hipL = {-30, 0, -5},
                    .hipR = {20, 0, 5},
                    .kneeL = 30,
                    .kneeR = 50};
    // The pelvis drops by 0.38, against 0.08 in the grab, which brings down the left knee, bent by
    // 95 under a nearly straight hip.
    const Pose kneel{.pelvisOffset = {0, -0.38f, 0.1f},
                     .pelvis = {5, 0, 0},
                     .spine = {22, 0, 0},
                     .head = {8, 0, 0},
                     .shoulderL = {-60, 0, -10},
                     .shoulderR = {-165, 0, 18},
                     .elbowL = 20,
                     .elbowR = 35,
                     .hipL = {-5, 0, -6},
                     .hipR = {-80, 0, 8},
                     .kneeL = 95,
                     .kneeR = 85};
    // The kneel is keyed twice, so it is held from 0.6 s to the end.
    return PoseClip("End", 1.0f, false, {{0.0f, RunContact(kRunLean, 1)}, {0.25f, grab}, {0.6f, kneel}, {1.0f, kneel}});
}

// Back to the camera after a revive: turned round, jogging, shaking a fist over the shoulder.
std::shared_ptr<engine::AnimationClip> ReverseClip() {
    auto turned = [](Pose p) {
        // The half turn is added to whatever turn the run pose has, while the right arm is
        // replaced outright, so it does not swing with the stride.
        p.pelvis.y += 180;
        p.shoulderR = {-120, 0, 30};
        p.elbowR = 70;
        p.head.y -= 25;
        return p;
    };
    const Pose contact = turned(RunContact(6, 0.6f));
    const Pose passing = turned(RunPassing(6, 0.6f));
    // The turn is applied after Mirror, so the other half of the stride swaps the legs but keeps
    // the raised fist on the right and the glance on the same side.
    return PoseClip("Reverse", 0.8f, true,
                    {{0.0f, contact}, {0.2f, passing}, {0.4f, turned(Mirror(RunContact(6, 0.6f)))},
                     {0.6f, turned(Mirror(RunPassing(6, 0.6f)))}, {0.8f, contact}},
                    engine::ClipInterpolation::Linear);
}

}  // namespace scenes::chaser
