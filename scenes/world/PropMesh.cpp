#include "scenes/world/PropMesh.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace scenes {

using engine::Color;
using engine::MeshData;
using engine::MeshFactory;
using engine::Vec3;

namespace {

// Unit primitives, generated once.
const MeshData& UnitBox() {
    static const MeshData box = MeshFactory::Box();
    return box;
}
const MeshData& UnitCylinder() {
    static const MeshData cylinder = MeshFactory::Cylinder(0.5f, 1.0f, 14);
    return cylinder;
}
const MeshData& UnitSphere() {
    static const MeshData sphere = MeshFactory::Sphere(0.5f, 12, 8);
    return sphere;
}
const MeshData& UnitQuad() {
    static const MeshData quad = MeshFactory::Quad();
    return quad;
}

}  // namespace

void PropMesh::Add(const MeshData& unit, Vec3 centre, Vec3 scale, Vec3 euler, Color color) {
    data_.Append(unit, engine::Mat4::TRS(centre, engine::Quat::Euler(euler), scale), color);
}

void PropMesh::Box(Vec3 centre, Vec3 size, Color color, Vec3 euler) { Add(UnitBox(), centre, size, euler, color); }

void PropMesh::BevelBox(Vec3 centre, Vec3 size, Color color, float radius, Vec3 euler) {
    data_.Append(MeshFactory::BevelBox(size, radius, 2), engine::Mat4::TRS(centre, engine::Quat::Euler(euler), Vec3::One()),
                 color);
}

void PropMesh::Cylinder(Vec3 centre, float radius, float height, Color color, Vec3 euler) {
    Add(UnitCylinder(), centre, {radius * 2, height, radius * 2}, euler, color);
}

void PropMesh::Sphere(Vec3 centre, float radius, Color color) {
    Add(UnitSphere(), centre, Vec3::One() * (radius * 2), {}, color);
}

void PropMesh::Quad(Vec3 centre, engine::Vec2 size, Color color, Vec3 euler) {
    Add(UnitQuad(), centre, {size.x, size.y, 1}, euler, color);
}

engine::Mesh* FindMesh(std::string_view name) {
    return engine::MeshLibrary::Contains(name) ? engine::MeshLibrary::Get(name) : nullptr;
}

engine::Mesh& PropMesh::Register(std::string_view name) const {
    if (engine::MeshLibrary::Contains(name)) return *engine::MeshLibrary::Get(name);
    return engine::MeshLibrary::Add(std::string(name), data_);
}

std::shared_ptr<engine::Material> WorldMaterial() {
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

engine::SceneObject& AddVisual(engine::SceneObject& parent, std::string name, engine::Mesh& mesh,
                               std::shared_ptr<engine::Material> material, Vec3 localPosition) {
    engine::SceneObject& visual = engine::SceneObject::Create(std::move(name), &parent);
    visual.Node().SetLocalPosition(localPosition);
    visual.AddComponent<engine::MeshRenderer>(&mesh, std::move(material));
    return visual;
}

}  // namespace scenes
