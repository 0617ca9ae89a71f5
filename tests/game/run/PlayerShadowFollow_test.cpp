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

class ShadowTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        ground_ = &Box("Ground", {0, -0.5f, 0}, {4, 1, 4}, layers::Ground);
        feet_ = &SceneObject::Create("GroundCheck");
        shadowQuad_ = &SceneObject::Create("Shadow");
        renderer_ = &shadowQuad_->AddComponent<engine::MeshRenderer>("Quad", engine::Material::Create("Blob"));
        shadow_ = &SceneObject::Create("ShadowFollow").AddComponent<PlayerShadowFollow>();
        shadow_->GroundCheck = feet_;
        shadow_->PlayerShadow = shadowQuad_;
        shadow_->_shadowRenderer = renderer_;
        shadow_->_playerGroundedShadowAlphaValue = kGrounded;
        shadow_->_playerJumpedShadowAlphaValue = kJumped;
    }
    float Alpha() { return renderer_->GetMaterial()->GetFloat(engine::MaterialProperty::kAlpha); }

    SceneObject* ground_ = nullptr;
    SceneObject* feet_ = nullptr;
    SceneObject* shadowQuad_ = nullptr;
    engine::MeshRenderer* renderer_ = nullptr;
    PlayerShadowFollow* shadow_ = nullptr;
};

struct HeightCase {
    const char* name;
    float height;  // of the feet above the ground
    float alpha;
};

class ShadowHeightTest : public ShadowTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ShadowHeightTest, OpacityByHeight) {
    const HeightCase& c = GetParam();
    feet_->Node().SetPosition({0.5f, c.height, 1.0f});
    StepFrames(1);
    EXPECT_NEAR(Alpha(), c.alpha, 1e-4f);
    const Vec3 at = shadowQuad_->Node().Position();
    EXPECT_NEAR(at.x, 0.5f, 1e-4f);
    EXPECT_NEAR(at.y, 0.1f, 1e-4f);
    EXPECT_NEAR(at.z, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Heights, ShadowHeightTest,
                         ::testing::Values(HeightCase{"close", 0.1f, kGrounded},
                                           HeightCase{"atFullOpacityHeight", 0.28f, kGrounded},
                                           HeightCase{"twiceThat", 0.56f, kGrounded * 0.5f},
                                           HeightCase{"fourTimes", 1.12f, kGrounded * 0.25f},
                                           HeightCase{"highUp", 5.0f, kJumped}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShadowTest, WithoutGroundBelowTheShadowStaysWhereItWas) {
    feet_->Node().SetPosition({0, 0.56f, 0});
    StepFrames(1);
    const Vec3 laid = shadowQuad_->Node().Position();
    feet_->Node().SetPosition({10, 3, 0});  // beside the ground
    StepFrames(2);
    EXPECT_EQ(shadowQuad_->Node().Position(), laid);
    EXPECT_NEAR(Alpha(), kGrounded * 0.5f, 1e-4f);
}

TEST_F(ShadowTest, InvertedEditorOpacitiesStayWithinTheInAirOne) {
    shadow_->_playerGroundedShadowAlphaValue = 0.2f;
    shadow_->_playerJumpedShadowAlphaValue = 0.6f;
    EXPECT_EQ(shadow_->OpacityAt(0.1f), 0.6f);
    EXPECT_EQ(shadow_->OpacityAt(3.0f), 0.6f);
}

}  // namespace
}  // namespace presentation_tests
