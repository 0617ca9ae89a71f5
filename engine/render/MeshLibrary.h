#pragma once
// The named meshes of the process. The primitives are generated the first time the library is
// used ("Box", "BevelBox", "Cylinder", "Cone", "Capsule", "Sphere", "Quad", "Plane", "Wedge",
// see MeshFactory for their shapes); scene code adds its own merged meshes under new names at
// start-up. Meshes live as long as the process, so a `Mesh*` from here never dangles.
//
// The bevelled box comes with a low-detail stand-in (the plain box), the round primitives with
// two ("<name>.Low" and, smaller still, "<name>.Tiny"), which the renderer uses for small, far
// objects.

#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MeshLibrary {
public:
    // The mesh with this name, or null (with a warning logged once per name) when there is none.
    static Mesh* Get(std::string_view name);
    // Adds a mesh under `name`, or replaces the geometry of the existing one (the pointer stays).
    static Mesh& Add(std::string name, MeshData data);
    static bool Contains(std::string_view name);
    // Every mesh, in the order added (the primitives first).
    static const std::vector<std::unique_ptr<Mesh>>& All();
};

}  // namespace engine
