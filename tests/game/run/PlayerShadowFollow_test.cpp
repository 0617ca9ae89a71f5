// The blob shadow: laid on the ground below the runner's feet, at full ground opacity up to 0.28
// units, fading with the inverse of the height above that (half at 0.56), never below the in-air
// opacity, and left where it was when there is no ground below.

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"
#include "game/run/PlayerShadowFollow.h"
#include "tests/game/run/PresentationFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace presentation_tests {
namespace {

using game::PlayerShadowFollow;

constexpr float kGrounded = 0.8f;
constexpr float kJumped = 0.1f;

// Places a ground box whose top face is at y = 0, so the feet's y coordinate is directly their
// height above the ground. No frame is stepped in SetUp, which lets each test move the feet or
// change opacities before the first update.
class ShadowTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        // Centred at y = -0.5 with a height of 1, the box reaches up to 0 and spans -2 to 2 in x
        // and z.
        _ground = &Box("Ground", {0, -0.5f, 0}, {4, 1, 4}, layers::Ground);
        _feet = &SceneObject::Create("GroundCheck");
        _shadowQuad = &SceneObject::Create("Shadow");
        _renderer = &_shadowQuad->AddComponent<engine::MeshRenderer>("Quad", engine::Material::Create("Blob"));
        _shadow = &SceneObject::Create("ShadowFollow").AddComponent<PlayerShadowFollow>();
        _shadow->GroundCheck = _feet;
        _shadow->PlayerShadow = _shadowQuad;
        _shadow->_shadowRenderer = _renderer;
        _shadow->_playerGroundedShadowAlphaValue = kGrounded;
        _shadow->_playerJumpedShadowAlphaValue = kJumped;
    }
    float Alpha() { return _renderer->GetMaterial()->GetFloat(engine::MaterialProperty::kAlpha); }

    SceneObject* _ground = nullptr;
    SceneObject* _feet = nullptr;
    SceneObject* _shadowQuad = nullptr;
    engine::MeshRenderer* _renderer = nullptr;
    PlayerShadowFollow* _shadow = nullptr;
};

struct HeightCase {
    const char* name;
    float height;  // of the feet above the ground
    float alpha;
};

// Adds the parameter to the shared fixture by a second base, so the plain tests below can keep
// using ShadowTest without one.
class ShadowHeightTest : public ShadowTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ShadowHeightTest, OpacityByHeight) {
    const HeightCase& c = GetParam();
    _feet->Node().SetPosition({0.5f, c.height, 1.0f});
    StepFrames(1);
    EXPECT_NEAR(Alpha(), c.alpha, 1e-4f);
    const Vec3 at = _shadowQuad->Node().Position();
    EXPECT_NEAR(at.x, 0.5f, 1e-4f);
    // The quad rests 0.1 above the ground's top at every height of the feet; only x and z follow
    // them.
    EXPECT_NEAR(at.y, 0.1f, 1e-4f);
    EXPECT_NEAR(at.z, 1.0f, 1e-4f);
}

// Beyond 0.28 the opacity is 0.8 * 0.28 / height: 0.4 at 0.56 and 0.2 at 1.12. At 5 that would
// give about 0.045, so the in-air value of 0.1 takes over, as it does from 2.24 upwards.
INSTANTIATE_TEST_SUITE_P(Heights, ShadowHeightTest,
                         ::testing::Values(HeightCase{"close", 0.1f, kGrounded},
                                           HeightCase{"atFullOpacityHeight", 0.28f, kGrounded},
                                           HeightCase{"twiceThat", 0.56f, kGrounded * 0.5f},
                                           HeightCase{"fourTimes", 1.12f, kGrounded * 0.25f},
                                           HeightCase{"highUp", 5.0f, kJumped}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShadowTest, WithoutGroundBelowTheShadowStaysWhereItWas) {
    _feet->Node().SetPosition({0, 0.56f, 0});
    // This frame lays the shadow once, giving the test a position and an opacity of 0.4 to hold on
    // to.
    StepFrames(1);
    const Vec3 laid = _shadowQuad->Node().Position();
    _feet->Node().SetPosition({10, 3, 0});  // beside the ground
    StepFrames(2);
    EXPECT_EQ(_shadowQuad->Node().Position(), laid);
    // The opacity is held as well: fading by the new height of 3 would have ended at 0.1 instead
    // of 0.4.
    EXPECT_NEAR(Alpha(), kGrounded * 0.5f, 1e-4f);
}

// With the grounded value below the in-air one, the lower limit wins at every height: 0.2 close to
// the ground and about 0.019 at height 3 are both raised to 0.6. A std::clamp between the two
// values would be undefined here, since its low bound would exceed its high one.
TEST_F(ShadowTest, InvertedEditorOpacitiesStayWithinTheInAirOne) {
    _shadow->_playerGroundedShadowAlphaValue = 0.2f;
    _shadow->_playerJumpedShadowAlphaValue = 0.6f;
    EXPECT_EQ(_shadow->OpacityAt(0.1f), 0.6f);
    EXPECT_EQ(_shadow->OpacityAt(3.0f), 0.6f);
}

}  // namespace
}  // namespace presentation_tests
