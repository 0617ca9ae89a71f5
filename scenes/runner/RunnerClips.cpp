/*
 * Builds the runner's animation clips from whole-body poses: a function fills in a few Pose values
 * and gives them to PoseClip with key times, a name, a length and a loop flag. Stumbles, deaths
 * and lane switches start on a run pose at kRunLean, so they take over from the run cycle without
 * a visible jump, and the looping clips end on the pose they began with. Poses used at more than
 * one point, such as LyingOnBack and Ready, sit in small helpers so that the clips sharing them
 * stay matched. BoardClip is the exception: it writes position and rotation tracks itself, for the
 * scooter's board.
 */
#include "scenes/runner/RunnerClips.h"

namespace scenes::runner {

using engine::Vec3;

namespace {

// --- Poses the clips start from ----------------------------------------------------------------

Pose Stand() {
    // Fields left out keep Pose's own defaults, here and in the poses below. The ones named must
    // follow Pose's member order, as designated initialisers require. Left and right limbs take
    // opposite z angles to spread evenly to both sides.
    return Pose{.spine = {-2, 0, 0},
                .shoulderL = {2, 0, -7},
                .shoulderR = {2, 0, 7},
                .elbowL = 12,
                .elbowR = 12,
                .hipL = {0, 0, -3},
                .hipR = {0, 0, 3}};
}

// On its toes with its fists up, ready to go.
Pose Ready(float dip) {
    // A larger dip lowers the pelvis and folds the legs with it, the knees bending twice as fast
    // as the hips swing so the feet stay roughly below the body. With dip 0.04 the pelvis sits at
    // -0.07, the hips at -14 and -8 and the knees at 26 and 20. Change the factors together or the
    // feet will drift as it bobs.
    return Pose{.pelvisOffset = {0, -0.03f - dip, 0},
                .pelvis = {6, 0, 0},
                .spine = {8, 0, 0},
                .head = {-10, 0, 0},
                .shoulderL = {-28, 0, -12},
                .shoulderR = {-28, 0, 12},
                .elbowL = 85,
                .elbowR = 85,
                .hipL = {-10 - dip * 100, 0, -4},
                .hipR = {-4 - dip * 100, 0, 4},
                .kneeL = 18 + dip * 200,
                .kneeR = 12 + dip * 200};
}

// Flat on its back, arms flung out: how a head-on hit ends, and where the revive starts.
Pose LyingOnBack() {
    // HitClip ends on this pose and ReviveClip starts on it, so the two join up after a head-on
    // hit. An edit here moves both clips. The -88 pitch lays the body almost level, and the offset
    // takes the pelvis down and back by 0.7 each.
    return Pose{.pelvisOffset = {0, -0.7f, -0.7f},
                .pelvis = {-88, 0, 0},
                .spine = {-2, 0, 0},
                .head = {12, 0, 0},
                .shoulderL = {-170, 0, -80},
                .shoulderR = {-170, 0, 80},
                .elbowL = 20,
                .elbowR = 20,
                .hipL = {-25, 0, -10},
                .hipR = {-5, 0, 12},
                .kneeL = 40,
                .kneeR = 10};
}

}  // namespace

// --- Clips -------------------------------------------------------------------------------------

std::shared_ptr<engine::AnimationClip> MenuIdleClip() {
    // Both looks are copies of Stand with a few fields replaced, so the legs and whatever isn't
    // set again stay at rest. Only the second look moves an arm, which keeps the two halves of the
    // loop from seeming alike.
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
    // Each look is keyed twice to hold it, from 1.0 to 1.5 and from 2.3 to 2.7 seconds. Stand at
    // both 0 and 3.2 closes the loop, and the last key has to stay equal to the length.
    return PoseClip("MenuIdle", 3.2f, true,
                    {{0.0f, Stand()}, {1.0f, lookLeft}, {1.5f, lookLeft}, {2.3f, lookRight}, {2.7f, lookRight}, {3.2f, Stand()}});
}

// Bobs on the spot by moving dip from 0.04 to 0 and back, which raises the pelvis from -0.07 to
// -0.03 and lowers it again every 0.7 seconds.
std::shared_ptr<engine::AnimationClip> ReadyClip() {
    return PoseClip("Idle", 0.7f, true, {{0.0f, Ready(0.04f)}, {0.35f, Ready(0.0f)}, {0.7f, Ready(0.04f)}});
}

// Take-off, tuck, opening out, then reaching for the ground. The runner graph leaves a jump when
// IsJump turns false and not at the clip's end, so a short jump can be cut off before the later
// poses are reached.
std::shared_ptr<engine::AnimationClip> JumpClip() {
    const Pose takeOff{.spine = {10, 0, 0},
                       .head = {-8, 0, 0},
                       .shoulderL = {30, 0, -18},
                       .shoulderR = {-85, 0, 15},
                       .elbowL = 50,
                       .elbowR = 60,
                       .hipL = {-60, 0, 0},
                       .hipR = {22, 0, 0},
                       .kneeL = 75,
                       .kneeR = 25};
    // The highest point of the movement: both knees are pulled up past a right angle, 118 and 122,
    // and the pelvis is lifted by 0.05. The small left and right differences keep it from looking
    // stiff.
    const Pose tuck{.pelvisOffset = {0, 0.05f, 0},
                    .spine = {18, 0, 0},
                    .head = {-14, 0, 0},
                    .shoulderL = {-45, 0, -38},
                    .shoulderR = {-45, 0, 38},
                    .elbowL = 70,
                    .elbowR = 70,
                    .hipL = {-88, 0, -6},
                    .hipR = {-72, 0, 6},
                    .kneeL = 118,
                    .kneeR = 122};
    const Pose open{.spine = {8, 0, 0},
                    .head = {-8, 0, 0},
                    .shoulderL = {-20, 0, -55},
                    .shoulderR = {-20, 0, 55},
                    .elbowL = 30,
                    .elbowR = 30,
                    .hipL = {-38, 0, -4},
                    .hipR = {-8, 0, 4},
                    .kneeL = 28,
                    .kneeR = 45};
    // Takes the back, head and elbows from open and changes only the legs and shoulders. The knees
    // straighten, from 28 to 20 and from 45 to 32, and the arms come down from 55 to 38 degrees
    // out, ready for the ground.
    Pose reach = open;
    reach.hipL = {-26, 0, -4};
    reach.kneeL = 20;
    reach.hipR = {4, 0, 4};
    reach.kneeR = 32;
    reach.shoulderL = {-12, 0, -38};
    reach.shoulderR = {-12, 0, 38};
    return PoseClip("Jump", 0.9f, false, {{0.0f, takeOff}, {0.3f, tuck}, {0.62f, open}, {0.9f, reach}});
}

// Starts at its deepest point, with no key leading into the crouch. The short cross-fade into the
// Land state does that part, so the impact shows at once.
std::shared_ptr<engine::AnimationClip> LandClip() {
    Pose crouch{.pelvisOffset = {0, -0.16f, 0},
                .pelvis = {8, 0, 0},
                .spine = {24, 0, 0},
                .head = {-22, 0, 0},
                .hipL = {-48, 0, 0},
                .hipR = {-48, 0, 0}};
    crouch.hipL.z = -4;
    crouch.hipR.z = 4;
    crouch.kneeL = crouch.kneeR = 88;
    crouch.shoulderL = {-35, 0, -28};
    crouch.shoulderR = {-35, 0, 28};
    crouch.elbowL = crouch.elbowR = 50;
    // Rises into a passing pose of the run at the same lean, so the graph's blend to the run cycle
    // at the clip's end has little left to cover.
    return PoseClip("Land", 0.3f, false, {{0.0f, crouch}, {0.3f, RunPassing(kRunLean, 1)}});
}

// Covers only the way down, in 0.2 seconds. The graph has no clip-end transition out of Slide and
// waits for IsSlide to turn false or for another move, so the last pose must look right for as
// long as a slide lasts.
std::shared_ptr<engine::AnimationClip> SlideClip() {
    // A halfway pose that bends the knees and lowers the pelvis by 0.25, half the final 0.5. It
    // leans forward first, so the legs seem to fold before the body tips back to -50.
    const Pose duck{.pelvisOffset = {0, -0.25f, 0},
                    .spine = {25, 0, 0},
                    .head = {-15, 0, 0},
                    .shoulderL = {-30, 0, -20},
                    .shoulderR = {-30, 0, 20},
                    .elbowL = 50,
                    .elbowR = 50,
                    .hipL = {-60, 0, 0},
                    .hipR = {-60, 0, 0},
                    .kneeL = 100,
                    .kneeR = 100};
    // Low on the ground, leaning back, the left leg out in front and the right one folded under;
    // one hand out forward, the other trailing on the floor.
    const Pose slide{.pelvisOffset = {0, -0.5f, 0.05f},
                     .pelvis = {-50, 0, 0},
                     .spine = {30, 0, 0},
                     .head = {18, 0, 0},
                     .shoulderL = {-55, 0, -30},
                     .shoulderR = {35, 0, 40},
                     .elbowL = 40,
                     .elbowR = 15,
                     .hipL = {-28, 0, -5},
                     .hipR = {12, 0, 8},
                     .kneeL = 10,
                     .kneeR = 112};
    return PoseClip("Slide", 0.2f, false, {{0.0f, duck}, {0.2f, slide}});
}

std::shared_ptr<engine::AnimationClip> LaneClip(bool right) {
    // A sideways hop, leaning into the new lane, the outer arm out for balance.
    Pose hop{.pelvisOffset = {-0.05f, 0.06f, 0},
             .pelvis = {8, 0, 14},
             .spine = {10, -10, 6},
             .head = {-6, -8, -14},
             .shoulderL = {10, 0, -25},
             .shoulderR = {-20, 0, 52},
             .elbowL = 60,
             .elbowR = 50,
             .hipL = {-30, 0, -14},
             .hipR = {10, 0, -6},
             .kneeL = 60,
             .kneeR = 72};
    // The hop is written for the left lane and mirrored for the right. The run poses at both ends
    // aren't mirrored, so either direction hands back to the run on the same foot.
    if (right) hop = Mirror(hop);
    // It ends on the run cycle's first pose, where the run picks up again.
    return PoseClip(right ? "MoveRight" : "MoveLeft", 0.32f, false,
                    {{0.0f, RunPassing(kRunLean, 1)}, {0.11f, hop}, {0.32f, RunContact(kRunLean, 1)}});
}

// Thrown back and twisted within 0.08 seconds, then pitched forward, then back to the contact pose
// it started from. The very short first step makes the knock feel sudden, while the recovery takes
// 0.4 seconds.
std::shared_ptr<engine::AnimationClip> StumbleClip() {
    const Pose jolt{.pelvisOffset = {0, -0.02f, 0},
                    .pelvis = {-10, 15, -8},
                    .spine = {-20, 20, -10},
                    .head = {-20, 10, 8},
                    .shoulderL = {-120, 0, -50},
                    .shoulderR = {-60, 0, 70},
                    .elbowL = 30,
                    .elbowR = 20,
                    .hipL = {-30, 0, 0},
                    .hipR = {20, 0, 0},
                    .kneeL = 40,
                    .kneeR = 60};
    // The back swings from -20 to 25 and the twist changes sign, so the body overshoots the other
    // way before it steadies.
    const Pose stagger{.pelvisOffset = {0, -0.1f, 0},
                       .pelvis = {10, -5, 5},
                       .spine = {25, -8, 4},
                       .head = {-10, 0, 0},
                       .shoulderL = {-40, 0, -40},
                       .shoulderR = {-10, 0, 45},
                       .elbowL = 40,
                       .elbowR = 40,
                       .hipL = {-45, 0, 0},
                       .hipR = {15, 0, 0},
                       .kneeL = 50,
                       .kneeR = 80};
    return PoseClip("Stumble", 0.7f, false,
                    {{0.0f, RunContact(kRunLean, 1)}, {0.08f, jolt}, {0.3f, stagger}, {0.7f, RunContact(kRunLean, 1)}});
}

// The same timing idea as StumbleClip, but for an obstacle straight ahead: the jolt has no twist
// or roll and treats both sides alike.
std::shared_ptr<engine::AnimationClip> StumbleFrontClip() {
    const Pose jolt{.pelvisOffset = {0, 0.02f, -0.08f},
                    .pelvis = {-12, 0, 0},
                    .spine = {-25, 0, 0},
                    .head = {-25, 0, 0},
                    .shoulderL = {-100, 0, -40},
                    .shoulderR = {-100, 0, 40},
                    .elbowL = 20,
                    .elbowR = 20,
                    .hipL = {-35, 0, -5},
                    .hipR = {-35, 0, 5},
                    .kneeL = 30,
                    .kneeR = 30};
    // The pelvis goes from 0.08 behind to 0.05 ahead of its rest position as the body topples
    // forward. The hips part to -50 and 30, one leg catching the fall while the other drags.
    const Pose trip{.pelvisOffset = {0, -0.12f, 0.05f},
                    .pelvis = {15, 0, 0},
                    .spine = {30, 0, 0},
                    .head = {-15, 0, 0},
                    .shoulderL = {-60, 0, -60},
                    .shoulderR = {-60, 0, 60},
                    .elbowL = 30,
                    .elbowR = 30,
                    .hipL = {-50, 0, 0},
                    .hipR = {30, 0, 0},
                    .kneeL = 70,
                    .kneeR = 50};
    return PoseClip("StumbleFront", 0.7f, false,
                    {{0.0f, RunContact(kRunLean, 1)}, {0.08f, jolt}, {0.32f, trip}, {0.7f, RunContact(kRunLean, 1)}});
}

// A backward fall in three steps from the run's contact pose. The pelvis pitch goes -25, -60, -88
// and its height 0.05, -0.4, -0.7, so the runner is lifted by the blow before dropping.
std::shared_ptr<engine::AnimationClip> HitClip() {
    const Pose impact{.pelvisOffset = {0, 0.05f, -0.15f},
                      .pelvis = {-25, 0, 0},
                      .spine = {-30, 0, 0},
                      .head = {-35, 0, 0},
                      .shoulderL = {-150, 0, -40},
                      .shoulderR = {-150, 0, 40},
                      .elbowL = 10,
                      .elbowR = 10,
                      .hipL = {-20, 0, -8},
                      .hipR = {-20, 0, 8},
                      .kneeL = 20,
                      .kneeR = 20};
    // Only the elbows carry over from impact; the lines below replace the other fields that impact
    // sets. A field added to impact would also appear here unless it is set again.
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
    // Not const, because both poses may be replaced by their mirror images below. As written they
    // are for a hit on the right, with the body rolling and moving to the left.
    Pose impact{.pelvisOffset = {-0.05f, 0.03f, -0.05f},
                .pelvis = {-5, -20, 20},
                .spine = {-5, -10, 15},
                .head = {-10, 0, 20},
                .shoulderL = {-80, 0, -70},
                .shoulderR = {-120, 0, 50},
                .elbowL = 20,
                .elbowR = 20,
                .hipL = {-10, 0, -10},
                .hipR = {-5, 0, 25},
                .kneeL = 25,
                .kneeR = 25};
    // On its side: the roll of 86 lays the body down, and the pelvis ends 0.65 to the left and 0.7
    // lower. The limbs are bent unevenly so the body looks limp.
    Pose lying{.pelvisOffset = {-0.65f, -0.7f, -0.2f},
               .pelvis = {0, -30, 86},
               .spine = {10, 0, 5},
               .head = {0, 0, -12},
               .shoulderL = {-90, 0, -40},
               .shoulderR = {-150, 0, 30},
               .elbowL = 40,
               .elbowR = 25,
               .hipL = {-30, 0, 0},
               .hipR = {5, 0, 10},
               .kneeL = 50,
               .kneeR = 20};
    // Both poses have to be mirrored together. With only one of them swapped, the runner would be
    // knocked one way and land on the other side.
    if (fromLeft) {
        impact = Mirror(impact);
        lying = Mirror(lying);
    }
    // The name tells which side was struck, not which way the body falls: fromLeft gives
    // "HitLeft", and the runner ends up lying to the right.
    return PoseClip(fromLeft ? "HitLeft" : "HitRight", 0.75f, false,
                    {{0.0f, RunContact(kRunLean, 1)}, {0.1f, impact}, {0.75f, lying}});
}

// Caught by a vehicle: flattened against it, then slumping.
std::shared_ptr<engine::AnimationClip> HitMovingClip() {
    // Arms and legs are spread in the sideways plane, 130 and 30 degrees to each side, with nearly
    // straight joints, so the body reads as pressed flat.
    const Pose splat{.pelvisOffset = {0, 0.15f, -0.2f},
                     .pelvis = {-20, 0, 0},
                     .spine = {-15, 0, 0},
                     .head = {-25, 0, 0},
                     .shoulderL = {0, 0, -130},
                     .shoulderR = {0, 0, 130},
                     .elbowL = 10,
                     .elbowR = 10,
                     .hipL = {0, 0, -30},
                     .hipR = {0, 0, 30},
                     .kneeL = 15,
                     .kneeR = 15};
    // The pelvis drops from 0.15 above its rest height to 0.3 below, while the head falls from -25
    // to 30 and the knees give way. The runner doesn't reach the floor in this clip.
    const Pose slump{.pelvisOffset = {0, -0.3f, -0.3f},
                     .pelvis = {-10, 0, 0},
                     .spine = {25, 0, 0},
                     .head = {30, 0, 0},
                     .shoulderL = {0, 0, -60},
                     .shoulderR = {0, 0, 60},
                     .elbowL = 30,
                     .elbowR = 30,
                     .hipL = {-30, 0, -20},
                     .hipR = {-30, 0, 20},
                     .kneeL = 60,
                     .kneeR = 60};
    // Keying splat at both 0.06 and 0.25 holds the runner against the vehicle for a moment before
    // the slump begins.
    return PoseClip("HitMoving", 0.6f, false, {{0.0f, RunContact(kRunLean, 1)}, {0.06f, splat}, {0.25f, splat}, {0.6f, slump}});
}

// Up from the floor with a spin, ending ready to run.
std::shared_ptr<engine::AnimationClip> ReviveClip() {
    // The pelvis yaw makes the spin: 0, 120, 240, 320 and then 0 again, the same facing as 360.
    // Each turn stays under 180 degrees, so a step never reads equally well as a turn the other
    // way; keep that if you move the keys.
    Pose sitting{.pelvisOffset = {0, -0.6f, -0.4f},
                 .pelvis = {-30, 120, 0},
                 .spine = {30, 0, 0},
                 .hipL = {-80, 0, 0},
                 .hipR = {-80, 0, 0}};
    sitting.hipL.z = -8;
    sitting.hipR.z = 8;
    sitting.kneeL = sitting.kneeR = 120;
    sitting.shoulderL = {0, 0, -40};
    sitting.shoulderR = {0, 0, 40};
    sitting.elbowL = sitting.elbowR = 20;
    // Ready supplies the bent legs, with the knees at 42 and 36 for this dip. Only the yaw is
    // written into the pelvis, so Ready's forward pitch of 6 is kept.
    Pose crouch = Ready(0.12f);
    crouch.pelvis.y = 240;
    crouch.shoulderL = {-60, 0, -70};
    crouch.shoulderR = {-60, 0, 70};
    Pose rising = Ready(0.05f);
    rising.pelvis.y = 320;
    // Ready(0.05f) puts the pelvis at -0.08, and this brings it back to 0. That is above the final
    // Ready(0.0f) at -0.03, so the runner springs up a little and settles.
    rising.pelvisOffset.y += 0.08f;
    return PoseClip("Reverse", 1.1f, false,
                    {{0.0f, LyingOnBack()}, {0.35f, sitting}, {0.7f, crouch}, {0.9f, rising}, {1.1f, Ready(0.0f)}});
}

std::shared_ptr<engine::AnimationClip> FreeFallClip() {
    const Pose a{.pelvis = {-10, 0, 0},
                 .spine = {-5, 0, 0},
                 .head = {-20, 0, 0},
                 .shoulderL = {-160, 0, -30},
                 .shoulderR = {-140, 0, 45},
                 .elbowL = 20,
                 .elbowR = 30,
                 .hipL = {-40, 0, -6},
                 .hipR = {10, 0, 6},
                 .kneeL = 60,
                 .kneeR = 40};
    // The second pose is the first with its sides exchanged: the left arm takes the right arm's
    // angles with z negated, and so on for the elbows, hips and knees. The back and head have no
    // sideways angles and are kept as they are.
    Pose b = a;
    b.shoulderL = {-140, 0, -45};
    b.elbowL = 30;
    b.shoulderR = {-160, 0, 30};
    b.elbowR = 20;
    b.hipL = {10, 0, -6};
    b.kneeL = 40;
    b.hipR = {-40, 0, 6};
    b.kneeR = 60;
    // Returning to a at 0.6 closes the loop, so the limbs keep flailing for as long as the fall
    // lasts.
    return PoseClip("FreeFall", 0.6f, true, {{0.0f, a}, {0.3f, b}, {0.6f, a}});
}

// A single stance and not a clip. The pelvis turns by -20 and the back by 20 to bring the
// shoulders square to the bar again, and the hips' own 20 points the legs ahead. The head's -16
// likewise cancels the back's forward lean.
Pose RiderPose() {
    return Pose{.pelvisOffset = {0, -0.1f, 0},
                .pelvis = {6, -20, 0},
                .spine = {16, 20, 0},
                .head = {-16, 0, 0},
                .shoulderL = {-70, 0, -8},
                .shoulderR = {-70, 0, 8},
                .elbowL = 22,
                .elbowR = 22,
                .hipL = {-28, 20, -6},
                .hipR = {14, 20, 8},
                .kneeL = 38,
                .kneeR = 42};
}

std::shared_ptr<engine::AnimationClip> BoardClip(std::string name, float length, bool looping,
                                                 std::initializer_list<std::pair<float, std::pair<Vec3, Vec3>>> keys) {
    // Keys are copied into the clip before returning, as the initializer list's values may live no
    // longer than the call.
    auto clip = engine::AnimationClip::Create(std::move(name), length, looping);
    clip->SetInterpolation(engine::ClipInterpolation::Smooth);
    // Tracks are tied to their target by name, so "Board" has to match the name of the scooter's
    // moving part.
    const int move = clip->PositionTrack("Board");
    const int turn = clip->RotationTrack("Board");
    for (const auto& [time, key] : keys) {
        // One time serves both tracks, which keeps the board's position and tilt in step.
        clip->AddKey(move, time, key.first);
        clip->AddKey(turn, time, key.second);
    }
    return clip;
}

}  // namespace scenes::runner
