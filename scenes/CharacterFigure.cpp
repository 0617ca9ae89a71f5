/*
 * Turns poses, which are plain numbers, into joint rotations on scene objects or keys in clips,
 * and assembles the coloured meshes the joints carry. BuildFigure creates the joint tree whose
 * names the clip paths must match. ApplyPose and AddPoseKey then take a pose through the same
 * conversions, so it looks alike held or animated. The run cycle needs only two authored poses,
 * because Mirror supplies its other half. Meshes are collected piece by piece in a builder and
 * have to be registered before BuildFigure can attach them.
 */
#include "scenes/CharacterFigure.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace scenes {

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

// Reflecting across the x = 0 plane keeps rotation about x and reverses it about y and z, so {-48,
// 0, 10} becomes {-48, 0, -10}.
constexpr Vec3 MirrorAngles(Vec3 e) { return {e.x, -e.y, -e.z}; }

// Pose offsets are relative to this height, while node positions and position keys are absolute
// within the root, so both users of a pose add it.
Vec3 PelvisRest() { return {0, FigureSkeleton::kHipHeight, 0}; }

// Poses store elbow and knee bends as positive numbers; the opposite signs that make the two
// hinges fold opposite ways live only in these helpers.
Quat Elbow(float bend) { return Quat::Euler(-bend, 0, 0); }
Quat Knee(float bend) { return Quat::Euler(bend, 0, 0); }

// The name is part of the path by which clips find the joint: ElbowL below ShoulderL, Spine and
// Pelvis must spell FigureJoint::kElbowL. Renaming or reparenting a joint means changing that
// constant too.
SceneObject& Joint(std::string_view name, SceneObject& parent, Vec3 position) {
    SceneObject& joint = SceneObject::Create(std::string(name), &parent);
    joint.Node().SetLocalPosition(position);
    return joint;
}

// A segment without a mesh gets no renderer, but its joint still exists, so poses and child joints
// are unaffected.
void Attach(Figure& figure, SceneObject& joint, engine::Mesh* mesh, const std::shared_ptr<engine::Material>& material) {
    if (!mesh) return;
    figure.renderers.push_back(&joint.AddComponent<engine::MeshRenderer>(mesh, material));
}

// An empty prefix must not leave a leading slash: "" gives "Pelvis/Spine", while "Rider" gives
// "Rider/Pelvis/Spine".
std::string Path(std::string_view prefix, std::string_view joint) {
    if (prefix.empty()) return std::string(joint);
    std::string path(prefix);
    path += '/';
    path += joint;
    return path;
}

}  // namespace

// Each left joint is filled from the right one and the other way round. Elbow and knee bends swap
// without a sign change, since they turn about x alone. Mirroring twice gives the first pose back.
Pose Mirror(const Pose& p) {
    return Pose{.pelvisOffset = {-p.pelvisOffset.x, p.pelvisOffset.y, p.pelvisOffset.z},
                .pelvis = MirrorAngles(p.pelvis),
                .spine = MirrorAngles(p.spine),
                .head = MirrorAngles(p.head),
                .shoulderL = MirrorAngles(p.shoulderR),
                .shoulderR = MirrorAngles(p.shoulderL),
                .elbowL = p.elbowR,
                .elbowR = p.elbowL,
                .hipL = MirrorAngles(p.hipR),
                .hipR = MirrorAngles(p.hipL),
                .kneeL = p.kneeR,
                .kneeR = p.kneeL};
}

// Angles take no shortest way round: half-way between 170 and -170 is 0, not 180.
Pose Blend(const Pose& a, const Pose& b, float t) {
    using engine::Lerp;
    return Pose{.pelvisOffset = Lerp(a.pelvisOffset, b.pelvisOffset, t),
                .pelvis = Lerp(a.pelvis, b.pelvis, t),
                .spine = Lerp(a.spine, b.spine, t),
                .head = Lerp(a.head, b.head, t),
                .shoulderL = Lerp(a.shoulderL, b.shoulderL, t),
                .shoulderR = Lerp(a.shoulderR, b.shoulderR, t),
                .elbowL = Lerp(a.elbowL, b.elbowL, t),
                .elbowR = Lerp(a.elbowR, b.elbowR, t),
                .hipL = Lerp(a.hipL, b.hipL, t),
                .hipR = Lerp(a.hipR, b.hipR, t),
                .kneeL = Lerp(a.kneeL, b.kneeL, t),
                .kneeR = Lerp(a.kneeR, b.kneeR, t)};
}

// Head and shoulders hang from the spine and the hips from the pelvis, so bending the spine
// carries the head and arms along but leaves the legs alone.
Figure BuildFigure(SceneObject& root, const FigureMeshes& meshes, std::shared_ptr<engine::Material> material) {
    using namespace FigureSkeleton;
    Figure f;
    f.root = &root;
    SceneObject& pelvis = Joint("Pelvis", root, PelvisRest());
    SceneObject& spine = Joint("Spine", pelvis, {0, kSpineRise, 0});
    SceneObject& head = Joint("Head", spine, {0, kNeckRise, 0});
    SceneObject& shoulderL = Joint("ShoulderL", spine, {-kShoulderSpread, kShoulderRise, 0});
    SceneObject& shoulderR = Joint("ShoulderR", spine, {kShoulderSpread, kShoulderRise, 0});
    SceneObject& elbowL = Joint("ElbowL", shoulderL, {0, -kUpperArm, 0});
    SceneObject& elbowR = Joint("ElbowR", shoulderR, {0, -kUpperArm, 0});
    SceneObject& hipL = Joint("HipL", pelvis, {-kHipSpread, 0, 0});
    SceneObject& hipR = Joint("HipR", pelvis, {kHipSpread, 0, 0});
    SceneObject& kneeL = Joint("KneeL", hipL, {0, -kThigh, 0});
    SceneObject& kneeR = Joint("KneeR", hipR, {0, -kThigh, 0});
    f.pelvis = &pelvis;
    f.spine = &spine;
    f.head = &head;
    f.shoulderL = &shoulderL;
    f.shoulderR = &shoulderR;
    f.elbowL = &elbowL;
    f.elbowR = &elbowR;
    f.hipL = &hipL;
    f.hipR = &hipR;
    f.kneeL = &kneeL;
    f.kneeR = &kneeR;

    Attach(f, spine, meshes.torso, material);
    // Has to run straight after the torso's Attach: the list is still empty if there was no torso
    // mesh, and any later segment at the front would be mistaken for the torso.
    f.torso = f.renderers.empty() ? nullptr : f.renderers.front();
    Attach(f, pelvis, meshes.pelvis, material);
    Attach(f, head, meshes.head, material);
    Attach(f, shoulderL, meshes.upperArm, material);
    Attach(f, shoulderR, meshes.upperArm, material);
    Attach(f, elbowL, meshes.lowerArm, material);
    Attach(f, elbowR, meshes.lowerArm, material);
    Attach(f, hipL, meshes.thigh, material);
    Attach(f, hipR, meshes.thigh, material);
    Attach(f, kneeL, meshes.shin, material);
    Attach(f, kneeR, meshes.shin, material);
    return f;
}

// A default-constructed Figure is ignored. Otherwise each joint that exists is set, so nothing of
// an earlier pose remains.
void ApplyPose(const Figure& figure, const Pose& pose) {
    if (!figure.pelvis) return;
    auto set = [](SceneObject* joint, Quat rotation) {
        if (joint) joint->Node().SetLocalRotation(rotation);
    };
    // Set from the rest position rather than added to the current one, so repeated calls do not
    // make the pelvis drift.
    figure.pelvis->Node().SetLocalPosition(PelvisRest() + pose.pelvisOffset);
    set(figure.pelvis, Quat::Euler(pose.pelvis));
    set(figure.spine, Quat::Euler(pose.spine));
    set(figure.head, Quat::Euler(pose.head));
    set(figure.shoulderL, Quat::Euler(pose.shoulderL));
    set(figure.shoulderR, Quat::Euler(pose.shoulderR));
    set(figure.elbowL, Elbow(pose.elbowL));
    set(figure.elbowR, Elbow(pose.elbowR));
    set(figure.hipL, Quat::Euler(pose.hipL));
    set(figure.hipR, Quat::Euler(pose.hipR));
    set(figure.kneeL, Knee(pose.kneeL));
    set(figure.kneeR, Knee(pose.kneeR));
}

// Only the pelvis gets position keys; the other joints keep the offsets BuildFigure gave them.
// Joints a pose leaves at zero are keyed as well.
void AddPoseKey(engine::AnimationClip& clip, float time, const Pose& pose, std::string_view prefix) {
    clip.AddKey(clip.PositionTrack(Path(prefix, FigureJoint::kPelvis)), time, PelvisRest() + pose.pelvisOffset);
    clip.AddKey(clip.RotationTrack(Path(prefix, FigureJoint::kPelvis)), time, Quat::Euler(pose.pelvis));
    clip.AddKey(clip.RotationTrack(Path(prefix, FigureJoint::kSpine)), time, Quat::Euler(pose.spine));
    clip.AddKey(clip.RotationTrack(Path(prefix, FigureJoint::kHead)), time, Quat::Euler(pose.head));
    clip.AddKey(clip.RotationTrack(Path(prefix, FigureJoint::kShoulderL)), time, Quat::Euler(pose.shoulderL));
    clip.AddKey(clip.RotationTrack(Path(prefix, FigureJoint::kShoulderR)), time, Quat::Euler(pose.shoulderR));
    clip.AddKey(clip.RotationTrack(Path(prefix, FigureJoint::kElbowL)), time, Elbow(pose.elbowL));
    clip.AddKey(clip.RotationTrack(Path(prefix, FigureJoint::kElbowR)), time, Elbow(pose.elbowR));
    clip.AddKey(clip.RotationTrack(Path(prefix, FigureJoint::kHipL)), time, Quat::Euler(pose.hipL));
    clip.AddKey(clip.RotationTrack(Path(prefix, FigureJoint::kHipR)), time, Quat::Euler(pose.hipR));
    clip.AddKey(clip.RotationTrack(Path(prefix, FigureJoint::kKneeL)), time, Knee(pose.kneeL));
    clip.AddKey(clip.RotationTrack(Path(prefix, FigureJoint::kKneeR)), time, Knee(pose.kneeR));
}

// Key times are used as given, not scaled to `length`, and a looping clip closes smoothly only if
// the caller repeats the first pose at the end.
std::shared_ptr<engine::AnimationClip> PoseClip(std::string name, float length, bool looping,
                                                std::initializer_list<std::pair<float, Pose>> keys,
                                                engine::ClipInterpolation interpolation) {
    auto clip = engine::AnimationClip::Create(std::move(name), length, looping);
    clip->SetInterpolation(interpolation);
    // No prefix is passed, so these clips fit an animator sitting on the figure's root itself.
    for (const auto& [time, pose] : keys) AddPoseKey(*clip, time, pose);
    return clip;
}

// Turns pass down the joint tree and are balanced there: at stride 1 the pelvis yaws 8, the spine
// -16 and the head 8, so the chest faces about -8 while the head looks straight ahead. With a lean
// of 10 the pelvis pitches 3 and the spine 7 more, and the head takes back 6.
Pose RunContact(float lean, float stride) {
    Pose p{.pelvisOffset = {0, -0.05f, 0},
           .pelvis = {lean * 0.3f, 8 * stride, 0},
           .spine = {lean * 0.7f, -16 * stride, 0},
           .head = {-lean * 0.6f, 8 * stride, 0}};
    // Left leg reaching forward onto its heel, right leg pushed off behind.
    p.hipL = {-42 * stride - lean * 0.3f, 0, 0};
    p.kneeL = 18;
    // Subtracting lean * 0.3 cancels the pelvis's own pitch, so leaning the body does not shift
    // the legs' swing.
    p.hipR = {26 * stride - lean * 0.3f, 0, 0};
    // The trailing knee stays bent by 40 even at stride 0 and reaches 80 at stride 1.
    p.kneeR = 40 + 40 * stride;
    // Opposite arm forward, elbows bent.
    p.shoulderR = {-48 * stride, 0, 10};
    p.elbowR = 85;
    // The z angles, 10 on the right and -12 here, both point away from the body and keep the arms
    // clear of the torso.
    p.shoulderL = {40 * stride, 0, -12};
    p.elbowL = 70;
    return p;
}

Pose RunPassing(float lean, float stride) {
    Pose p{.pelvisOffset = {0, 0.05f, 0},
           .pelvis = {lean * 0.3f, 2 * stride, 0},
           .spine = {lean * 0.7f, -4 * stride, 0},
           .head = {-lean * 0.6f, 2 * stride, 0}};
    // The left leg pushes the body along under it; the right one swings through, folded.
    p.hipL = {10 * stride - lean * 0.3f, 0, 0};
    p.kneeL = 30;
    p.hipR = {-30 * stride - lean * 0.3f, 0, 0};
    // Not scaled by stride, so the swinging foot folds up even in a short step.
    p.kneeR = 105;
    p.shoulderR = {-8 * stride, 0, 8};
    p.elbowR = 80;
    p.shoulderL = {6 * stride, 0, -8};
    p.elbowL = 80;
    return p;
}

// With stride 1 and lean 0 the right hip runs 26, -30, -42, 10 and back to 26, the third and
// fourth values being the left hip's from the mirrored poses. The last key repeats the first, so
// the loop has no jump.
std::shared_ptr<engine::AnimationClip> RunCycleClip(std::string name, float length, float lean, float stride) {
    const Pose contact = RunContact(lean, stride);
    const Pose passing = RunPassing(lean, stride);
    // Linear between four keys a quarter apart keeps the limbs moving through each key rather
    // than pausing at it.
    return PoseClip(std::move(name), length, true,
                    {{0.0f, contact},
                     {length * 0.25f, passing},
                     {length * 0.5f, Mirror(contact)},
                     {length * 0.75f, Mirror(passing)},
                     {length, contact}},
                    engine::ClipInterpolation::Linear);
}

// --- Meshes ------------------------------------------------------------------------------------

void FigureMeshBuilder::Add(const engine::MeshData& piece, Vec3 center, Vec3 eulerDegrees, Vec3 scale,
                            engine::Color color) {
    // The piece is scaled, then turned about its own centre, then moved to `center`. Its colour
    // goes into the mesh data, which lets differently coloured pieces share one material.
    _data.Append(piece, engine::Mat4::TRS(center, Quat::Euler(eulerDegrees), scale), color);
}

// The size is built into the box rather than applied as a scale, which would stretch the bevel
// unevenly. A bevel of zero or less gives a plain box.
FigureMeshBuilder& FigureMeshBuilder::Box(Vec3 center, Vec3 size, engine::Color color, float bevel, Vec3 eulerDegrees) {
    const engine::MeshData box = bevel > 0 ? engine::MeshFactory::BevelBox(size, bevel, 2) : engine::MeshFactory::Box(size);
    Add(box, center, eulerDegrees, Vec3::One(), color);
    return *this;
}

FigureMeshBuilder& FigureMeshBuilder::Sphere(Vec3 center, Vec3 radii, engine::Color color) {
    // Built on the first call and shared by later ones: with radius 1, the scale equals the wanted
    // radii, and unequal radii give an ellipsoid.
    static const engine::MeshData unit = engine::MeshFactory::Sphere(1.0f, 16, 10);
    Add(unit, center, {}, radii, color);
    return *this;
}

// Made afresh for its radius and height, because stretching a shared capsule would distort its
// round ends.
FigureMeshBuilder& FigureMeshBuilder::Capsule(Vec3 center, float radius, float height, engine::Color color,
                                              Vec3 eulerDegrees) {
    const engine::MeshData capsule = engine::MeshFactory::Capsule(radius, height, 12, 4);
    Add(capsule, center, eulerDegrees, Vec3::One(), color);
    return *this;
}

FigureMeshBuilder& FigureMeshBuilder::Cylinder(Vec3 center, float radius, float height, engine::Color color,
                                               Vec3 eulerDegrees) {
    const engine::MeshData cylinder = engine::MeshFactory::Cylinder(radius, height, 14);
    Add(cylinder, center, eulerDegrees, Vec3::One(), color);
    return *this;
}

// Nothing here empties _data, so a builder used again for a second mesh would carry the first
// one's pieces into it.
engine::Mesh* FigureMeshBuilder::Register(std::string name) {
    return &engine::MeshLibrary::Add(std::move(name), _data);
}

}  // namespace scenes
