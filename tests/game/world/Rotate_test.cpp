// Pickups spinning about the vertical.

#include "game/world/Rotate.h"
#include "tests/game/world/SceneryFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scenery_tests {
namespace {

using engine::SceneObject;

using RotateTest = SceneryFixture;

// Checks that the spin starts from the angles the object had before the component was added, gains
// 100 degrees a second about y while x stays at 10, and reaches the node as a rotation.
TEST_F(RotateTest, SpinsAHundredDegreesASecondAboutTheVerticalFromWhereItStarted) {
    SceneObject& pickup = SceneObject::Create("Pickup");
    pickup.Node().SetEulerAngles({10, 30, 0});
    game::Rotate& spin = pickup.AddComponent<game::Rotate>();
    StepSeconds(1.0);
    EXPECT_NEAR(spin.angle.x, 10.0f, 1e-3f);
    EXPECT_NEAR(spin.angle.y, 130.0f, 0.5f);
    const engine::Quat expected = engine::Quat::Euler(spin.angle);
    const engine::Quat actual = pickup.Node().Rotation();
    // A quaternion and its negation are the same rotation, so only the size of the dot product
    // counts.
    const float dot = expected.x * actual.x + expected.y * actual.y + expected.z * actual.z + expected.w * actual.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f) << "the rotation is set from the angles";

    StepSeconds(3.0);  // 430 degrees: kept within one turn
    EXPECT_NEAR(spin.angle.y, 70.0f, 1.0f);
}

}  // namespace
}  // namespace scenery_tests
