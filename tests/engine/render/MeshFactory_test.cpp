/*
 * Checks the generated primitive meshes, the merging of meshes through MeshData::Append and the
 * named meshes in MeshLibrary. Primitives lists each shape with the half size it should have, and
 * one test runs the same geometric checks over them all. CountBackwardTriangles compares winding
 * with vertex normals and is used again on merged meshes, where a mirroring transform could turn
 * triangles inside out.
 */
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace engine;

namespace {

// The mesh is built through a function so that it is made inside the loop, after the shape's name
// is on the trace.
struct PrimitiveCase {
    std::string name;
    std::function<MeshData()> make;
    Vec3 extents;  // expected half size of the bounds
};

// Extents are half of the full size: a box of {2, 1, 4} gives {1, 0.5, 2}. The capsule's height of
// 2 includes its caps, hence 1 and not 1.5. Quad lies in the XY plane and Plane in XZ, so each has
// one zero extent.
std::vector<PrimitiveCase> Primitives() {
    return {
        {"Box", [] { return MeshFactory::Box({2, 1, 4}); }, {1, 0.5f, 2}},
        {"BevelBox", [] { return MeshFactory::BevelBox({2, 1, 4}, 0.2f, 3); }, {1, 0.5f, 2}},
        {"Cylinder", [] { return MeshFactory::Cylinder(0.5f, 2.0f, 16); }, {0.5f, 1, 0.5f}},
        {"Cone", [] { return MeshFactory::Cone(0.5f, 1.0f, 16); }, {0.5f, 0.5f, 0.5f}},
        {"Capsule", [] { return MeshFactory::Capsule(0.5f, 2.0f, 16, 6); }, {0.5f, 1, 0.5f}},
        {"Sphere", [] { return MeshFactory::Sphere(0.5f, 16, 12); }, {0.5f, 0.5f, 0.5f}},
        {"Quad", [] { return MeshFactory::Quad({1, 2}); }, {0.5f, 1, 0}},
        {"Plane", [] { return MeshFactory::Plane({3, 2}, 4); }, {1.5f, 0, 1}},
        {"Wedge", [] { return MeshFactory::Wedge({1, 1, 2}); }, {0.5f, 0.5f, 1}},
    };
}

// Front faces wind counter-clockwise on screen seen from outside; in the left-handed world the
// geometric normal Cross(b - a, c - a) then points against the vertex normals.
int CountBackwardTriangles(const MeshData& mesh) {
    int wrong = 0;
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round on an empty
    // mesh.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const Vec3 g = Cross(b.position - a.position, c.position - a.position);
        if (g.Length() < 1e-6f) continue;  // degenerate (a cone's apex)
        // For a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is (0,0,1), so normals of
        // (0,0,-1) give -3 and the triangle is right. Summing three normals suits smooth shapes,
        // whose corners differ; a result of 0 counts as wrong too.
        if (Dot(g, a.normal + b.normal + c.normal) >= 0) ++wrong;
    }
    return wrong;
}

}  // namespace

TEST(MeshFactory, PrimitivesAreClosedOutwardFacingAndSized) {
    for (const PrimitiveCase& p : Primitives()) {
        SCOPED_TRACE(p.name);
        const MeshData mesh = p.make();
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        // An assertion, not an expectation: the winding check below indexes the vertices with
        // these values and would read out of bounds.
        for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
            EXPECT_GE(v.uv.x, -1e-5f);
            EXPECT_LE(v.uv.x, 1 + 1e-5f);
            EXPECT_GE(v.uv.y, -1e-5f);
            EXPECT_LE(v.uv.y, 1 + 1e-5f);
        }
        EXPECT_EQ(CountBackwardTriangles(mesh), 0);
        const Bounds b = mesh.ComputeBounds();
        // The bounds, not the centre of mass, must be centred on the origin; this matters for the
        // cone and the wedge.
        EXPECT_NEAR(b.Center().Length(), 0.0f, 1e-4f);
        EXPECT_NEAR(b.Extents().x, p.extents.x, 1e-3f);
        EXPECT_NEAR(b.Extents().y, p.extents.y, 1e-3f);
        EXPECT_NEAR(b.Extents().z, p.extents.z, 1e-3f);
    }
}

TEST(MeshFactory, BoxHasFlatFacesAndBevelRoundsItsEdges) {
    const MeshData box = MeshFactory::Box();
    // Six faces with four vertices each. Eight shared corners would not do, as a vertex holds one
    // normal and each corner needs three.
    EXPECT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.TriangleCount(), 12);

    // On a bevelled box the corner vertex normals lean out diagonally, the face centres do not.
    const MeshData bevel = MeshFactory::BevelBox({1, 1, 1}, 0.2f, 2);
    bool diagonal = false;
    for (const MeshVertex& v : bevel.vertices) {
        const Vec3 n = v.normal;
        // A normal along the corner diagonal has components of about 0.58, whereas a face or
        // straight edge normal has at least one near zero, so 0.3 separates them.
        if (std::fabs(n.x) > 0.3f && std::fabs(n.y) > 0.3f && std::fabs(n.z) > 0.3f) diagonal = true;
        // Rounding only ever takes material away: every vertex stays within the box.
        EXPECT_LE(std::fabs(v.position.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(v.position.y), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(v.position.z), 0.5f + 1e-4f);
    }
    EXPECT_TRUE(diagonal);
}

TEST(MeshData, AppendTransformsPositionsNormalsAndKeepsWindingWhenMirrored) {
    const MeshData box = MeshFactory::Box();
    MeshData merged;
    merged.Append(box, Mat4::TRS({10, 0, 0}, Quat::Identity(), {4, 1, 1}), Color(1, 0, 0));
    // A negative scale on one axis reverses the winding, so Append has to swap the triangles'
    // order; otherwise the count below would be 12.
    merged.Append(box, Mat4::TRS({0, 0, 0}, Quat::Identity(), {-1, 1, 1}));  // mirrored
    EXPECT_EQ(merged.vertices.size(), 48u);
    EXPECT_EQ(merged.TriangleCount(), 24);
    EXPECT_EQ(CountBackwardTriangles(merged), 0);
    const Bounds b = merged.ComputeBounds();
    // The first box spans 10 - 4 * 0.5 = 8 to 12 on x, the mirrored one -0.5 to 0.5.
    EXPECT_NEAR(b.max.x, 12.0f, 1e-5f);
    EXPECT_NEAR(b.min.x, -0.5f, 1e-5f);
    EXPECT_EQ(UnpackColor(merged.vertices[0].color), Color(1, 0, 0));
    for (const MeshVertex& v : merged.vertices) EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);

    // A non-uniform scale must keep a slanted normal perpendicular to its surface.
    const MeshData wedge = MeshFactory::Wedge({1, 1, 1});
    MeshData stretched;
    // Take a slope with edge (0,1,-1) and normal (0,1,1). Stretched by 4 on z, the edge becomes
    // (0,1,-4) and the old normal gives 1 - 4 = -3; only the inverse scale, (0,1,0.25), gives 0.
    stretched.Append(wedge, Mat4::TRS({}, Quat::Identity(), {1, 1, 4}));
    for (size_t i = 0; i + 2 < stretched.indices.size(); i += 3) {
        const MeshVertex& a = stretched.vertices[stretched.indices[i]];
        const Vec3 e1 = stretched.vertices[stretched.indices[i + 1]].position - a.position;
        const Vec3 e2 = stretched.vertices[stretched.indices[i + 2]].position - a.position;
        // Edges are normalised so that the tolerance measures the angle and not the edge's length.
        EXPECT_NEAR(Dot(a.normal, e1.Normalized()), 0.0f, 1e-4f);
        EXPECT_NEAR(Dot(a.normal, e2.Normalized()), 0.0f, 1e-4f);
    }
}

TEST(MeshLibrary, HoldsThePrimitivesAndAddsOrReplacesByName) {
    for (const char* name : {"Box", "BevelBox", "Cylinder", "Cone", "Capsule", "Sphere", "Quad", "Plane", "Wedge"}) {
        Mesh* mesh = MeshLibrary::Get(name);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_GT(mesh->TriangleCount(), 0);
        EXPECT_GT(mesh->BoundingRadius(), 0.0f);
    }
    EXPECT_EQ(MeshLibrary::Get("NoSuchMesh"), nullptr);

    Mesh& added = MeshLibrary::Add("TestBench", MeshFactory::Box({2, 0.5f, 0.5f}));
    // Copied by value, since added and replaced turn out to be the same object and the old number
    // would be gone.
    const uint32_t version = added.Version();
    Mesh& replaced = MeshLibrary::Add("TestBench", MeshFactory::Box({4, 0.5f, 0.5f}));
    // Replacing keeps the Mesh at its address, so pointers from Get stay usable; the changed
    // version is what shows that the geometry is new.
    EXPECT_EQ(&added, &replaced);
    EXPECT_NE(replaced.Version(), version);
    EXPECT_NEAR(replaced.LocalBounds().Extents().x, 2.0f, 1e-5f);
    // The radius reaches from the centre to a corner: the square root of 4 + 0.0625 + 0.0625,
    // about 2.03.
    EXPECT_NEAR(replaced.BoundingRadius(), Vec3(2, 0.25f, 0.25f).Length(), 1e-4f);
}
