/*
 * Measures geometry whenever it is set, so bounds, radius and triangle count survive after
 * Uploaded drops the vertices.
 */
#include "engine/render/Mesh.h"

#include "engine/render/ReleasedResources.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint32_t NextMeshId() {
    static uint32_t next = 0;
    return ++next;
}
}  // namespace

Mesh::Mesh(std::string name, MeshData data) : _name(std::move(name)), _data(std::move(data)), _id(NextMeshId()) {
    Measure();
}

Mesh::~Mesh() { ReleasedResources::ReleaseMesh(_id); }

void Mesh::SetData(MeshData data) {
    _data = std::move(data);
    Measure();
    // Tells the backend that its uploaded copy is stale.
    ++_version;
}

void Mesh::Uploaded() const { _data = MeshData(); }

void Mesh::Measure() {
    _triangleCount = _data.TriangleCount();
    _bounds = _data.ComputeBounds();
    _radius = 0;
    if (_bounds.IsEmpty()) {
        // Replaces the inverted empty box with a point at the origin, leaving the radius 0.
        _bounds = {{0, 0, 0}, {0, 0, 0}};
        return;
    }
    const Vec3 center = _bounds.Center();
    float r2 = 0;
    // Compares squared lengths, so one root suffices.
    for (const MeshVertex& v : _data.vertices) r2 = std::max(r2, (v.position - center).LengthSquared());
    _radius = std::sqrt(r2);
}

}  // namespace engine
