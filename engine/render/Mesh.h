#pragma once
// A mesh the renderer can draw: a name, its geometry and its bounds. The backend uploads the
// geometry on first use and again whenever `Version()` changes (`SetData`); once uploaded, the
// CPU copy is let go (`Uploaded`), since nothing but the backend reads it and the GPU copy is the
// same size again. Headless nothing is uploaded, so tests and headless runs read the geometry
// as made. The bounds, radius and triangle count are kept. Meshes are made once at start-up and
// shared by every renderer that shows them, which is what lets the renderer draw them instanced.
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

    const std::string& Name() const { return _name; }
    // Empty once the backend has uploaded it.
    const MeshData& Data() const { return _data; }
    void SetData(MeshData data);
    // Called by the backend once the geometry is on the GPU: the CPU copy goes.
    void Uploaded() const;

    const Bounds& LocalBounds() const { return _bounds; }
    // Radius of the sphere around the bounds' centre that holds every vertex.
    float BoundingRadius() const { return _radius; }
    int TriangleCount() const { return _triangleCount; }

    // The simpler stand-in, or null. It must outlive this mesh (library meshes live forever).
    const Mesh* LowDetail() const { return _lowDetail; }
    void SetLowDetail(const Mesh* mesh) { _lowDetail = mesh; }

    uint32_t Id() const { return _id; }
    uint32_t Version() const { return _version; }

private:
    void Measure();

    std::string _name;
    // Let go through a const mesh: what the GPU holds is the same geometry.
    mutable MeshData _data;
    Bounds _bounds;
    float _radius = 0;
    int _triangleCount = 0;
    const Mesh* _lowDetail = nullptr;
    uint32_t _id = 0;
    uint32_t _version = 1;
};

}  // namespace engine
