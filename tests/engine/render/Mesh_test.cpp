#include "engine/render/Mesh.h"

#include "engine/render/MeshFactory.h"

#include <gtest/gtest.h>

namespace {

using engine::Mesh;
using engine::MeshFactory;

// Once the backend has the geometry, the mesh lets its CPU copy go and keeps what the renderer
// still asks of it (bounds, radius, triangle count); new geometry is held again until uploaded.
TEST(Mesh, UploadedGeometryLeavesTheCpuAndTheMeasuresStay) {
    Mesh mesh("Box", MeshFactory::Box({2, 2, 2}));
    const int triangles = mesh.TriangleCount();
    const float radius = mesh.BoundingRadius();
    const uint32_t version = mesh.Version();
    ASSERT_GT(triangles, 0);

    mesh.Uploaded();
    EXPECT_TRUE(mesh.Data().vertices.empty());
    EXPECT_TRUE(mesh.Data().indices.empty());
    EXPECT_EQ(mesh.TriangleCount(), triangles);
    EXPECT_FLOAT_EQ(mesh.BoundingRadius(), radius);
    EXPECT_FLOAT_EQ(mesh.LocalBounds().max.x, 1.0f);
    EXPECT_EQ(mesh.Version(), version) << "nothing for the backend to send again";

    mesh.SetData(MeshFactory::Quad({4, 4}));
    EXPECT_GT(mesh.Version(), version);
    EXPECT_EQ(mesh.TriangleCount(), 2);
    EXPECT_EQ(mesh.Data().indices.size(), 6u);
}

}  // namespace
