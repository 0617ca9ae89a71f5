/*
 * Places scaled and turned copies of a few unit shapes into two growing meshes, one at full detail
 * and one with fewer triangles, and hands the result to the mesh library. Pieces are added first;
 * Register then copies both meshes out under a name, and pieces added later do not reach the
 * library. The helpers at the end supply the shared materials and hang a finished mesh on a scene
 * object.
 */
#include "scenes/world/PropMesh.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/CameraProximityFade.h"
#include "scenes/world/WorldTuning.h"

namespace scenes {

using engine::Color;
using engine::MeshData;
using engine::MeshFactory;
using engine::Vec3;

namespace {

// Unit primitives, generated once, and their stand-ins: below the switch size (a few dozen
// pixels across) eight sides still read as round.
const MeshData& UnitBox() {
    // Made on first use and kept, so that adding a box only transforms vertices that already
    // exist.
    static const MeshData box = MeshFactory::Box();
    return box;
}
const MeshData& UnitCylinder() {
    // Radius 0.5 and height 1 fill a unit cube, so a scale of twice the radius gives the wanted
    // width.
    static const MeshData cylinder = MeshFactory::Cylinder(0.5f, 1.0f, 14);
    return cylinder;
}
const MeshData& LowCylinder() {
    static const MeshData cylinder = MeshFactory::Cylinder(0.5f, 1.0f, 8);
    return cylinder;
}
const MeshData& UnitSphere() {
    static const MeshData sphere = MeshFactory::Sphere(0.5f, 12, 8);
    return sphere;
}
const MeshData& LowSphere() {
    static const MeshData sphere = MeshFactory::Sphere(0.5f, 8, 5);
    return sphere;
}
const MeshData& UnitQuad() {
    static const MeshData quad = MeshFactory::Quad();
    return quad;
}

// A stand-in is kept when it has at most this share of the full mesh's triangles, and only for
// props small enough to become small on screen before the fog hides them (a half size, as the
// renderer measures detail): a segment's scenery never does.
constexpr float kLowDetailShare = 0.8f;
// A half size: a prop up to about 8 across still qualifies.
constexpr float kLowDetailMaxSize = 4.0f;

}  // namespace

void PropMesh::Add(const MeshData& unit, const MeshData& lowUnit, Vec3 centre, Vec3 scale, Vec3 euler, Color color) {
    const engine::Mat4 transform = engine::Mat4::TRS(centre, engine::Quat::Euler(euler), scale);
    _data.Append(unit, transform, color);
    _low.Append(lowUnit, transform, color);
}

void PropMesh::Box(Vec3 centre, Vec3 size, Color color, Vec3 euler) {
    Add(UnitBox(), UnitBox(), centre, size, euler, color);
}

void PropMesh::BevelBox(Vec3 centre, Vec3 size, Color color, float radius, Vec3 euler) {
    // The size goes to the factory and the scale stays one. Scaling a ready-made rounded box would
    // stretch its radius differently on each axis.
    const engine::Mat4 transform = engine::Mat4::TRS(centre, engine::Quat::Euler(euler), Vec3::One());
    _data.Append(MeshFactory::BevelBox(size, radius, 2), transform, color);
    _low.Append(MeshFactory::Box(size), transform, color);
}

void PropMesh::Cylinder(Vec3 centre, float radius, float height, Color color, Vec3 euler) {
    // Radius 0.35 and height 0.3 become a scale of 0.7, 0.3, 0.7.
    Add(UnitCylinder(), LowCylinder(), centre, {radius * 2, height, radius * 2}, euler, color);
}

void PropMesh::Sphere(Vec3 centre, float radius, Color color) {
    Add(UnitSphere(), LowSphere(), centre, Vec3::One() * (radius * 2), {}, color);
}

void PropMesh::Quad(Vec3 centre, engine::Vec2 size, Color color, Vec3 euler) {
    Add(UnitQuad(), UnitQuad(), centre, {size.x, size.y, 1}, euler, color);
}

engine::Mesh* FindMesh(std::string_view name) {
    return engine::MeshLibrary::Contains(name) ? engine::MeshLibrary::Get(name) : nullptr;
}

engine::Mesh& PropMesh::Register(std::string_view name) const {
    // The name alone decides: different geometry under a name already taken is ignored.
    if (engine::MeshLibrary::Contains(name)) return *engine::MeshLibrary::Get(name);
    engine::Mesh& mesh = engine::MeshLibrary::Add(std::string(name), _data);
    if (engine::MeshRenderer::DetailSizeOf(mesh.LocalBounds().Extents()) <= kLowDetailMaxSize &&
        static_cast<float>(_low.TriangleCount()) <= kLowDetailShare * static_cast<float>(_data.TriangleCount())) {
        mesh.SetLowDetail(&engine::MeshLibrary::Add(std::string(name) + ".Low", _low));
    }
    return mesh;
}

std::shared_ptr<engine::Material> WorldMaterial() {
    // One instance for all callers, so a change to it would show on everything drawn with it.
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("World", Color::White());
        m->SetFloat(engine::MaterialProperty::kSmoothness, 0.15f);
        return m;
    }();
    return material;
}

std::shared_ptr<engine::Material> GlowMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("World Glow", Color::White());
        m->SetLit(false);
        return m;
    }();
    return material;
}

std::shared_ptr<engine::Material> OwnMaterial(std::string name, Color color) {
    return engine::Material::Create(std::move(name), color);
}

void FadeWhenPassed(engine::SceneObject& root) {
    auto& fade = root.AddComponent<game::CameraProximityFade>();
    // Between these two distances the object goes from opaque to fully invisible.
    fade._opaqueDistance = kPassedOpaqueDistance;
    fade._fadedDistance = kPassedFadedDistance;
    fade._fadedAlpha = 0.0f;
}

engine::SceneObject& AddVisual(engine::SceneObject& parent, std::string name, engine::Mesh& mesh,
                               std::shared_ptr<engine::Material> material, Vec3 localPosition) {
    engine::SceneObject& visual = engine::SceneObject::Create(std::move(name), &parent);
    visual.Node().SetLocalPosition(localPosition);
    // The renderer gets the mesh's address, so pass one that stays, such as a mesh from Register.
    visual.AddComponent<engine::MeshRenderer>(&mesh, std::move(material));
    return visual;
}

}  // namespace scenes
