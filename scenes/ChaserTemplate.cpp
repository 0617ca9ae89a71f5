#include "scenes/ChaserTemplate.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/run/MainCharacterController.h"
#include "game/run/PlayerShadowFollow.h"
#include "game/run/TamrikController.h"
#include "game/world/CameraProximityFade.h"
#include "scenes/CameraRig.h"
#include "scenes/CharacterFigure.h"
#include "scenes/RunAnimationSpeed.h"
#include "scenes/RunnerModel.h"
#include "scenes/RunnerTuning.h"
#include "scenes/world/WorldTuning.h"

#include <memory>

namespace scenes {

namespace {

using engine::AnimationGraph;
using engine::Color;
using engine::SceneObject;

// Before the run the chaser stands behind the menu camera (with room for its size), so the menu
// shows the runner and the track with nobody in between; the start animation pulls the camera
// back past it.
static_assert(kChaserStartBehind > -kCameraMenuOffset.z + 0.5f, "the chaser starts behind the menu camera");
static_assert(kChaserStartBehind < -kCameraRunOffset.z, "the chaser is ahead of the run camera when the run starts");

// A station guard: a dark navy uniform and peaked cap with gold badges, heavy black boots. Dark
// against the light platform, and nothing like the runner's colours.
namespace Look {
constexpr Color Skin = Color::Hex(0xd8a17b);
constexpr Color SkinShade = Color::Hex(0xbd8262);
constexpr Color Hair = Color::Hex(0x2a1d16);
constexpr Color Eye = Color::Hex(0x1a1616);
constexpr Color Uniform = Color::Hex(0x27345a);
constexpr Color UniformShade = Color::Hex(0x1c2643);
constexpr Color Trousers = Color::Hex(0x1f2434);
constexpr Color Shirt = Color::Hex(0x9cc3ea);
constexpr Color Tie = Color::Hex(0x15192a);
constexpr Color Gold = Color::Hex(0xffc83a);
constexpr Color Belt = Color::Hex(0x121216);
constexpr Color Boot = Color::Hex(0x16161a);
constexpr Color Sole = Color::Hex(0x3a3a40);
constexpr Color Stripe = Color::Hex(0xd8f046);  // the reflective band across the back and cuffs
constexpr Color Visor = Color::Hex(0x0e0e12);
}  // namespace Look

FigureMeshes ChaserMeshes() {
    using L = FigureMeshBuilder;
    FigureMeshes m;
    if (engine::MeshLibrary::Contains("Chaser/Torso")) {
        m.pelvis = engine::MeshLibrary::Get("Chaser/Pelvis");
        m.torso = engine::MeshLibrary::Get("Chaser/Torso");
        m.head = engine::MeshLibrary::Get("Chaser/Head");
        m.upperArm = engine::MeshLibrary::Get("Chaser/UpperArm");
        m.lowerArm = engine::MeshLibrary::Get("Chaser/LowerArm");
        m.thigh = engine::MeshLibrary::Get("Chaser/Thigh");
        m.shin = engine::MeshLibrary::Get("Chaser/Shin");
        return m;
    }
    m.pelvis = L()
                   .Box({0, -0.02f, 0}, {0.42f, 0.22f, 0.29f}, Look::Trousers, 0.08f)
                   .Box({0, 0.07f, 0}, {0.44f, 0.06f, 0.3f}, Look::Belt, 0.02f)
                   .Box({0, 0.07f, 0.152f}, {0.08f, 0.05f, 0.02f}, Look::Gold, 0.008f)
                   .Register("Chaser/Pelvis");
    m.torso = L()
                  // A broad jacket over a round belly, the shirt's collar and tie, a badge and
                  // buttons, epaulettes, a radio, and a reflective band across the back.
                  .Box({0, 0.2f, 0.01f}, {0.48f, 0.42f, 0.31f}, Look::Uniform, 0.1f)
                  .Box({0, 0.34f, 0}, {0.54f, 0.2f, 0.3f}, Look::Uniform, 0.09f)
                  .Sphere({0, 0.14f, 0.08f}, {0.215f, 0.19f, 0.145f}, Look::Uniform)
                  .Box({0, 0.45f, 0.02f}, {0.22f, 0.06f, 0.2f}, Look::Shirt, 0.02f)
                  .Box({0, 0.37f, 0.152f}, {0.05f, 0.13f, 0.02f}, Look::Tie, 0.008f)
                  .Box({-0.14f, 0.34f, 0.152f}, {0.06f, 0.07f, 0.02f}, Look::Gold, 0.01f)
                  .Sphere({0, 0.25f, 0.17f}, {0.018f, 0.018f, 0.012f}, Look::Gold)
                  .Sphere({0, 0.17f, 0.215f}, {0.018f, 0.018f, 0.012f}, Look::Gold)
                  .Sphere({0, 0.09f, 0.22f}, {0.018f, 0.018f, 0.012f}, Look::Gold)
                  .Box({-0.2f, 0.44f, 0}, {0.12f, 0.03f, 0.14f}, Look::UniformShade, 0.01f)
                  .Box({0.2f, 0.44f, 0}, {0.12f, 0.03f, 0.14f}, Look::UniformShade, 0.01f)
                  .Box({0.15f, 0.38f, 0.15f}, {0.06f, 0.09f, 0.04f}, Look::Belt, 0.01f)
                  .Box({0, 0.29f, -0.151f}, {0.46f, 0.05f, 0.02f}, Look::Stripe, 0.0f)
                  .Capsule({0, 0.48f, 0}, 0.078f, 0.16f, Look::Skin)
                  .Register("Chaser/Torso");
    m.head = L()
                 .Sphere({0, 0.17f, 0.01f}, {0.18f, 0.19f, 0.18f}, Look::Skin)
                 .Sphere({0, 0.16f, -0.045f}, {0.176f, 0.16f, 0.16f}, Look::Hair)
                 .Sphere({-0.18f, 0.16f, -0.01f}, {0.032f, 0.05f, 0.04f}, Look::Skin)
                 .Sphere({0.18f, 0.16f, -0.01f}, {0.032f, 0.05f, 0.04f}, Look::Skin)
                 .Sphere({-0.065f, 0.19f, 0.165f}, {0.024f, 0.03f, 0.02f}, Look::Eye)
                 .Sphere({0.065f, 0.19f, 0.165f}, {0.024f, 0.03f, 0.02f}, Look::Eye)
                 .Box({-0.065f, 0.235f, 0.168f}, {0.07f, 0.02f, 0.02f}, Look::Hair, 0.006f, {0, 0, -10})
                 .Box({0.065f, 0.235f, 0.168f}, {0.07f, 0.02f, 0.02f}, Look::Hair, 0.006f, {0, 0, 10})
                 .Sphere({0, 0.14f, 0.195f}, {0.04f, 0.038f, 0.04f}, Look::SkinShade)
                 .Box({0, 0.095f, 0.18f}, {0.14f, 0.035f, 0.03f}, Look::Hair, 0.012f)
                 // The peaked cap: band, crown, flat top, visor and badge.
                 .Cylinder({0, 0.26f, 0}, 0.19f, 0.06f, Look::Belt)
                 .Cylinder({0, 0.315f, 0.005f}, 0.2f, 0.07f, Look::Uniform)
                 .Cylinder({0, 0.36f, 0.012f}, 0.215f, 0.03f, Look::Uniform)
                 .Box({0, 0.24f, 0.2f}, {0.28f, 0.025f, 0.14f}, Look::Visor, 0.01f, {14, 0, 0})
                 .Box({0, 0.31f, 0.2f}, {0.065f, 0.065f, 0.02f}, Look::Gold, 0.01f)
                 .Register("Chaser/Head");
    m.upperArm = L()
                     .Sphere({0, -0.01f, 0}, {0.1f, 0.1f, 0.1f}, Look::Uniform)
                     .Capsule({0, -0.115f, 0}, 0.094f, 0.29f, Look::Uniform)
                     .Register("Chaser/UpperArm");
    m.lowerArm = L()
                     .Capsule({0, -0.07f, 0}, 0.085f, 0.2f, Look::Uniform)
                     .Cylinder({0, -0.155f, 0}, 0.087f, 0.03f, Look::Stripe)
                     .Sphere({0, -0.23f, 0}, {0.075f, 0.08f, 0.068f}, Look::Skin)
                     .Register("Chaser/LowerArm");
    m.thigh = L().Capsule({0, -0.17f, 0}, 0.116f, 0.44f, Look::Trousers).Register("Chaser/Thigh");
    m.shin = L()
                 .Capsule({0, -0.12f, 0}, 0.1f, 0.32f, Look::Trousers)
                 .Cylinder({0, -0.23f, 0}, 0.106f, 0.08f, Look::Boot)
                 .Box({0, -0.305f, 0.04f}, {0.18f, 0.13f, 0.31f}, Look::Boot, 0.06f)
                 .Box({0, -0.36f, 0.04f}, {0.19f, 0.04f, 0.32f}, Look::Sole, 0.015f)
                 .Register("Chaser/Shin");
    return m;
}

const std::shared_ptr<engine::Material>& ChaserBodyMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Chaser Body", Color::White());
        m->SetFloat(engine::MaterialProperty::kSmoothness, 0.2f);
        return m;
    }();
    return material;
}

// --- Poses and clips ---------------------------------------------------------------------------

constexpr float kRunLean = 18.0f;
constexpr float kRunCycleSeconds = 0.68f;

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

// A state for each of the chaser's triggers, entered from wherever it is, and one for its jump,
// taken while running.
std::shared_ptr<const AnimationGraph> ChaserGraph() {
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
        g->AddTransition(run, jump).WhenBool("IsJump", true).CrossFade(0.08f);
        g->AddTransition(jump, run).WhenBool("IsJump", false).CrossFade(0.1f);
        return std::shared_ptr<const AnimationGraph>(std::move(g));
    }();
    return graph;
}

}  // namespace

std::shared_ptr<const engine::AnimationGraph> ChaserAnimationGraph() { return ChaserGraph(); }

engine::SceneObject& BuildChaser(engine::SceneObject& runner, engine::SceneObject& cameraRig,
                                 engine::SceneObject* parent) {
    using namespace RunnerTuning;
    constexpr int kChaserLayer = game::TamrikController::kChaserLayer;
    engine::Physics::IgnoreLayerCollision(kRunnerLayer, kChaserLayer, true);

    engine::SceneObject& chaser = engine::SceneObject::Create("Tamrik", parent);
    chaser.SetLayer(kChaserLayer);
    chaser.Node().SetPosition(runner.Node().Position() - engine::Vec3{0, 0, kChaserStartBehind});

    engine::SceneObject& groundCheck = engine::SceneObject::Create("GroundCheck", &chaser);
    groundCheck.Node().SetLocalPosition({0, kChaserGroundCheckHeight, 0});

    // The visible model: the character figure, scaled up, with its blob shadow. Hiding it hides
    // both.
    engine::SceneObject& visual = engine::SceneObject::Create("Visual", &chaser);
    engine::SceneObject& model = engine::SceneObject::Create("Model", &visual);
    model.Node().SetLocalScale(engine::Vec3::One() * kChaserModelScale);
    BuildFigure(model, ChaserMeshes(), ChaserBodyMaterial());
    auto& fade = model.AddComponent<game::CameraProximityFade>();
    fade._opaqueDistance = -kChaserOpaqueBehind;
    fade._fadedDistance = -kChaserFadedBehind;
    fade._fadedAlpha = kChaserFadedAlpha;
    fade._target = &runner;
    engine::SceneObject& shadow = engine::SceneObject::Create("Shadow", &visual);
    shadow.Node().SetLocalScale({1.1f, 1, 0.9f});
    auto& shadowRenderer = shadow.AddComponent<engine::MeshRenderer>("Plane", BlobShadowMaterial());
    auto& shadowFollow = visual.AddComponent<game::PlayerShadowFollow>();
    shadowFollow.GroundCheck = &groundCheck;
    shadowFollow.PlayerShadow = &shadow;
    shadowFollow._shadowRenderer = &shadowRenderer;
    shadowFollow._playerGroundedShadowAlphaValue = 0.5f;
    shadowFollow._playerJumpedShadowAlphaValue = 0.15f;
    shadowFollow._shadowPositionOffset = {0, 0.02f, 0};

    chaser.AddComponent<engine::CharacterCapsule>(kCapsuleRadius, kCapsuleHeight,
                                                  engine::Vec3{0, kCapsuleHeight * 0.5f, 0});
    auto& animator = model.AddComponent<engine::AnimationController>(ChaserGraph());
    auto& pace = model.AddComponent<RunAnimationSpeed>();
    pace.Animator = &animator;
    pace.Runner = runner.GetComponent<game::MainCharacterController>();

    auto& controller = chaser.AddComponent<game::TamrikController>();
    controller._groundLayer = kGroundProbeMask;
    controller._obstacleLayer = kObstacleProbeMask;
    controller._animator = &animator;
    controller._mainCharacter = runner.GetComponent<game::MainCharacterController>();
    controller._cameraTransform = &cameraRig;
    controller._groundCheck = &groundCheck;
    controller._startFollowDuration = kChaserStartFollowSeconds;
    controller._distanceFromPlayer = kChaserFollowDistance;
    controller._visualObject = &visual;

    // A warm light just in front of the guard's face, faded by the controller: out as the run
    // begins, up as the guard catches the runner. It reaches the guard's own front, not the runner.
    SceneObject& faceLight = SceneObject::Create("FaceLight", &visual);
    faceLight.Node().SetLocalPosition({0, 1.9f, 0.7f});
    auto& light = faceLight.AddComponent<engine::Light>();
    light.SetType(engine::LightType::Point);
    light.SetColor(Color::Hex(0xffd49a));
    light.SetRange(2.2f);
    light.SetIntensity(game::TamrikController::kFaceLightCaughtIntensity);
    controller._startFaceLight = &light;
    return chaser;
}

}  // namespace scenes
