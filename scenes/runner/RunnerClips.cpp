#include "scenes/runner/RunnerClips.h"

namespace scenes::runner {

using engine::Vec3;

namespace {

// --- Poses the clips start from ----------------------------------------------------------------

Pose Stand() {
    Pose p;
    p.spine = {-2, 0, 0};
    p.shoulderL = {2, 0, -7};
    p.shoulderR = {2, 0, 7};
    p.elbowL = p.elbowR = 12;
    p.hipL = {0, 0, -3};
    p.hipR = {0, 0, 3};
    return p;
}

// On its toes with its fists up, ready to go.
Pose Ready(float dip) {
    Pose p;
    p.pelvisOffset = {0, -0.03f - dip, 0};
    p.pelvis = {6, 0, 0};
    p.spine = {8, 0, 0};
    p.head = {-10, 0, 0};
    p.shoulderL = {-28, 0, -12};
    p.shoulderR = {-28, 0, 12};
    p.elbowL = p.elbowR = 85;
    p.hipL = {-10 - dip * 100, 0, -4};
    p.hipR = {-4 - dip * 100, 0, 4};
    p.kneeL = 18 + dip * 200;
    p.kneeR = 12 + dip * 200;
    return p;
}

// Flat on its back, arms flung out: how a head-on hit ends, and where the revive starts.
Pose LyingOnBack() {
    Pose p;
    p.pelvisOffset = {0, -0.7f, -0.7f};
    p.pelvis = {-88, 0, 0};
    p.spine = {-2, 0, 0};
    p.head = {12, 0, 0};
    p.shoulderL = {-170, 0, -80};
    p.shoulderR = {-170, 0, 80};
    p.elbowL = p.elbowR = 20;
    p.hipL = {-25, 0, -10};
    p.kneeL = 40;
    p.hipR = {-5, 0, 12};
    p.kneeR = 10;
    return p;
}

}  // namespace

// --- Clips -------------------------------------------------------------------------------------

std::shared_ptr<engine::AnimationClip> MenuIdleClip() {
    Pose lookLeft = Stand();
    lookLeft.head = {-4, -22, 0};
    lookLeft.spine = {-4, -4, 0};
    lookLeft.pelvis = {0, 0, -2};
    lookLeft.pelvisOffset = {-0.015f, 0, 0};
    Pose lookRight = Stand();
    lookRight.head = {2, 20, 3};
    lookRight.pelvis = {0, 0, 2};
    lookRight.pelvisOffset = {0.015f, -0.01f, 0};
    lookRight.shoulderR = {-6, 0, 10};
    lookRight.elbowR = 20;
    return PoseClip("MenuIdle", 3.2f, true,
                    {{0.0f, Stand()}, {1.0f, lookLeft}, {1.5f, lookLeft}, {2.3f, lookRight}, {2.7f, lookRight}, {3.2f, Stand()}});
}

std::shared_ptr<engine::AnimationClip> ReadyClip() {
    return PoseClip("Idle", 0.7f, true, {{0.0f, Ready(0.04f)}, {0.35f, Ready(0.0f)}, {0.7f, Ready(0.04f)}});
}

std::shared_ptr<engine::AnimationClip> JumpClip() {
    Pose takeOff;
    takeOff.spine = {10, 0, 0};
    takeOff.head = {-8, 0, 0};
    takeOff.hipL = {-60, 0, 0};
    takeOff.kneeL = 75;
    takeOff.hipR = {22, 0, 0};
    takeOff.kneeR = 25;
    takeOff.shoulderR = {-85, 0, 15};
    takeOff.elbowR = 60;
    takeOff.shoulderL = {30, 0, -18};
    takeOff.elbowL = 50;
    Pose tuck;
    tuck.pelvisOffset = {0, 0.05f, 0};
    tuck.spine = {18, 0, 0};
    tuck.head = {-14, 0, 0};
    tuck.hipL = {-88, 0, -6};
    tuck.kneeL = 118;
    tuck.hipR = {-72, 0, 6};
    tuck.kneeR = 122;
    tuck.shoulderL = {-45, 0, -38};
    tuck.shoulderR = {-45, 0, 38};
    tuck.elbowL = tuck.elbowR = 70;
    Pose open;
    open.spine = {8, 0, 0};
    open.head = {-8, 0, 0};
    open.hipL = {-38, 0, -4};
    open.kneeL = 28;
    open.hipR = {-8, 0, 4};
    open.kneeR = 45;
    open.shoulderL = {-20, 0, -55};
    open.shoulderR = {-20, 0, 55};
    open.elbowL = open.elbowR = 30;
    Pose reach = open;
    reach.hipL = {-26, 0, -4};
    reach.kneeL = 20;
    reach.hipR = {4, 0, 4};
    reach.kneeR = 32;
    reach.shoulderL = {-12, 0, -38};
    reach.shoulderR = {-12, 0, 38};
    return PoseClip("Jump", 0.9f, false, {{0.0f, takeOff}, {0.3f, tuck}, {0.62f, open}, {0.9f, reach}});
}

std::shared_ptr<engine::AnimationClip> LandClip() {
    Pose crouch;
    crouch.pelvisOffset = {0, -0.16f, 0};
    crouch.pelvis = {8, 0, 0};
    crouch.spine = {24, 0, 0};
    crouch.head = {-22, 0, 0};
    crouch.hipL = crouch.hipR = {-48, 0, 0};
    crouch.hipL.z = -4;
    crouch.hipR.z = 4;
    crouch.kneeL = crouch.kneeR = 88;
    crouch.shoulderL = {-35, 0, -28};
    crouch.shoulderR = {-35, 0, 28};
    crouch.elbowL = crouch.elbowR = 50;
    return PoseClip("Land", 0.3f, false, {{0.0f, crouch}, {0.3f, RunPassing(kRunLean, 1)}});
}

std::shared_ptr<engine::AnimationClip> SlideClip() {
    Pose duck;
    duck.pelvisOffset = {0, -0.25f, 0};
    duck.spine = {25, 0, 0};
    duck.head = {-15, 0, 0};
    duck.hipL = duck.hipR = {-60, 0, 0};
    duck.kneeL = duck.kneeR = 100;
    duck.shoulderL = {-30, 0, -20};
    duck.shoulderR = {-30, 0, 20};
    duck.elbowL = duck.elbowR = 50;
    // Low on the ground, leaning back, the left leg out in front and the right one folded under;
    // one hand out forward, the other trailing on the floor.
    Pose slide;
    slide.pelvisOffset = {0, -0.5f, 0.05f};
    slide.pelvis = {-50, 0, 0};
    slide.spine = {30, 0, 0};
    slide.head = {18, 0, 0};
    slide.hipL = {-28, 0, -5};
    slide.kneeL = 10;
    slide.hipR = {12, 0, 8};
    slide.kneeR = 112;
    slide.shoulderL = {-55, 0, -30};
    slide.elbowL = 40;
    slide.shoulderR = {35, 0, 40};
    slide.elbowR = 15;
    return PoseClip("Slide", 0.2f, false, {{0.0f, duck}, {0.2f, slide}});
}

std::shared_ptr<engine::AnimationClip> LaneClip(bool right) {
    // A sideways hop, leaning into the new lane, the outer arm out for balance.
    Pose hop;
    hop.pelvisOffset = {-0.05f, 0.06f, 0};
    hop.pelvis = {8, 0, 14};
    hop.spine = {10, -10, 6};
    hop.head = {-6, -8, -14};
    hop.hipL = {-30, 0, -14};
    hop.kneeL = 60;
    hop.hipR = {10, 0, -6};
    hop.kneeR = 72;
    hop.shoulderR = {-20, 0, 52};
    hop.elbowR = 50;
    hop.shoulderL = {10, 0, -25};
    hop.elbowL = 60;
    if (right) hop = Mirror(hop);
    // It ends on the run cycle's first pose, where the run picks up again.
    return PoseClip(right ? "MoveRight" : "MoveLeft", 0.32f, false,
                    {{0.0f, RunPassing(kRunLean, 1)}, {0.11f, hop}, {0.32f, RunContact(kRunLean, 1)}});
}

std::shared_ptr<engine::AnimationClip> StumbleClip() {
    Pose jolt;
    jolt.pelvisOffset = {0, -0.02f, 0};
    jolt.pelvis = {-10, 15, -8};
    jolt.spine = {-20, 20, -10};
    jolt.head = {-20, 10, 8};
    jolt.shoulderL = {-120, 0, -50};
    jolt.elbowL = 30;
    jolt.shoulderR = {-60, 0, 70};
    jolt.elbowR = 20;
    jolt.hipL = {-30, 0, 0};
    jolt.kneeL = 40;
    jolt.hipR = {20, 0, 0};
    jolt.kneeR = 60;
    Pose stagger;
    stagger.pelvisOffset = {0, -0.1f, 0};
    stagger.pelvis = {10, -5, 5};
    stagger.spine = {25, -8, 4};
    stagger.head = {-10, 0, 0};
    stagger.shoulderL = {-40, 0, -40};
    stagger.shoulderR = {-10, 0, 45};
    stagger.elbowL = stagger.elbowR = 40;
    stagger.hipL = {-45, 0, 0};
    stagger.kneeL = 50;
    stagger.hipR = {15, 0, 0};
    stagger.kneeR = 80;
    return PoseClip("Stumble", 0.7f, false,
                    {{0.0f, RunContact(kRunLean, 1)}, {0.08f, jolt}, {0.3f, stagger}, {0.7f, RunContact(kRunLean, 1)}});
}

std::shared_ptr<engine::AnimationClip> StumbleFrontClip() {
    Pose jolt;
    jolt.pelvisOffset = {0, 0.02f, -0.08f};
    jolt.pelvis = {-12, 0, 0};
    jolt.spine = {-25, 0, 0};
    jolt.head = {-25, 0, 0};
    jolt.shoulderL = {-100, 0, -40};
    jolt.shoulderR = {-100, 0, 40};
    jolt.elbowL = jolt.elbowR = 20;
    jolt.hipL = {-35, 0, -5};
    jolt.hipR = {-35, 0, 5};
    jolt.kneeL = jolt.kneeR = 30;
    Pose trip;
    trip.pelvisOffset = {0, -0.12f, 0.05f};
    trip.pelvis = {15, 0, 0};
    trip.spine = {30, 0, 0};
    trip.head = {-15, 0, 0};
    trip.shoulderL = {-60, 0, -60};
    trip.shoulderR = {-60, 0, 60};
    trip.elbowL = trip.elbowR = 30;
    trip.hipL = {-50, 0, 0};
    trip.kneeL = 70;
    trip.hipR = {30, 0, 0};
    trip.kneeR = 50;
    return PoseClip("StumbleFront", 0.7f, false,
                    {{0.0f, RunContact(kRunLean, 1)}, {0.08f, jolt}, {0.32f, trip}, {0.7f, RunContact(kRunLean, 1)}});
}

std::shared_ptr<engine::AnimationClip> HitClip() {
    Pose impact;
    impact.pelvisOffset = {0, 0.05f, -0.15f};
    impact.pelvis = {-25, 0, 0};
    impact.spine = {-30, 0, 0};
    impact.head = {-35, 0, 0};
    impact.shoulderL = {-150, 0, -40};
    impact.shoulderR = {-150, 0, 40};
    impact.elbowL = impact.elbowR = 10;
    impact.hipL = {-20, 0, -8};
    impact.hipR = {-20, 0, 8};
    impact.kneeL = impact.kneeR = 20;
    Pose falling = impact;
    falling.pelvisOffset = {0, -0.4f, -0.5f};
    falling.pelvis = {-60, 0, 0};
    falling.spine = {-10, 0, 0};
    falling.head = {10, 0, 0};
    falling.shoulderL = {-160, 0, -70};
    falling.shoulderR = {-160, 0, 70};
    falling.hipL = {-40, 0, -10};
    falling.hipR = {-40, 0, 10};
    falling.kneeL = falling.kneeR = 30;
    return PoseClip("Hit", 0.8f, false,
                    {{0.0f, RunContact(kRunLean, 1)}, {0.1f, impact}, {0.45f, falling}, {0.8f, LyingOnBack()}});
}

// Knocked over to the left by a hit on the right.
std::shared_ptr<engine::AnimationClip> SideHitClip(bool fromLeft) {
    Pose impact;
    impact.pelvisOffset = {-0.05f, 0.03f, -0.05f};
    impact.pelvis = {-5, -20, 20};
    impact.spine = {-5, -10, 15};
    impact.head = {-10, 0, 20};
    impact.shoulderL = {-80, 0, -70};
    impact.shoulderR = {-120, 0, 50};
    impact.elbowL = impact.elbowR = 20;
    impact.hipL = {-10, 0, -10};
    impact.hipR = {-5, 0, 25};
    impact.kneeL = impact.kneeR = 25;
    Pose lying;
    lying.pelvisOffset = {-0.65f, -0.7f, -0.2f};
    lying.pelvis = {0, -30, 86};
    lying.spine = {10, 0, 5};
    lying.head = {0, 0, -12};
    lying.shoulderL = {-90, 0, -40};
    lying.shoulderR = {-150, 0, 30};
    lying.elbowL = 40;
    lying.elbowR = 25;
    lying.hipL = {-30, 0, 0};
    lying.kneeL = 50;
    lying.hipR = {5, 0, 10};
    lying.kneeR = 20;
    if (fromLeft) {
        impact = Mirror(impact);
        lying = Mirror(lying);
    }
    return PoseClip(fromLeft ? "HitLeft" : "HitRight", 0.75f, false,
                    {{0.0f, RunContact(kRunLean, 1)}, {0.1f, impact}, {0.75f, lying}});
}

// Caught by a vehicle: flattened against it, then slumping.
std::shared_ptr<engine::AnimationClip> HitMovingClip() {
    Pose splat;
    splat.pelvisOffset = {0, 0.15f, -0.2f};
    splat.pelvis = {-20, 0, 0};
    splat.spine = {-15, 0, 0};
    splat.head = {-25, 0, 0};
    splat.shoulderL = {0, 0, -130};
    splat.shoulderR = {0, 0, 130};
    splat.elbowL = splat.elbowR = 10;
    splat.hipL = {0, 0, -30};
    splat.hipR = {0, 0, 30};
    splat.kneeL = splat.kneeR = 15;
    Pose slump;
    slump.pelvisOffset = {0, -0.3f, -0.3f};
    slump.pelvis = {-10, 0, 0};
    slump.spine = {25, 0, 0};
    slump.head = {30, 0, 0};
    slump.shoulderL = {0, 0, -60};
    slump.shoulderR = {0, 0, 60};
    slump.elbowL = slump.elbowR = 30;
    slump.hipL = {-30, 0, -20};
    slump.hipR = {-30, 0, 20};
    slump.kneeL = slump.kneeR = 60;
    return PoseClip("HitMoving", 0.6f, false, {{0.0f, RunContact(kRunLean, 1)}, {0.06f, splat}, {0.25f, splat}, {0.6f, slump}});
}

// Up from the floor with a spin, ending ready to run.
std::shared_ptr<engine::AnimationClip> ReviveClip() {
    Pose sitting;
    sitting.pelvisOffset = {0, -0.6f, -0.4f};
    sitting.pelvis = {-30, 120, 0};
    sitting.spine = {30, 0, 0};
    sitting.hipL = sitting.hipR = {-80, 0, 0};
    sitting.hipL.z = -8;
    sitting.hipR.z = 8;
    sitting.kneeL = sitting.kneeR = 120;
    sitting.shoulderL = {0, 0, -40};
    sitting.shoulderR = {0, 0, 40};
    sitting.elbowL = sitting.elbowR = 20;
    Pose crouch = Ready(0.12f);
    crouch.pelvis.y = 240;
    crouch.shoulderL = {-60, 0, -70};
    crouch.shoulderR = {-60, 0, 70};
    Pose rising = Ready(0.05f);
    rising.pelvis.y = 320;
    rising.pelvisOffset.y += 0.08f;
    return PoseClip("Reverse", 1.1f, false,
                    {{0.0f, LyingOnBack()}, {0.35f, sitting}, {0.7f, crouch}, {0.9f, rising}, {1.1f, Ready(0.0f)}});
}

std::shared_ptr<engine::AnimationClip> FreeFallClip() {
    Pose a;
    a.pelvis = {-10, 0, 0};
    a.spine = {-5, 0, 0};
    a.head = {-20, 0, 0};
    a.shoulderL = {-160, 0, -30};
    a.elbowL = 20;
    a.shoulderR = {-140, 0, 45};
    a.elbowR = 30;
    a.hipL = {-40, 0, -6};
    a.kneeL = 60;
    a.hipR = {10, 0, 6};
    a.kneeR = 40;
    Pose b = a;
    b.shoulderL = {-140, 0, -45};
    b.elbowL = 30;
    b.shoulderR = {-160, 0, 30};
    b.elbowR = 20;
    b.hipL = {10, 0, -6};
    b.kneeL = 40;
    b.hipR = {-40, 0, 6};
    b.kneeR = 60;
    return PoseClip("FreeFall", 0.6f, true, {{0.0f, a}, {0.3f, b}, {0.6f, a}});
}

Pose RiderPose() {
    Pose p;
    p.pelvisOffset = {0, -0.1f, 0};
    p.pelvis = {6, -20, 0};
    p.spine = {16, 20, 0};
    p.head = {-16, 0, 0};
    p.hipL = {-28, 20, -6};
    p.kneeL = 38;
    p.hipR = {14, 20, 8};
    p.kneeR = 42;
    p.shoulderL = {-70, 0, -8};
    p.shoulderR = {-70, 0, 8};
    p.elbowL = p.elbowR = 22;
    return p;
}

std::shared_ptr<engine::AnimationClip> BoardClip(std::string name, float length, bool looping,
                                                 std::initializer_list<std::pair<float, std::pair<Vec3, Vec3>>> keys) {
    auto clip = engine::AnimationClip::Create(std::move(name), length, looping);
    clip->SetInterpolation(engine::ClipInterpolation::Smooth);
    const int move = clip->PositionTrack("Board");
    const int turn = clip->RotationTrack("Board");
    for (const auto& [time, key] : keys) {
        clip->AddKey(move, time, key.first);
        clip->AddKey(turn, time, key.second);
    }
    return clip;
}

}  // namespace scenes::runner
