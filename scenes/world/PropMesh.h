#pragma once
// Builds one merged, vertex-coloured mesh out of primitives (boxes, rounded boxes, cylinders,
// spheres, quads), so that a whole piece of scenery or a vehicle is one object and one draw call.
// Every world prop is drawn with the world's one shared lit material (WorldMaterial), tinted by its
// vertex colours, so the renderer batches them all.
//
//   PropMesh m;
//   m.Box({0, 0.5f, 0}, {1.8f, 1, 4}, Palette::CarRed);
//   m.Cylinder({0.8f, 0.35f, 1.3f}, 0.35f, 0.3f, Palette::Tyre, {0, 0, 90});
//   m.Register("World/Car");  // into the mesh library, once per name
//
// Positions are the centres of the pieces in the prop's own space; rotations are Euler degrees.
//
// Each prop gets a low-detail stand-in of the same pieces, built alongside (round pieces with
// fewer sides, rounded boxes square), which the renderer draws once the prop is small on screen:
// coins and obstacles down the track cost a third of their triangles.

#include "engine/render/MeshData.h"
#include "engine/util/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Material;
class Mesh;
class SceneObject;
}  // namespace engine

namespace scenes {

// The mesh library's mesh of that name, or null (without a warning).
engine::Mesh* FindMesh(std::string_view name);

class PropMesh {
public:
    void Box(engine::Vec3 centre, engine::Vec3 size, engine::Color color, engine::Vec3 euler = {});
    void BevelBox(engine::Vec3 centre, engine::Vec3 size, engine::Color color, float radius = 0.08f,
                  engine::Vec3 euler = {});
    // Upright (axis y) unless turned: a wheel is turned 90 degrees about z.
    void Cylinder(engine::Vec3 centre, float radius, float height, engine::Color color, engine::Vec3 euler = {});
    void Sphere(engine::Vec3 centre, float radius, engine::Color color);
    // A flat square facing -z (towards the runner) unless turned.
    void Quad(engine::Vec3 centre, engine::Vec2 size, engine::Color color, engine::Vec3 euler = {});

    bool IsEmpty() const { return _data.vertices.empty(); }
    // The mesh under `name` in the mesh library, made from this geometry the first time, with its
    // stand-in under `name` + ".Low" where that saves triangles.
    engine::Mesh& Register(std::string_view name) const;

private:
    void Add(const engine::MeshData& unit, const engine::MeshData& lowUnit, engine::Vec3 centre, engine::Vec3 scale,
             engine::Vec3 euler, engine::Color color);

    engine::MeshData _data;
    engine::MeshData _low;
};

// The mesh under `name`, built by `build` the first time it is asked for.
template <typename Build>
engine::Mesh& CachedMesh(std::string_view name, Build&& build) {
    if (engine::Mesh* existing = FindMesh(name)) return *existing;
    PropMesh mesh;
    build(mesh);
    return mesh.Register(name);
}

// The world's shared lit material: white, so vertex colours show as they are.
std::shared_ptr<engine::Material> WorldMaterial();
// A material for lights and glowing signs: unlit.
std::shared_ptr<engine::Material> GlowMaterial();
// A material of one's own, for surfaces that change on their own (brand holders).
std::shared_ptr<engine::Material> OwnMaterial(std::string name, engine::Color color);

// Makes `root` and its children fade out once the runner has passed them and they near the
// camera (the world's passed-object distances, WorldTuning), so they never cover the runner.
void FadeWhenPassed(engine::SceneObject& root);

// Adds a child object that draws `mesh` with `material`.
engine::SceneObject& AddVisual(engine::SceneObject& parent, std::string name, engine::Mesh& mesh,
                               std::shared_ptr<engine::Material> material, engine::Vec3 localPosition = {});

}  // namespace scenes
