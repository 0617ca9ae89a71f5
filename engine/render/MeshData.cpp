#include "engine/render/MeshData.h"

#include <algorithm>

namespace engine {

uint32_t PackColor(Color c) {
    auto channel = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
    return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

Color UnpackColor(uint32_t rgba) {
    return {(rgba & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f,
            ((rgba >> 24) & 0xff) / 255.0f};
}

Bounds MeshData::ComputeBounds() const {
    Bounds b;
    for (const MeshVertex& v : vertices) b.Encapsulate(v.position);
    return b;
}

uint32_t MeshData::AddVertex(Vec3 position, Vec3 normal, Vec2 uv, uint32_t color) {
    vertices.push_back({position, normal, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void MeshData::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

namespace {
// Room for `extra` more, growing by at least half: a mesh merged from many pieces would be
// copied whole at every piece with an exact reserve.
template <typename T>
void Grow(std::vector<T>& v, size_t extra) {
    const size_t wanted = v.size() + extra;
    if (wanted > v.capacity()) v.reserve(std::max(wanted, v.capacity() + v.capacity() / 2));
}
}  // namespace

void MeshData::Append(const MeshData& other, const Mat4& transform, Color tint) {
    // Normals go through the inverse transpose of the upper 3x3.
    const Mat4 inverse = transform.Inverse();
    auto transformNormal = [&inverse](Vec3 n) {
        return Vec3{inverse.At(0, 0) * n.x + inverse.At(1, 0) * n.y + inverse.At(2, 0) * n.z,
                    inverse.At(0, 1) * n.x + inverse.At(1, 1) * n.y + inverse.At(2, 1) * n.z,
                    inverse.At(0, 2) * n.x + inverse.At(1, 2) * n.y + inverse.At(2, 2) * n.z}
            .Normalized();
    };
    const Vec3 c0{transform.At(0, 0), transform.At(1, 0), transform.At(2, 0)};
    const Vec3 c1{transform.At(0, 1), transform.At(1, 1), transform.At(2, 1)};
    const Vec3 c2{transform.At(0, 2), transform.At(1, 2), transform.At(2, 2)};
    // A mirroring transform turns the winding inside out; swap two corners to keep faces front.
    const bool mirrored = Dot(Cross(c0, c1), c2) < 0;

    const uint32_t base = static_cast<uint32_t>(vertices.size());
    Grow(vertices, other.vertices.size());
    // Pieces are mostly of one colour: the tinted colour is worked out once per colour met.
    uint32_t lastColor = 0;
    uint32_t lastTinted = PackColor(UnpackColor(lastColor) * tint);
    for (const MeshVertex& v : other.vertices) {
        if (v.color != lastColor) {
            lastColor = v.color;
            lastTinted = PackColor(UnpackColor(v.color) * tint);
        }
        vertices.push_back({transform.TransformPoint(v.position), transformNormal(v.normal), v.uv, lastTinted});
    }
    Grow(indices, other.indices.size());
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const uint32_t a = base + other.indices[i];
        const uint32_t b = base + other.indices[i + 1];
        const uint32_t c = base + other.indices[i + 2];
        if (mirrored) {
            AddTriangle(a, c, b);
        } else {
            AddTriangle(a, b, c);
        }
    }
}

void MeshData::SetColor(Color color) {
    const uint32_t packed = PackColor(color);
    for (MeshVertex& v : vertices) v.color = packed;
}

}  // namespace engine
