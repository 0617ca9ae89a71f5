/*
 * Keeps one process-wide list of named meshes, filled with the primitives the first time a library
 * function touches it. Lookups walk the list from the front and compare names. Entries are
 * appended or given new geometry in place, never removed, so the list can grow while renderers
 * hold plain pointers into it.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/render/MeshFactory.h"
#include "engine/util/Log.h"

#include <algorithm>

namespace engine {

namespace {

struct Library {
    // Held by pointer so that growth moves only the pointers: the references the constructor
    // keeps, such as `box`, stay valid while later adds reallocate the vector.
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::string> missingReported;

    Library() {
        auto add = [this](std::string name, MeshData data) -> Mesh& {
            meshes.push_back(std::make_unique<Mesh>(std::move(name), std::move(data)));
            return *meshes.back();
        };
        Mesh& box = add("Box", MeshFactory::Box());
        add("BevelBox", MeshFactory::BevelBox()).SetLowDetail(&box);
        Mesh& cylinder = add("Cylinder", MeshFactory::Cylinder());
        Mesh& cone = add("Cone", MeshFactory::Cone());
        Mesh& capsule = add("Capsule", MeshFactory::Capsule());
        Mesh& sphere = add("Sphere", MeshFactory::Sphere());
        add("Quad", MeshFactory::Quad());
        add("Plane", MeshFactory::Plane());
        add("Wedge", MeshFactory::Wedge());
        // Below the switch size (a few dozen pixels across) ten sides still read as round, and
        // a few pixels across five do.
        auto chain = [&add](Mesh& full, const char* name, MeshData low, MeshData tiny) {
            Mesh& l = add(std::string(name) + ".Low", std::move(low));
            l.SetLowDetail(&add(std::string(name) + ".Tiny", std::move(tiny)));
            full.SetLowDetail(&l);
        };
        chain(cylinder, "Cylinder", MeshFactory::Cylinder(0.5f, 1.0f, 10), MeshFactory::Cylinder(0.5f, 1.0f, 5));
        chain(cone, "Cone", MeshFactory::Cone(0.5f, 1.0f, 8), MeshFactory::Cone(0.5f, 1.0f, 5));
        chain(capsule, "Capsule", MeshFactory::Capsule(0.5f, 2.0f, 8, 2), MeshFactory::Capsule(0.5f, 2.0f, 5, 1));
        chain(sphere, "Sphere", MeshFactory::Sphere(0.5f, 8, 5), MeshFactory::Sphere(0.5f, 5, 3));
    }

    Mesh* Find(std::string_view name) const {
        for (const auto& m : meshes) {
            if (m->Name() == name) return m.get();
        }
        return nullptr;
    }
};

Library& State() {
    static Library library;
    return library;
}

}  // namespace

Mesh* MeshLibrary::Get(std::string_view name) {
    Library& lib = State();
    if (Mesh* mesh = lib.Find(name)) return mesh;
    // Remembers names already reported, so code asking for a missing mesh every frame logs once. A
    // mesh added later under that name is found above and never reaches this check.
    if (std::find(lib.missingReported.begin(), lib.missingReported.end(), name) == lib.missingReported.end()) {
        lib.missingReported.emplace_back(name);
        Log::Warning("Mesh '{}' does not exist", name);
    }
    return nullptr;
}

Mesh& MeshLibrary::Add(std::string name, MeshData data) {
    Library& lib = State();
    if (Mesh* existing = lib.Find(name)) {
        // Replaces the geometry inside the existing object, so everyone holding its pointer gets
        // the new shape.
        existing->SetData(std::move(data));
        return *existing;
    }
    lib.meshes.push_back(std::make_unique<Mesh>(std::move(name), std::move(data)));
    return *lib.meshes.back();
}

bool MeshLibrary::Contains(std::string_view name) { return State().Find(name) != nullptr; }

const std::vector<std::unique_ptr<Mesh>>& MeshLibrary::All() { return State().meshes; }

}  // namespace engine
