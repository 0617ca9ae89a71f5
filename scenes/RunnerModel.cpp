#include "scenes/RunnerModel.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextureFactory.h"
#include "game/run/CharacterVisualController.h"
#include "game/run/MainCharacterController.h"
#include "game/run/PlayerShadowFollow.h"
#include "scenes/BodyMaterialFollow.h"
#include "scenes/CharacterFigure.h"
#include "scenes/RunAnimationSpeed.h"

#include <string>
#include <utility>
#include <vector>

namespace scenes {

namespace {

using engine::AnimationGraph;
using engine::Color;
using engine::SceneObject;
using engine::Vec3;

// The runner's colours: a saturated blue, orange and red that none of the track's greys,
// yellows, browns and beiges come near, so the runner reads at a glance at any distance.
namespace Look {
constexpr Color Skin = Color::Hex(0xf1bc94);
constexpr Color SkinShade = Color::Hex(0xd9977a);
constexpr Color Hair = Color::Hex(0x3a2316);
constexpr Color Eye = Color::Hex(0x201a1a);
constexpr Color Hoodie = Color::Hex(0x2f66f2);
constexpr Color HoodieShade = Color::Hex(0x2148b8);
constexpr Color Jeans = Color::Hex(0x2b3452);
constexpr Color JeansShade = Color::Hex(0x1f263d);
constexpr Color Belt = Color::Hex(0x1c1c22);
constexpr Color Backpack = Color::Hex(0xff9a1f);
constexpr Color BackpackShade = Color::Hex(0xe56a12);
constexpr Color Zip = Color::Hex(0xffe04a);
constexpr Color Strap = Color::Hex(0x30343f);
constexpr Color Cap = Color::Hex(0xf2343a);
constexpr Color White = Color::Hex(0xf6f6f3);
constexpr Color Shoe = Color::Hex(0xf2343a);
// Dark rubber: a white sole under a lit shoe reads as a white block from the run camera.
constexpr Color Sole = Color::Hex(0x3a3c44);
constexpr Color ScooterBody = Color::Hex(0x19c2b4);
constexpr Color ScooterTrim = Color::Hex(0xf6f6f3);
constexpr Color Grip = Color::Hex(0x23252b);
constexpr Color Steel = Color::Hex(0x9aa3ad);
constexpr Color JetGlow = Color::Hex(0x6ff4ff);
constexpr Color Dust = Color{0.86f, 0.83f, 0.77f, 0.75f};
}  // namespace Look

// --- Meshes ------------------------------------------------------------------------------------

FigureMeshes RunnerMeshes() {
    using L = FigureMeshBuilder;
    FigureMeshes m;
    if (engine::MeshLibrary::Contains("Runner/Torso")) {
        m.pelvis = engine::MeshLibrary::Get("Runner/Pelvis");
        m.torso = engine::MeshLibrary::Get("Runner/Torso");
        m.head = engine::MeshLibrary::Get("Runner/Head");
        m.upperArm = engine::MeshLibrary::Get("Runner/UpperArm");
        m.lowerArm = engine::MeshLibrary::Get("Runner/LowerArm");
        m.thigh = engine::MeshLibrary::Get("Runner/Thigh");
        m.shin = engine::MeshLibrary::Get("Runner/Shin");
        return m;
    }
    m.pelvis = L()
                   .Box({0, -0.03f, 0}, {0.38f, 0.2f, 0.25f}, Look::Jeans, 0.07f)
                   .Box({0, 0.06f, 0}, {0.39f, 0.05f, 0.26f}, Look::Belt, 0.02f)
                   .Register("Runner/Pelvis");
    m.torso = L()
                  // The hoodie, wider at the chest, with its front pocket and the hood behind the neck.
                  .Box({0, 0.2f, 0}, {0.44f, 0.42f, 0.27f}, Look::Hoodie, 0.1f)
                  .Box({0, 0.34f, 0}, {0.5f, 0.22f, 0.28f}, Look::Hoodie, 0.1f)
                  .Box({0, 0.07f, 0.128f}, {0.32f, 0.11f, 0.03f}, Look::HoodieShade, 0.015f)
                  .Sphere({0, 0.45f, -0.1f}, {0.17f, 0.08f, 0.11f}, Look::HoodieShade)
                  .Capsule({0, 0.48f, 0}, 0.07f, 0.16f, Look::Skin)
                  // The backpack, its pocket and zip, and the straps over the chest.
                  .Box({0, 0.25f, -0.215f}, {0.38f, 0.4f, 0.18f}, Look::Backpack, 0.07f)
                  .Box({0, 0.14f, -0.31f}, {0.28f, 0.15f, 0.05f}, Look::BackpackShade, 0.02f)
                  .Box({0, 0.33f, -0.308f}, {0.3f, 0.022f, 0.02f}, Look::Zip, 0.0f)
                  .Box({-0.12f, 0.27f, 0.137f}, {0.06f, 0.35f, 0.02f}, Look::Strap, 0.008f)
                  .Box({0.12f, 0.27f, 0.137f}, {0.06f, 0.35f, 0.02f}, Look::Strap, 0.008f)
                  .Register("Runner/Torso");
    // The head is a little large for the body, as suits a cartoon figure read from afar.
    m.head = L()
                 .Sphere({0, 0.19f, 0.01f}, {0.185f, 0.205f, 0.195f}, Look::Skin)
                 .Sphere({0, 0.21f, -0.038f}, {0.19f, 0.195f, 0.184f}, Look::Hair)
                 .Sphere({-0.186f, 0.175f, -0.01f}, {0.032f, 0.054f, 0.043f}, Look::Skin)
                 .Sphere({0.186f, 0.175f, -0.01f}, {0.032f, 0.054f, 0.043f}, Look::Skin)
                 .Sphere({-0.067f, 0.2f, 0.178f}, {0.028f, 0.037f, 0.022f}, Look::Eye)
                 .Sphere({0.067f, 0.2f, 0.178f}, {0.028f, 0.037f, 0.022f}, Look::Eye)
                 .Sphere({0, 0.146f, 0.207f}, {0.032f, 0.032f, 0.032f}, Look::SkinShade)
                 .Box({0, 0.082f, 0.186f}, {0.07f, 0.017f, 0.022f}, Look::SkinShade, 0.0f)
                 // The cap: a dome over the hair, a brim, a button on top and the strap's gap behind.
                 .Sphere({0, 0.275f, -0.005f}, {0.203f, 0.138f, 0.207f}, Look::Cap)
                 .Box({0, 0.238f, 0.215f}, {0.29f, 0.028f, 0.18f}, Look::Cap, 0.013f, {-8, 0, 0})
                 .Sphere({0, 0.41f, 0}, {0.03f, 0.022f, 0.03f}, Look::White)
                 .Box({0, 0.216f, -0.192f}, {0.1f, 0.043f, 0.022f}, Look::White, 0.008f)
                 .Register("Runner/Head");
    m.upperArm = L()
                     .Sphere({0, -0.01f, 0}, {0.086f, 0.086f, 0.086f}, Look::Hoodie)
                     .Capsule({0, -0.115f, 0}, 0.084f, 0.29f, Look::Hoodie)
                     .Register("Runner/UpperArm");
    m.lowerArm = L()
                     .Capsule({0, -0.06f, 0}, 0.076f, 0.18f, Look::Hoodie)
                     .Cylinder({0, -0.145f, 0}, 0.072f, 0.04f, Look::HoodieShade)
                     .Capsule({0, -0.17f, 0}, 0.055f, 0.1f, Look::Skin)
                     .Sphere({0, -0.24f, 0.005f}, {0.068f, 0.076f, 0.06f}, Look::Skin)
                     .Register("Runner/LowerArm");
    m.thigh = L().Capsule({0, -0.17f, 0}, 0.108f, 0.44f, Look::Jeans).Register("Runner/Thigh");
    m.shin = L()
                 .Capsule({0, -0.13f, 0}, 0.093f, 0.34f, Look::Jeans)
                 .Cylinder({0, -0.255f, 0}, 0.098f, 0.05f, Look::JeansShade)
                 .Box({0, -0.315f, 0.05f}, {0.16f, 0.12f, 0.31f}, Look::Shoe, 0.05f)
                 .Box({0, -0.33f, 0.18f}, {0.15f, 0.07f, 0.07f}, Look::White, 0.03f)
                 .Box({0, -0.355f, 0.05f}, {0.17f, 0.04f, 0.32f}, Look::Sole, 0.015f)
                 .Register("Runner/Shin");
    return m;
}

engine::Mesh* ScooterMesh() {
    if (engine::MeshLibrary::Contains("Runner/Scooter")) return engine::MeshLibrary::Get("Runner/Scooter");
    return FigureMeshBuilder()
        .Box({0, 0.12f, 0}, {0.52f, 0.1f, 1.3f}, Look::ScooterBody, 0.05f)
        .Box({0, 0.175f, -0.02f}, {0.36f, 0.015f, 1.05f}, Look::Grip, 0.0f)
        .Box({0, 0.1f, 0}, {0.56f, 0.04f, 1.34f}, Look::ScooterTrim, 0.02f)
        .Cylinder({0, 0.62f, 0.52f}, 0.04f, 1.0f, Look::Steel, {-12, 0, 0})
        .Capsule({0, 1.12f, 0.62f}, 0.035f, 0.62f, Look::Grip, {0, 0, 90})
        .Box({0, 0.25f, 0.6f}, {0.34f, 0.18f, 0.16f}, Look::ScooterBody, 0.05f)
        .Cylinder({-0.16f, 0.12f, -0.68f}, 0.09f, 0.2f, Look::Steel, {90, 0, 0})
        .Cylinder({0.16f, 0.12f, -0.68f}, 0.09f, 0.2f, Look::Steel, {90, 0, 0})
        .Register("Runner/Scooter");
}

engine::Mesh* ScooterGlowMesh() {
    if (engine::MeshLibrary::Contains("Runner/ScooterGlow")) return engine::MeshLibrary::Get("Runner/ScooterGlow");
    return FigureMeshBuilder()
        .Cylinder({-0.16f, 0.12f, -0.79f}, 0.065f, 0.02f, Color::White(), {90, 0, 0})
        .Cylinder({0.16f, 0.12f, -0.79f}, 0.065f, 0.02f, Color::White(), {90, 0, 0})
        .Box({0, 0.05f, 0}, {0.4f, 0.02f, 1.0f}, Color::White(), 0.0f)
        .Register("Runner/ScooterGlow");
}

const std::shared_ptr<engine::Material>& ScooterGlowMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Runner Scooter Glow", Look::JetGlow);
        m->SetLit(false);
        return m;
    }();
    return material;
}

// --- Poses and clips -----------------------------------------------------------------------------

constexpr float kRunLean = 14.0f;
constexpr float kRunCycleSeconds = 0.62f;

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

// The rider's stance on the scooter's deck, hands on the bar.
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

// --- Effects -----------------------------------------------------------------------------------

engine::ParticleEffect& AddEffect(SceneObject& parent, std::string name, Vec3 position, const engine::ParticleSettings& s) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    object.Node().SetLocalPosition(position);
    return object.AddComponent<engine::ParticleEffect>(s);
}

engine::ParticleSettings Burst(int count, float lifeMin, float lifeMax) {
    engine::ParticleSettings s;
    s.looping = false;
    s.playOnEnable = false;
    s.duration = 0.1f;
    s.emissionRate = 0;
    s.burstCount = count;
    s.maxParticles = count;
    s.lifetimeMin = lifeMin;
    s.lifetimeMax = lifeMax;
    return s;
}

engine::ParticleSettings Stream(float rate, float lifeMin, float lifeMax, int capacity) {
    engine::ParticleSettings s;
    s.looping = true;
    s.playOnEnable = false;
    s.emissionRate = rate;
    s.maxParticles = capacity;
    s.lifetimeMin = lifeMin;
    s.lifetimeMax = lifeMax;
    return s;
}

void AddEffects(SceneObject& runner, SceneObject& head, game::CharacterVisualController& v) {
    engine::ParticleSettings land = Burst(12, 0.35f, 0.6f);
    land.speedMin = 1.2f;
    land.speedMax = 2.6f;
    land.spreadDegrees = 80;
    land.shapeRadius = 0.25f;
    land.gravity = {0, -1.5f, 0};
    land.drag = 2.5f;
    land.startSize = 0.25f;
    land.endSize = 0.6f;
    land.startColor = Look::Dust;
    land.endColor = Look::Dust.WithAlpha(0);
    v._playerLandParticles = &AddEffect(runner, "LandDust", {0, 0.05f, 0}, land);

    engine::ParticleSettings slide = Stream(40, 0.3f, 0.5f, 32);
    slide.speedMin = 1.0f;
    slide.speedMax = 2.5f;
    slide.direction = {0, 0.6f, -1};
    slide.spreadDegrees = 35;
    slide.shapeRadius = 0.15f;
    slide.startSize = 0.2f;
    slide.endSize = 0.5f;
    slide.startColor = Look::Dust;
    slide.endColor = Look::Dust.WithAlpha(0);
    v._playerSlideParticles = &AddEffect(runner, "SlideDust", {0, 0.05f, 0.35f}, slide);

    engine::ParticleSettings impact = Burst(14, 0.25f, 0.4f);
    impact.speedMin = 3;
    impact.speedMax = 5;
    impact.direction = {0, 0.3f, 1};
    impact.spreadDegrees = 70;
    impact.startSize = 0.16f;
    impact.endSize = 0;
    impact.startColor = Color::Hex(0xfff3b0);
    impact.endColor = Color::Hex(0xffb13b, 0);
    impact.blend = engine::BlendMode::Additive;
    v._stumbleImpactParticles = &AddEffect(runner, "StumbleImpact", {0, 1.1f, 0.35f}, impact);

    engine::ParticleSettings death = Burst(30, 0.5f, 0.9f);
    death.speedMin = 2;
    death.speedMax = 5;
    death.spreadDegrees = 180;
    death.gravity = {0, -6, 0};
    death.startSize = 0.22f;
    death.endSize = 0;
    death.startColor = Color::Hex(0xffe76a);
    death.endColor = Color::Hex(0xffffff, 0);
    death.blend = engine::BlendMode::Additive;
    v._deathParticles = &AddEffect(runner, "DeathBurst", {0, 1.0f, 0}, death);

    engine::ParticleSettings poof = Burst(24, 0.4f, 0.7f);
    poof.speedMin = 1.5f;
    poof.speedMax = 3.5f;
    poof.spreadDegrees = 180;
    poof.drag = 3;
    poof.shapeRadius = 0.4f;
    poof.startSize = 0.4f;
    poof.endSize = 0.9f;
    poof.startColor = Color{1, 1, 1, 0.85f};
    poof.endColor = Color{1, 1, 1, 0};
    v._scooterPoofParticles = &AddEffect(runner, "ScooterPoof", {0, 0.9f, 0}, poof);

    // Stars circling above the head while the runner is stumbling.
    engine::ParticleSettings dizzy = Stream(12, 0.5f, 0.7f, 12);
    dizzy.playOnEnable = true;
    dizzy.worldSpace = false;
    dizzy.speedMin = 0.2f;
    dizzy.speedMax = 0.5f;
    dizzy.spreadDegrees = 90;
    dizzy.shapeRadius = 0.28f;
    dizzy.startSize = 0.13f;
    dizzy.endSize = 0.04f;
    dizzy.startColor = Color::Hex(0xfff06a);
    dizzy.endColor = Color::Hex(0xffc23a, 0);
    dizzy.blend = engine::BlendMode::Additive;
    engine::ParticleEffect& stars = AddEffect(head, "StumbleStars", {0, 0.48f, 0}, dizzy);
    stars.Owner().SetActive(false);
    v._stumbleParticle = &stars.Owner();

    // The power-ups' auras, moving with the runner.
    auto aura = [&](game::EPowerUpType type, const char* name, Color from, Color to, float size, float rate) {
        engine::ParticleSettings s = Stream(rate, 0.5f, 0.9f, 40);
        s.worldSpace = false;
        s.speedMin = 0.2f;
        s.speedMax = 0.6f;
        s.spreadDegrees = 60;
        s.shapeRadius = 0.55f;
        s.startSize = size;
        s.endSize = size * 0.3f;
        s.startColor = from;
        s.endColor = to;
        s.blend = engine::BlendMode::Additive;
        v._powerUpActiveParticleList.push_back({type, &AddEffect(runner, name, {0, 0.95f, 0}, s)});
    };
    aura(game::EPowerUpType::Magnet, "MagnetAura", Color::Hex(0xffd84a, 0.9f), Color::Hex(0xff8a2a, 0), 0.14f, 24);
    aura(game::EPowerUpType::Shield, "ShieldAura", Color::Hex(0x7fe8ff, 0.5f), Color::Hex(0x3a7bff, 0), 0.45f, 28);
    aura(game::EPowerUpType::CoinDouble, "DoubleCoinAura", Color::Hex(0xffef8a, 0.9f), Color::Hex(0xffb020, 0), 0.1f, 18);
}

// The scooter and its rider; the rider's renderers go to `riderRenderers`.
SceneObject& BuildScooter(SceneObject& runner, const FigureMeshes& meshes, std::vector<engine::MeshRenderer*>& riderRenderers) {
    SceneObject& scooter = SceneObject::Create("Scooter", &runner);
    SceneObject& board = SceneObject::Create("Board", &scooter);
    board.AddComponent<engine::MeshRenderer>(ScooterMesh(), RunnerBodyMaterial());
    board.AddComponent<engine::MeshRenderer>(ScooterGlowMesh(), ScooterGlowMaterial());
    SceneObject& rider = SceneObject::Create("Rider", &board);
    rider.Node().SetLocalPosition({0, 0.17f, -0.12f});
    const Figure riderFigure = BuildFigure(rider, meshes, RunnerBodyMaterial());
    ApplyPose(riderFigure, RiderPose());
    riderRenderers = riderFigure.renderers;

    engine::ParticleSettings jets = Stream(50, 0.25f, 0.4f, 24);
    jets.playOnEnable = true;
    jets.speedMin = 2;
    jets.speedMax = 3;
    jets.direction = {0, 0, -1};
    jets.spreadDegrees = 8;
    jets.shapeRadius = 0.08f;
    jets.startSize = 0.22f;
    jets.endSize = 0.05f;
    jets.startColor = Color::Hex(0x8ff7ff, 0.9f);
    jets.endColor = Color::Hex(0x3a7bff, 0);
    jets.blend = engine::BlendMode::Additive;
    AddEffect(board, "Jets", {0, 0.12f, -0.82f}, jets);

    scooter.AddComponent<engine::AnimationController>(ScooterGraph());
    return scooter;
}

SceneObject& BuildShadow(SceneObject& runner, SceneObject& groundCheck, game::PlayerShadowFollow*& follow) {
    SceneObject& shadow = SceneObject::Create("PlayerShadow", &runner);
    shadow.Node().SetLocalScale({0.9f, 1, 0.75f});
    auto& renderer = shadow.AddComponent<engine::MeshRenderer>("Plane", BlobShadowMaterial());
    follow = &runner.AddComponent<game::PlayerShadowFollow>();
    follow->GroundCheck = &groundCheck;
    follow->PlayerShadow = &shadow;
    follow->_shadowRenderer = &renderer;
    follow->_playerGroundedShadowAlphaValue = 0.55f;
    follow->_playerJumpedShadowAlphaValue = 0.15f;
    follow->_shadowPositionOffset = {0, 0.02f, 0};
    return shadow;
}

}  // namespace

const std::shared_ptr<engine::Material>& RunnerBodyMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Runner Body", Color::White());
        m->SetFloat(engine::MaterialProperty::kSmoothness, 0.25f);
        return m;
    }();
    return material;
}

const std::shared_ptr<engine::Material>& RunnerShieldMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = RunnerBodyMaterial()->Clone();
        m->SetColor(engine::MaterialProperty::kBaseColor, Color::Hex(0xc8f4ff));
        m->SetColor(engine::MaterialProperty::kEmissionColor, Color::Hex(0x1f5f8f));
        m->SetFloat(engine::MaterialProperty::kSmoothness, 0.8f);
        return m;
    }();
    return material;
}

const std::shared_ptr<engine::Material>& BlobShadowMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Blob Shadow", Color::Hex(0x10121c));
        m->SetTexture(engine::MaterialProperty::kBaseMap,
                      engine::TextureFactory::RadialGlow(64, Color::White(), Color::White().WithAlpha(0), 1.6f));
        m->SetBlend(engine::BlendMode::Alpha);
        m->SetLit(false);
        return m;
    }();
    return material;
}

std::shared_ptr<const AnimationGraph> RunnerGraph() {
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
        g->AddTransition(kAny, g->AddState("HitRight", SideHitClip(false))).OnTrigger("HitRight").CrossFade(0.05f);
        g->AddTransition(kAny, g->AddState("HitLeft", SideHitClip(true))).OnTrigger("HitLeft").CrossFade(0.05f);
        g->AddTransition(kAny, g->AddState("HitMoving", HitMovingClip())).OnTrigger("HitMoving").CrossFade(0.04f);
        g->AddTransition(kAny, revive).OnTrigger("Reverse").CrossFade(0.25f);
        g->AddTransition(kAny, freeFall).OnTrigger("FreeFall").CrossFade(0.2f);
        g->AddTransition(kAny, land).OnTrigger("Land").CrossFade(0.05f);
        g->AddTransition(kAny, idle).OnTrigger("Idle").CrossFade(0.3f);
        g->AddTransition(kAny, run).OnTrigger("Run").CrossFade(0.2f);

        // While running: stumbles, lane switches, jumps and slides. Not from a death or a fall,
        // so a request left over from the moment of a death never plays after it.
        for (const int from : {run, land, left, right, stumble, stumbleFront}) {
            g->AddTransition(from, stumble).OnTrigger("Stumble").CrossFade(0.05f);
            g->AddTransition(from, stumbleFront).OnTrigger("StumbleFront").CrossFade(0.05f);
            g->AddTransition(from, jump).WhenBool("IsJump", true).CrossFade(0.06f);
            g->AddTransition(from, slide).WhenBool("IsSlide", true).CrossFade(0.08f);
            g->AddTransition(from, left).OnTrigger("MoveLeft").CrossFade(0.06f);
            g->AddTransition(from, right).OnTrigger("MoveRight").CrossFade(0.06f);
        }
        g->AddTransition(jump, stumble).OnTrigger("Stumble").CrossFade(0.05f);
        g->AddTransition(jump, stumbleFront).OnTrigger("StumbleFront").CrossFade(0.05f);
        g->AddTransition(jump, slide).WhenBool("IsSlide", true).CrossFade(0.06f);
        g->AddTransition(jump, land).WhenBool("IsJump", false).CrossFade(0.05f);
        g->AddTransition(slide, stumble).OnTrigger("Stumble").CrossFade(0.05f);
        g->AddTransition(slide, stumbleFront).OnTrigger("StumbleFront").CrossFade(0.05f);
        g->AddTransition(slide, jump).WhenBool("IsJump", true).CrossFade(0.06f);
        g->AddTransition(slide, run).WhenBool("IsSlide", false).CrossFade(0.15f);

        // Short moves hand back to the run cycle.
        for (const int from : {land, left, right, stumble, stumbleFront}) {
            g->AddTransition(from, run).OnClipEnd().CrossFade(0.1f);
        }
        g->AddTransition(revive, idle).OnClipEnd().CrossFade(0.15f);
        return std::shared_ptr<const AnimationGraph>(std::move(g));
    }();
    return graph;
}

std::shared_ptr<const AnimationGraph> ScooterGraph() {
    static const std::shared_ptr<const AnimationGraph> graph = [] {
        using K = std::pair<Vec3, Vec3>;
        auto g = std::make_shared<AnimationGraph>();
        const int climb = g->AddState("Climb", BoardClip("Climb", 0.8f, true,
                                                          {{0.0f, K{{0, 0, 0}, {-14, 0, 2}}},
                                                           {0.4f, K{{0, 0.05f, 0}, {-16, 0, -2}}},
                                                           {0.8f, K{{0, 0, 0}, {-14, 0, 2}}}}));
        const int cruise = g->AddState("Cruise", BoardClip("Cruise", 1.6f, true,
                                                            {{0.0f, K{{0, 0, 0}, {0, 0, 2}}},
                                                             {0.8f, K{{0, 0.08f, 0}, {-2, 0, -2}}},
                                                             {1.6f, K{{0, 0, 0}, {0, 0, 2}}}}));
        const int left = g->AddState("LeanLeft", BoardClip("LeanLeft", 0.4f, false,
                                                            {{0.0f, K{{0, 0, 0}, {0, 0, 0}}},
                                                             {0.15f, K{{0, 0.04f, 0}, {0, -8, 22}}},
                                                             {0.4f, K{{0, 0, 0}, {0, 0, 0}}}}));
        const int right = g->AddState("LeanRight", BoardClip("LeanRight", 0.4f, false,
                                                              {{0.0f, K{{0, 0, 0}, {0, 0, 0}}},
                                                               {0.15f, K{{0, 0.04f, 0}, {0, 8, -22}}},
                                                               {0.4f, K{{0, 0, 0}, {0, 0, 0}}}}));
        g->SetDefaultState(climb);
        g->AddTransition(AnimationGraph::kAnyState, cruise).OnTrigger("Move").CrossFade(0.3f);
        for (const int from : {climb, cruise, left, right}) {
            g->AddTransition(from, left).OnTrigger("MoveLeft").CrossFade(0.08f);
            g->AddTransition(from, right).OnTrigger("MoveRight").CrossFade(0.08f);
        }
        g->AddTransition(left, cruise).OnClipEnd().CrossFade(0.1f);
        g->AddTransition(right, cruise).OnClipEnd().CrossFade(0.1f);
        return std::shared_ptr<const AnimationGraph>(std::move(g));
    }();
    return graph;
}

RunnerModel BuildRunnerModel(SceneObject& runner, SceneObject& groundCheck) {
    RunnerModel r;
    const FigureMeshes meshes = RunnerMeshes();
    SceneObject& model = SceneObject::Create("Model", &runner);
    const Figure figure = BuildFigure(model, meshes, RunnerBodyMaterial());
    r.model = &model;
    r.animator = &model.AddComponent<engine::AnimationController>(RunnerGraph());

    std::vector<engine::MeshRenderer*> riderRenderers;
    SceneObject& scooter = BuildScooter(runner, meshes, riderRenderers);
    r.scooter = &scooter;
    r.scooterAnimator = scooter.GetComponent<engine::AnimationController>();

    // The body's look (and the rider's) follows the torso's material, which the presentation
    // swaps. On the runner's object: it must keep working while the model is hidden.
    auto& follow = runner.AddComponent<BodyMaterialFollow>();
    follow.Leader = figure.torso;
    for (engine::MeshRenderer* renderer : figure.renderers) {
        if (renderer != figure.torso) follow.Followers.emplace_back(renderer);
    }
    for (engine::MeshRenderer* renderer : riderRenderers) follow.Followers.emplace_back(renderer);

    auto& visuals = runner.AddComponent<game::CharacterVisualController>();
    visuals._animator = r.animator;
    visuals._scooterAnimator = r.scooterAnimator;
    visuals._characterModel = &model;
    visuals._meshRenderer = figure.torso;
    visuals._characterMaterial = RunnerBodyMaterial();
    visuals._shieldMaterial = RunnerShieldMaterial();
    AddEffects(runner, *figure.head, visuals);
    r.visuals = &visuals;
    scooter.SetActive(false);

    auto& pace = model.AddComponent<RunAnimationSpeed>();
    pace.Animator = r.animator;
    pace.Runner = runner.GetComponent<game::MainCharacterController>();

    r.shadow = &BuildShadow(runner, groundCheck, r.shadowFollow);
    return r;
}

}  // namespace scenes
