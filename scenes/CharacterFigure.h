#pragma once
// A jointed, stylised person for the game's characters: a skeleton of scene objects (pelvis,
// spine, head, shoulders, elbows, hips, knees) with one generated mesh on each joint, and poses
// that clips key joint by joint. The runner, the rider of the scooter and the chaser are all
// built on the same skeleton, so one pose reads the same on each of them; the chaser is the same
// skeleton scaled up, with its own meshes.
//
// Each limb segment is one merged, vertex-coloured mesh (a lower arm is its sleeve, forearm and
// hand), and all of a figure's meshes share one white material: the left and right segments are
// the same mesh, so a whole figure costs as many instanced draws as it has kinds of segment.
// What the figure looks like is the caller's meshes; how it moves is the caller's clips. The
// figure itself holds no behaviour.

#include "engine/anim/AnimationClip.h"
#include "engine/render/MeshData.h"
#include "engine/util/Math.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace scenes {

// The skeleton, in the units of a runner 1.7 tall with its feet at the figure's origin. Joints
// hang from their parents: the hips from the pelvis, the knees below the hips, and so on.
namespace FigureSkeleton {
inline constexpr float kHipHeight = 0.74f;       // the pelvis (and the hip joints) above the feet
inline constexpr float kHipSpread = 0.11f;       // each hip joint from the middle
inline constexpr float kThigh = 0.36f;           // hip to knee
inline constexpr float kShin = 0.31f;            // knee to ankle (the sole is 0.07 lower)
inline constexpr float kSpineRise = 0.07f;       // pelvis to the spine joint
inline constexpr float kShoulderRise = 0.43f;    // spine joint to the shoulders
inline constexpr float kShoulderSpread = 0.225f; // each shoulder from the middle
inline constexpr float kNeckRise = 0.48f;        // spine joint to the head joint
inline constexpr float kUpperArm = 0.25f;        // shoulder to elbow
inline constexpr float kLowerArm = 0.23f;        // elbow to the wrist
}  // namespace FigureSkeleton

// The joints' node paths below the figure's root, the object that carries its animator.
namespace FigureJoint {
inline constexpr std::string_view kPelvis = "Pelvis";
inline constexpr std::string_view kSpine = "Pelvis/Spine";
inline constexpr std::string_view kHead = "Pelvis/Spine/Head";
inline constexpr std::string_view kShoulderL = "Pelvis/Spine/ShoulderL";
inline constexpr std::string_view kShoulderR = "Pelvis/Spine/ShoulderR";
inline constexpr std::string_view kElbowL = "Pelvis/Spine/ShoulderL/ElbowL";
inline constexpr std::string_view kElbowR = "Pelvis/Spine/ShoulderR/ElbowR";
inline constexpr std::string_view kHipL = "Pelvis/HipL";
inline constexpr std::string_view kHipR = "Pelvis/HipR";
inline constexpr std::string_view kKneeL = "Pelvis/HipL/KneeL";
inline constexpr std::string_view kKneeR = "Pelvis/HipR/KneeR";
}  // namespace FigureJoint

// One mesh per kind of segment, each modelled around its joint (limbs hanging down -y, the
// figure facing +z). Left and right use the same mesh.
struct FigureMeshes {
    engine::Mesh* pelvis = nullptr;    // hips and belt
    engine::Mesh* torso = nullptr;     // chest, neck and what is worn on the back
    engine::Mesh* head = nullptr;      // face, hair, headwear
    engine::Mesh* upperArm = nullptr;
    engine::Mesh* lowerArm = nullptr;  // forearm and hand
    engine::Mesh* thigh = nullptr;
    engine::Mesh* shin = nullptr;      // shin and shoe
};

// What BuildFigure made.
struct Figure {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* pelvis = nullptr;
    engine::SceneObject* spine = nullptr;
    engine::SceneObject* head = nullptr;
    engine::SceneObject* shoulderL = nullptr;
    engine::SceneObject* shoulderR = nullptr;
    engine::SceneObject* elbowL = nullptr;
    engine::SceneObject* elbowR = nullptr;
    engine::SceneObject* hipL = nullptr;
    engine::SceneObject* hipR = nullptr;
    engine::SceneObject* kneeL = nullptr;
    engine::SceneObject* kneeR = nullptr;
    engine::MeshRenderer* torso = nullptr;         // the body's main renderer
    std::vector<engine::MeshRenderer*> renderers;  // all of them, the torso first
};

// A pose: joint rotations in Euler degrees (x pitches a hanging limb backwards, z swings it
// towards +x, y turns), the pelvis's offset from its rest height, and the elbow and knee bends
// in degrees (an elbow brings the hand forward, a knee the foot back). Zero is standing straight
// with the arms hanging.
struct Pose {
    engine::Vec3 pelvisOffset{};
    engine::Vec3 pelvis{};
    engine::Vec3 spine{};
    engine::Vec3 head{};
    engine::Vec3 shoulderL{}, shoulderR{};
    float elbowL = 0, elbowR = 0;
    engine::Vec3 hipL{}, hipR{};
    float kneeL = 0, kneeR = 0;
};

// The pose seen in a mirror across the figure's middle: left and right swapped, turns and
// sideways tilts reversed.
Pose Mirror(const Pose& pose);
// Joint by joint, from `a` at 0 to `b` at 1 (Euler angles blended as numbers: for the small
// differences between poses of one clip).
Pose Blend(const Pose& a, const Pose& b, float t);

// Builds the skeleton and its renderers as children of `root`, every renderer sharing
// `material`.
Figure BuildFigure(engine::SceneObject& root, const FigureMeshes& meshes, std::shared_ptr<engine::Material> material);
// Sets the joints of a built figure to `pose` (for figures that hold one pose, like the
// scooter's rider).
void ApplyPose(const Figure& figure, const Pose& pose);

// Keys every joint of the figure under the clip's animated object at `time`. `prefix` is the
// path from the animated object to the figure's root ("" when they are the same object).
void AddPoseKey(engine::AnimationClip& clip, float time, const Pose& pose, std::string_view prefix = {});

// A clip keyed with `keys` (time, pose), smooth between keys unless said otherwise.
std::shared_ptr<engine::AnimationClip> PoseClip(std::string name, float length, bool looping,
                                                std::initializer_list<std::pair<float, Pose>> keys,
                                                engine::ClipInterpolation interpolation = engine::ClipInterpolation::Smooth);

// A running stride, left foot down at the start and right foot down half-way. `lean` tilts the
// body forward (degrees), `stride` scales how far the limbs swing.
Pose RunContact(float lean, float stride);
Pose RunPassing(float lean, float stride);
// The looping run cycle built from those two poses and their mirrors.
std::shared_ptr<engine::AnimationClip> RunCycleClip(std::string name, float length, float lean, float stride);

// Mesh building: pieces appended to a mesh with a colour, in the joint's space.
class FigureMeshBuilder {
public:
    FigureMeshBuilder& Box(engine::Vec3 center, engine::Vec3 size, engine::Color color, float bevel = 0.03f,
                           engine::Vec3 eulerDegrees = {});
    FigureMeshBuilder& Sphere(engine::Vec3 center, engine::Vec3 radii, engine::Color color);
    // An upright capsule `height` tall (end to end) and `radius` thick.
    FigureMeshBuilder& Capsule(engine::Vec3 center, float radius, float height, engine::Color color,
                               engine::Vec3 eulerDegrees = {});
    FigureMeshBuilder& Cylinder(engine::Vec3 center, float radius, float height, engine::Color color,
                                engine::Vec3 eulerDegrees = {});
    // Adds the mesh to the mesh library under `name` (replacing the geometry of a mesh of that
    // name) and returns it.
    engine::Mesh* Register(std::string name);

    const engine::MeshData& Data() const { return _data; }

private:
    void Add(const engine::MeshData& piece, engine::Vec3 center, engine::Vec3 eulerDegrees, engine::Vec3 scale,
             engine::Color color);
    engine::MeshData _data;
};

}  // namespace scenes
