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

Mesh::Mesh(std::string name, MeshData data) : name_(std::move(name)), data_(std::move(data)), id_(NextMeshId()) {
    Measure();
}

Mesh::~Mesh() { ReleasedResources::ReleaseMesh(id_); }

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    Measure();
    ++version_;
}

void Mesh::Measure() {
    bounds_ = data_.ComputeBounds();
    radius_ = 0;
    if (bounds_.IsEmpty()) {
        bounds_ = {{0, 0, 0}, {0, 0, 0}};
        return;
    }
    const Vec3 center = bounds_.Center();
    float r2 = 0;
    for (const MeshVertex& v : data_.vertices) r2 = std::max(r2, (v.position - center).LengthSquared());
    radius_ = std::sqrt(r2);
}

}  // namespace engine
