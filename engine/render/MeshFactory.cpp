#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One flat face: corner `origin`, spanning `u` (screen right seen from outside) and `v` (screen
// up), with outward `normal`. Corners go counter-clockwise on screen, so the face is front.
void AddFace(MeshData& mesh, Vec3 origin, Vec3 u, Vec3 v, Vec3 normal) {
    const uint32_t a = mesh.AddVertex(origin, normal, {0, 1});
    const uint32_t b = mesh.AddVertex(origin + u, normal, {1, 1});
    const uint32_t c = mesh.AddVertex(origin + u + v, normal, {1, 0});
    const uint32_t d = mesh.AddVertex(origin + v, normal, {0, 0});
    mesh.AddQuad(a, b, c, d);
}

// For a face with outward normal n seen from outside with "up" v, screen-right is Cross(n, v)
// in this left-handed world (a camera's right is Cross(up, forward) and it looks along -n).
Vec3 RightOf(Vec3 n, Vec3 up) { return Cross(n, up); }

// The six faces of an axis-aligned box: outward normal and the face's "up" direction.
struct FaceFrame {
    Vec3 normal;
    Vec3 up;
};
constexpr FaceFrame kBoxFaces[6] = {
    {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
};

// A surface of revolution around y from a profile of (radius, height, normal radial part,
// normal y part, v coordinate) rows: one ring of `segments` + 1 vertices per row (the seam is
// doubled so the texture wraps), quads between consecutive rows.
struct ProfileRow {
    float radius, y, nr, ny, v;
};
void AddRevolution(MeshData& mesh, const ProfileRow* rows, int rowCount, int segments) {
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (int r = 0; r < rowCount; ++r) {
        const ProfileRow& row = rows[r];
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = u * 2.0f * kPi;
            const float cx = std::sin(angle);
            const float cz = -std::cos(angle);
            mesh.AddVertex({cx * row.radius, row.y, cz * row.radius}, Vec3{cx * row.nr, row.ny, cz * row.nr}.Normalized(),
                           {u, row.v});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rowCount; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Rows run top to bottom; going round is screen-right seen from outside.
            const uint32_t top0 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            const uint32_t top1 = top0 + 1;
            const uint32_t bottom0 = top0 + stride;
            const uint32_t bottom1 = bottom0 + 1;
            mesh.AddQuad(bottom0, bottom1, top1, top0);
        }
    }
}

// A flat disc cap at height y facing up (+1) or down (-1).
void AddCap(MeshData& mesh, float radius, float y, float facing, int segments) {
    const Vec3 normal{0, facing, 0};
    const uint32_t center = mesh.AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
        const float cx = std::sin(angle);
        const float cz = -std::cos(angle);
        mesh.AddVertex({cx * radius, y, cz * radius}, normal, {0.5f + cx * 0.5f, 0.5f - cz * 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = first + static_cast<uint32_t>(s);
        // Going round, the angle turns counter-clockwise seen from above.
        if (facing > 0) {
            mesh.AddTriangle(center, a, a + 1);
        } else {
            mesh.AddTriangle(center, a + 1, a);
        }
    }
}

}  // namespace

MeshData MeshFactory::Box(Vec3 size) {
    MeshData mesh;
    const Vec3 h = size * 0.5f;
    for (const FaceFrame& f : kBoxFaces) {
        const Vec3 u = RightOf(f.normal, f.up);
        const Vec3 v = f.up;
        const Vec3 su = Scale(u, h);
        const Vec3 sv = Scale(v, h);
        const Vec3 center = Scale(f.normal, h);
        AddFace(mesh, center - su - sv, su * 2.0f, sv * 2.0f, f.normal);
    }
    return mesh;
}

MeshData MeshFactory::BevelBox(Vec3 size, float radius, int segments) {
    segments = std::max(1, segments);
    const Vec3 h = size * 0.5f;
    const float r = std::clamp(radius, 1e-4f, std::min({h.x, h.y, h.z}));
    const Vec3 inner{h.x - r, h.y - r, h.z - r};

    // Each face is a grid whose lines gather at the rounded borders: `segments` steps across the
    // rounding on each side, one flat cell in the middle. A grid point p on the box's surface is
    // pushed onto the rounded surface: inner = p clamped to the inner box, normal = p - inner.
    const int lines = 2 * (segments + 1);
    auto coordinate = [&](int i, float half) {
        // 0..segments: -half .. -(half - r); segments+1..: (half - r) .. half.
        if (i <= segments) return -half + r * static_cast<float>(i) / static_cast<float>(segments);
        return (half - r) + r * static_cast<float>(i - segments - 1) / static_cast<float>(segments);
    };
    MeshData mesh;
    for (const FaceFrame& f : kBoxFaces) {
        const Vec3 u = RightOf(f.normal, f.up);
        const Vec3 v = f.up;
        const float hu = std::fabs(Dot(u, h));
        const float hv = std::fabs(Dot(v, h));
        const float hn = std::fabs(Dot(f.normal, h));
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        for (int j = 0; j < lines; ++j) {
            const float cv = coordinate(j, hv);
            for (int i = 0; i < lines; ++i) {
                const float cu = coordinate(i, hu);
                const Vec3 p = u * cu + v * cv + f.normal * hn;
                const Vec3 clamped{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                                   std::clamp(p.z, -inner.z, inner.z)};
                const Vec3 n = (p - clamped).Normalized();
                mesh.AddVertex(clamped + n * r, n, {(cu / hu) * 0.5f + 0.5f, 0.5f - (cv / hv) * 0.5f});
            }
        }
        const uint32_t stride = static_cast<uint32_t>(lines);
        for (int j = 0; j + 1 < lines; ++j) {
            for (int i = 0; i + 1 < lines; ++i) {
                const uint32_t a = base + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
                mesh.AddQuad(a, a + 1, a + 1 + stride, a + stride);
            }
        }
    }
    return mesh;
}

MeshData MeshFactory::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    MeshData mesh;
    const float hy = height * 0.5f;
    const ProfileRow rows[] = {{radius, hy, 1, 0, 0}, {radius, -hy, 1, 0, 1}};
    AddRevolution(mesh, rows, 2, segments);
    AddCap(mesh, radius, hy, 1, segments);
    AddCap(mesh, radius, -hy, -1, segments);
    return mesh;
}

MeshData MeshFactory::Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    MeshData mesh;
    const float hy = height * 0.5f;
    // The side normal leans up by the slope; the apex row repeats it so shading stays smooth.
    const float slant = std::sqrt(radius * radius + height * height);
    const float nr = height / slant;
    const float ny = radius / slant;
    const ProfileRow rows[] = {{0, hy, nr, ny, 0}, {radius, -hy, nr, ny, 1}};
    AddRevolution(mesh, rows, 2, segments);
    AddCap(mesh, radius, -hy, -1, segments);
    return mesh;
}

MeshData MeshFactory::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    const float straight = std::max(0.0f, height - 2.0f * radius);
    const float total = straight + 2.0f * radius;
    std::vector<ProfileRow> rows;
    rows.reserve(static_cast<size_t>(2 * (rings + 1)));
    // Top half sphere from the pole down to the equator, then the bottom one.
    for (int i = 0; i <= rings; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(rings) * (kPi * 0.5f);
        const float y = straight * 0.5f + std::cos(a) * radius;
        rows.push_back({std::sin(a) * radius, y, std::sin(a), std::cos(a), (total * 0.5f - y) / total});
    }
    for (int i = 0; i <= rings; ++i) {
        const float a = kPi * 0.5f + static_cast<float>(i) / static_cast<float>(rings) * (kPi * 0.5f);
        const float y = -straight * 0.5f + std::cos(a) * radius;
        rows.push_back({std::sin(a) * radius, y, std::sin(a), std::cos(a), (total * 0.5f - y) / total});
    }
    MeshData mesh;
    AddRevolution(mesh, rows.data(), static_cast<int>(rows.size()), segments);
    return mesh;
}

MeshData MeshFactory::Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<ProfileRow> rows;
    rows.reserve(static_cast<size_t>(rings + 1));
    for (int i = 0; i <= rings; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(rings) * kPi;
        rows.push_back({std::sin(a) * radius, std::cos(a) * radius, std::sin(a), std::cos(a),
                        static_cast<float>(i) / static_cast<float>(rings)});
    }
    MeshData mesh;
    AddRevolution(mesh, rows.data(), static_cast<int>(rows.size()), segments);
    return mesh;
}

MeshData MeshFactory::Quad(Vec2 size) {
    MeshData mesh;
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    AddFace(mesh, {-hx, -hy, 0}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1});
    return mesh;
}

MeshData MeshFactory::Plane(Vec2 size, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    MeshData mesh;
    const Vec3 normal{0, 1, 0};
    const int n = subdivisions + 1;
    for (int j = 0; j < n; ++j) {
        const float tz = static_cast<float>(j) / static_cast<float>(subdivisions);
        for (int i = 0; i < n; ++i) {
            const float tx = static_cast<float>(i) / static_cast<float>(subdivisions);
            mesh.AddVertex({(tx - 0.5f) * size.x, 0, (tz - 0.5f) * size.y}, normal, {tx, 1 - tz});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(n);
    for (int j = 0; j < subdivisions; ++j) {
        for (int i = 0; i < subdivisions; ++i) {
            const uint32_t a = static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
            // Seen from above (looking down -y with +z as screen up), +x is screen right.
            mesh.AddQuad(a, a + 1, a + 1 + stride, a + stride);
        }
    }
    return mesh;
}

MeshData MeshFactory::Wedge(Vec3 size) {
    MeshData mesh;
    const Vec3 h = size * 0.5f;
    // Bottom.
    AddFace(mesh, {-h.x, -h.y, h.z}, {2 * h.x, 0, 0}, {0, 0, -2 * h.z}, {0, -1, 0});
    // Back wall at +z.
    AddFace(mesh, {h.x, -h.y, h.z}, {-2 * h.x, 0, 0}, {0, 2 * h.y, 0}, {0, 0, 1});
    // Slope from the front bottom edge up to the back top edge.
    const Vec3 slopeUp{0, 2 * h.y, 2 * h.z};
    const Vec3 slopeNormal = Vec3{0, 2 * h.z, -2 * h.y}.Normalized();
    AddFace(mesh, {-h.x, -h.y, -h.z}, {2 * h.x, 0, 0}, slopeUp, slopeNormal);
    // Two triangular sides.
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 n{side, 0, 0};
        const uint32_t a = mesh.AddVertex({side * h.x, -h.y, -h.z}, n, {side < 0 ? 1.0f : 0.0f, 1});
        const uint32_t b = mesh.AddVertex({side * h.x, -h.y, h.z}, n, {side < 0 ? 0.0f : 1.0f, 1});
        const uint32_t c = mesh.AddVertex({side * h.x, h.y, h.z}, n, {side < 0 ? 0.0f : 1.0f, 0});
        if (side > 0) {
            mesh.AddTriangle(a, b, c);
        } else {
            mesh.AddTriangle(a, c, b);
        }
    }
    return mesh;
}

}  // namespace engine
