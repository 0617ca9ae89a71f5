// The small scenery components: fading out near the camera, the cloud layer travelling with the
// runner, and spinning.

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Clouds.h"
#include "game/world/FadeOnCameraNear.h"
#include "game/world/Rotate.h"
#include "tests/game/world/SceneryFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace scenery_tests {
namespace {

using engine::Color;
using engine::Material;
using engine::MaterialProperty;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Vec3;
using game::FadeOnCameraNear;

// ---- Fading near the camera ------------------------------------------------------------------

class FadeTest : public SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        camera_ = &SceneObject::Create("Main Camera");
        camera_->SetTag("MainCamera");
        camera_->AddComponent<engine::Camera>();
        shared_ = Material::Create("Pillar", Color::Hex(0x3366aa));

        pillar_ = &SceneObject::Create("Pillar");
        pillar_->Node().SetPosition({2, 0, 40});
        SceneObject& body = SceneObject::Create("Body", pillar_);
        renderer_ = &body.AddComponent<MeshRenderer>();
        renderer_->SetSharedMaterial(shared_);
        // Another pillar on the same material, far away: it must keep its look.
        SceneObject::Create("Far Pillar").AddComponent<MeshRenderer>().SetSharedMaterial(shared_);
        fade_ = &pillar_->AddComponent<FadeOnCameraNear>();
    }

    void CameraAt(float z) {
        camera_->Node().SetPosition({0, 3, z});
        StepFrames(1);
    }
    // The fade colour the renderer is drawn with.
    Color Drawn() const { return renderer_->SharedMaterial()->SurfaceColor(); }

    SceneObject* camera_ = nullptr;
    SceneObject* pillar_ = nullptr;
    MeshRenderer* renderer_ = nullptr;
    FadeOnCameraNear* fade_ = nullptr;
    std::shared_ptr<Material> shared_;
};

TEST_F(FadeTest, FadesLinearlyFromNineUnitsToThreeAlongTheTrack) {
    struct Case {
        float cameraZ;
        float alpha;
    };
    // Distance along z only: the camera is off to the side and above.
    const Case cases[] = {{10, 1}, {31, 1}, {32.5f, 0.75f}, {34, 0.5f}, {35.5f, 0.25f}, {37, 0}};
    for (const Case& c : cases) {
        CameraAt(c.cameraZ);
        EXPECT_NEAR(Drawn().a, c.alpha, 1e-4f) << "camera at z " << c.cameraZ;
    }
    EXPECT_TRUE(fade_->IsFaded());
    const Color base = Color::Hex(0x3366aa);
    EXPECT_EQ((Color{Drawn().r, Drawn().g, Drawn().b}), base) << "only the opacity changes";
    EXPECT_EQ(shared_->SurfaceColor(), base) << "objects sharing the material keep their look";
}

TEST_F(FadeTest, OnceFadedNothingChangesUntilReactivated) {
    CameraAt(34);
    CameraAt(38);
    ASSERT_TRUE(fade_->IsFaded());
    for (float z : {39.0f, 41.0f, 34.0f, 20.0f}) {
        CameraAt(z);
        EXPECT_FLOAT_EQ(Drawn().a, 0.0f) << "camera at z " << z;
    }

    // Reused: opaque again, and it fades again as the camera comes near.
    pillar_->SetActive(false);
    pillar_->SetActive(true);
    EXPECT_FALSE(fade_->IsFaded());
    EXPECT_FLOAT_EQ(Drawn().a, 1.0f);
    CameraAt(34);
    EXPECT_NEAR(Drawn().a, 0.5f, 1e-4f);
}

TEST_F(FadeTest, ACameraThatJumpsInsideThreeUnitsGivesZeroNotLess) {
    CameraAt(20);
    CameraAt(39);
    EXPECT_FLOAT_EQ(Drawn().a, 0.0f);
    EXPECT_TRUE(fade_->IsFaded());
}

TEST_F(FadeTest, PassingBehindTheCameraCountsTheSameDistance) {
    CameraAt(46);
    EXPECT_NEAR(Drawn().a, 0.5f, 1e-4f);
}

TEST_F(FadeTest, ListedRenderersAreTheOnlyOnesThatFade) {
    SceneObject& board = SceneObject::Create("Board");
    board.Node().SetPosition({0, 0, 40});
    MeshRenderer& listed = SceneObject::Create("Face", &board).AddComponent<MeshRenderer>();
    listed.SetSharedMaterial(Material::Create("Face", Color::Hex(0xffcc00)));
    MeshRenderer& other = SceneObject::Create("Frame", &board).AddComponent<MeshRenderer>();
    other.SetSharedMaterial(Material::Create("Frame", Color::Hex(0x222222)));
    board.SetActive(false);
    board.AddComponent<FadeOnCameraNear>()._renderers = {&listed};
    board.SetActive(true);

    CameraAt(34);
    EXPECT_NEAR(listed.SharedMaterial()->SurfaceColor().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(other.SharedMaterial()->SurfaceColor().a, 1.0f);
}

TEST_F(FadeTest, WithoutAMainCameraNothingFadesUntilOneAppears) {
    camera_->SetTag("Untagged");
    CameraAt(34);
    EXPECT_FLOAT_EQ(Drawn().a, 1.0f);
    camera_->SetTag("MainCamera");
    CameraAt(34);
    EXPECT_NEAR(Drawn().a, 0.5f, 1e-4f);
}

// ---- Clouds ----------------------------------------------------------------------------------

class CloudsTest : public SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        runner_ = &SceneObject::Create("Zarvo");
        runner_->Node().SetPosition({-2.5f, 0, 10});
        layer_ = &SceneObject::Create("Clouds");
        layer_->Node().SetPosition({3, 22, 70});
        puffs_ = &SceneObject::Create("Puffs", layer_);
        puffs_->SetActive(false);
        clouds_ = &layer_->AddComponent<game::Clouds>();
        clouds_->_character = runner_;
    }

    SceneObject* runner_ = nullptr;
    SceneObject* layer_ = nullptr;
    SceneObject* puffs_ = nullptr;
    game::Clouds* clouds_ = nullptr;
};

TEST_F(CloudsTest, KeepTheirStartingDistanceAheadAtAnySpeedCentredAndAtTheirHeight) {
    StepFrames(1);
    EXPECT_EQ(clouds_->Offset(), (Vec3{-5.5f, -22, -60}));
    float z = 10;
    for (float speed : {10.0f, 30.0f, 90.0f}) {
        for (int frame = 0; frame < 30; ++frame) {
            z += speed / 60.0f;
            runner_->Node().SetPosition({frame % 2 ? 2.5f : -2.5f, frame % 3 * 1.0f, z});
            StepFrames(1);
            const Vec3 at = layer_->Node().Position();
            ASSERT_FLOAT_EQ(at.z, z + 60) << "at speed " << speed;
            ASSERT_FLOAT_EQ(at.x, 0.0f);
            ASSERT_FLOAT_EQ(at.y, 22.0f);
        }
    }
}

TEST_F(CloudsTest, ActivateShowsAndHidesTheFirstChild) {
    clouds_->Activate(true);
    EXPECT_TRUE(puffs_->ActiveSelf());
    clouds_->Activate(false);
    EXPECT_FALSE(puffs_->ActiveSelf());
    EXPECT_TRUE(layer_->ActiveSelf()) << "the layer itself keeps following";
}

// ---- Spinning --------------------------------------------------------------------------------

using RotateTest = SceneryFixture;

TEST_F(RotateTest, SpinsAHundredDegreesASecondAboutTheVerticalFromWhereItStarted) {
    SceneObject& pickup = SceneObject::Create("Pickup");
    pickup.Node().SetEulerAngles({10, 30, 0});
    game::Rotate& spin = pickup.AddComponent<game::Rotate>();
    StepSeconds(1.0);
    EXPECT_NEAR(spin.angle.x, 10.0f, 1e-3f);
    EXPECT_NEAR(spin.angle.y, 130.0f, 0.5f);
    const engine::Quat expected = engine::Quat::Euler(spin.angle);
    const engine::Quat actual = pickup.Node().Rotation();
    const float dot = expected.x * actual.x + expected.y * actual.y + expected.z * actual.z + expected.w * actual.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f) << "the rotation is set from the angles";

    StepSeconds(3.0);  // 430 degrees: kept within one turn
    EXPECT_NEAR(spin.angle.y, 70.0f, 1.0f);
}

}  // namespace
}  // namespace scenery_tests
