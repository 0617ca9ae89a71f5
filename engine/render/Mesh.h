#pragma once
// A mesh the renderer can draw: a name, its geometry and its bounds. The geometry stays on the
// CPU (tests and headless runs read it); the backend uploads it on first use and again whenever
// `Version()` changes. Meshes are made once at start-up and shared by every renderer that shows
// them, which is what lets the renderer draw them instanced.
//
// A mesh may name a simpler stand-in (`LowDetail()`, same size and shape with fewer triangles),
// which the renderer draws when the object covers only a few pixels: far down the track the
// difference cannot be seen, and software rasterizers pay for every triangle. The stand-in may
// have a stand-in of its own for smaller sizes still.

#include "engine/render/MeshData.h"

#include <cstdint>
#include <string>

namespace engine {

class Mesh {
public:
    Mesh(std::string name, MeshData data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return name_; }
    const MeshData& Data() const { return data_; }
    void SetData(MeshData data);

    const Bounds& LocalBounds() const { return bounds_; }
    // Radius of the sphere around the bounds' centre that holds every vertex.
    float BoundingRadius() const { return radius_; }
    int TriangleCount() const { return data_.TriangleCount(); }

    // The simpler stand-in, or null. It must outlive this mesh (library meshes live forever).
    const Mesh* LowDetail() const { return lowDetail_; }
    void SetLowDetail(const Mesh* mesh) { lowDetail_ = mesh; }

    uint32_t Id() const { return id_; }
    uint32_t Version() const { return version_; }

private:
    void Measure();

    std::string name_;
    MeshData data_;
    Bounds bounds_;
    float radius_ = 0;
    const Mesh* lowDetail_ = nullptr;
    uint32_t id_ = 0;
    uint32_t version_ = 1;
};

}  // namespace engine
