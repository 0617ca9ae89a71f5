// A prop's low-detail stand-in: the same pieces with fewer triangles, filling the same space, for
// props small enough to become small on screen; a segment's scenery has none.

#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "scenes/world/PropMesh.h"

#include <gtest/gtest.h>

namespace scenes_world_tests {
namespace {

using engine::Color;
using engine::Vec3;

TEST(PropMesh, ASmallRoundPropGetsAStandInOfFewerTrianglesInTheSameSpace) {
    scenes::PropMesh coin;
    coin.Cylinder({}, 0.5f, 0.12f, Color::White(), {90, 0, 0});
    coin.BevelBox({0, 0.6f, 0}, {0.4f, 0.2f, 0.2f}, Color::White());
    engine::Mesh& mesh = coin.Register("Test/PropMesh/Coin");
    const engine::Mesh* low = mesh.LowDetail();
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->Name(), "Test/PropMesh/Coin.Low");
    EXPECT_LT(low->TriangleCount(), mesh.TriangleCount() * 2 / 3);
    const Vec3 size = mesh.LocalBounds().Extents();
    const Vec3 lowSize = low->LocalBounds().Extents();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(lowSize[axis], size[axis], 0.05f) << "axis " << axis;
    // Compares addresses, not contents: a second call under the same name has to return the first
    // mesh. The other props here therefore register under names of their own.
    EXPECT_EQ(&coin.Register("Test/PropMesh/Coin"), &mesh) << "registered once";
}

TEST(PropMesh, BoxesAndSceneryKeepTheirOneMesh) {
    scenes::PropMesh crate;
    crate.Box({}, {1, 1, 1}, Color::White());
    EXPECT_EQ(crate.Register("Test/PropMesh/Crate").LowDetail(), nullptr) << "nothing to save";

    scenes::PropMesh scenery;
    for (int i = 0; i < 10; ++i) scenery.Sphere({0, 2, 6.0f * static_cast<float>(i)}, 1.0f, Color::White());
    scenery.Box({0, 0, 27}, {20, 0.2f, 60}, Color::White());
    EXPECT_EQ(scenery.Register("Test/PropMesh/Scenery").LowDetail(), nullptr) << "never small on screen";
}

}  // namespace
}  // namespace scenes_world_tests
