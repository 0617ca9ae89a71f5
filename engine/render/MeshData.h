#pragma once
// Triangle geometry on the CPU: vertices with position, normal, texture coordinate and colour,
// and 32-bit indices, three per triangle.
//
// Front faces wind counter-clockwise on screen when seen from outside. In this left-handed world
// that makes Cross(b - a, c - a) of a front triangle point *into* the solid, opposite its normal.
// Texture coordinates have their origin at the top-left of the image (v grows downwards), the
// same way texture rows are stored.
//
// This is plain data for building meshes at start-up: the primitive generators fill it, scene
// code can merge several pieces into one (`Append`) so that a composite object (a vehicle, a
// bench) costs one draw call, and `Mesh` hands it to the renderer. It knows nothing about GPUs.

#include "engine/util/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

// Axis-aligned box; an empty box has min > max.
struct Bounds {
    Vec3 min{1e30f, 1e30f, 1e30f};
    Vec3 max{-1e30f, -1e30f, -1e30f};

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
    void Encapsulate(Vec3 p) {
        min = Min(min, p);
        max = Max(max, p);
    }
};

// Packs a colour into RGBA8, the vertex colour format.
uint32_t PackColor(Color c);
Color UnpackColor(uint32_t rgba);

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    uint32_t color = 0xffffffffu;  // RGBA8, multiplied with the material's colour
};

class MeshData {
public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    Bounds ComputeBounds() const;

    // Adds a vertex and returns its index.
    uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv, uint32_t color = 0xffffffffu);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles a-b-c and a-c-d.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    // Appends `other` moved by `transform`, its vertex colours multiplied by `tint`. Normals are
    // transformed by the inverse transpose, so non-uniform scales keep them perpendicular.
    void Append(const MeshData& other, const Mat4& transform, Color tint = Color::White());

    // Sets every vertex colour.
    void SetColor(Color color);
};

}  // namespace engine
