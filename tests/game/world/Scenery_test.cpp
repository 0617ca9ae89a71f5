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
    // The camera is made here and not with AddMainCamera because this class's _camera hides the
    // base's pointer, which stays null in these tests. CameraAt is redeclared below for the same
    // reason.
    void SetUp() override {
        SceneryFixture::SetUp();
        _camera = &SceneObject::Create("Main Camera");
        _camera->SetTag("MainCamera");
        _camera->AddComponent<engine::Camera>();
        _shared = Material::Create("Pillar", Color::Hex(0x3366aa));

        _pillar = &SceneObject::Create("Pillar");
        _pillar->Node().SetPosition({2, 0, 40});
        SceneObject& body = SceneObject::Create("Body", _pillar);
        _renderer = &body.AddComponent<MeshRenderer>();
        _renderer->SetSharedMaterial(_shared);
        // Another pillar on the same material, far away: it must keep its look.
        SceneObject::Create("Far Pillar").AddComponent<MeshRenderer>().SetSharedMaterial(_shared);
        // Added once the body is in place and with no list of renderers, so the component has to
        // find the child's renderer by itself.
        _fade = &_pillar->AddComponent<FadeOnCameraNear>();
    }

    // The pillar stands at z 40, so the distance that matters is 40 - z. The frame lets the
    // component react to the new position before a test reads the colour.
    void CameraAt(float z) {
        _camera->Node().SetPosition({0, 3, z});
        StepFrames(1);
    }
    // The fade colour the renderer is drawn with.
    Color Drawn() const { return _renderer->SharedMaterial()->SurfaceColor(); }

    SceneObject* _camera = nullptr;
    SceneObject* _pillar = nullptr;
    MeshRenderer* _renderer = nullptr;
    FadeOnCameraNear* _fade = nullptr;
    std::shared_ptr<Material> _shared;
};

TEST_F(FadeTest, FadesLinearlyFromNineUnitsToThreeAlongTheTrack) {
    struct Case {
        float cameraZ;
        float alpha;
    };
    // Distance along z only: the camera is off to the side and above.
    const Case cases[] = {{10, 1}, {31, 1}, {32.5f, 0.75f}, {34, 0.5f}, {35.5f, 0.25f}, {37, 0}};
    // The expected alpha is (distance - 3) / 6, held between 0 and 1: at z 32.5 the distance is
    // 7.5 and alpha 4.5 / 6 = 0.75. The cases must run from far to near, because reaching zero
    // stops later changes.
    for (const Case& c : cases) {
        CameraAt(c.cameraZ);
        EXPECT_NEAR(Drawn().a, c.alpha, 1e-4f) << "camera at z " << c.cameraZ;
    }
    EXPECT_TRUE(_fade->IsFaded());
    const Color base = Color::Hex(0x3366aa);
    EXPECT_EQ((Color{Drawn().r, Drawn().g, Drawn().b}), base) << "only the opacity changes";
    EXPECT_EQ(_shared->SurfaceColor(), base) << "objects sharing the material keep their look";
}

TEST_F(FadeTest, OnceFadedNothingChangesUntilReactivated) {
    CameraAt(34);
    CameraAt(38);
    ASSERT_TRUE(_fade->IsFaded());
    // At z 20 the pillar is 20 units away and would be opaque if the fade were still following the
    // camera; 41 tries the far side.
    for (float z : {39.0f, 41.0f, 34.0f, 20.0f}) {
        CameraAt(z);
        EXPECT_FLOAT_EQ(Drawn().a, 0.0f) << "camera at z " << z;
    }

    // Reused: opaque again, and it fades again as the camera comes near.
    _pillar->SetActive(false);
    _pillar->SetActive(true);
    EXPECT_FALSE(_fade->IsFaded());
    // No frame has run since the pillar was switched back on, so activation itself must restore
    // the opacity.
    EXPECT_FLOAT_EQ(Drawn().a, 1.0f);
    CameraAt(34);
    EXPECT_NEAR(Drawn().a, 0.5f, 1e-4f);
}

TEST_F(FadeTest, ACameraThatJumpsInsideThreeUnitsGivesZeroNotLess) {
    CameraAt(20);
    // One frame takes the camera from 20 units away to 1, where the unclamped formula would give
    // (1 - 3) / 6, about -0.33.
    CameraAt(39);
    EXPECT_FLOAT_EQ(Drawn().a, 0.0f);
    EXPECT_TRUE(_fade->IsFaded());
}

TEST_F(FadeTest, PassingBehindTheCameraCountsTheSameDistance) {
    // The camera is 6 units past the pillar, which gives the same half fade as 6 units before it.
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
    // The board is off while the list is filled in, so the component first becomes active with its
    // list already set.
    board.SetActive(false);
    board.AddComponent<FadeOnCameraNear>()._renderers = {&listed};
    board.SetActive(true);

    CameraAt(34);
    EXPECT_NEAR(listed.SharedMaterial()->SurfaceColor().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(other.SharedMaterial()->SurfaceColor().a, 1.0f);
}

TEST_F(FadeTest, WithoutAMainCameraNothingFadesUntilOneAppears) {
    _camera->SetTag("Untagged");
    // At 6 units a camera that was found would give 0.5, so full opacity shows that the untagged
    // one is ignored.
    CameraAt(34);
    EXPECT_FLOAT_EQ(Drawn().a, 1.0f);
    _camera->SetTag("MainCamera");
    // The position is the same as before; the call is there for its frame, in which the component
    // must pick up the newly tagged camera. Looking for it just once at the start would fail here.
    CameraAt(34);
    EXPECT_NEAR(Drawn().a, 0.5f, 1e-4f);
}

// ---- Clouds ----------------------------------------------------------------------------------

class CloudsTest : public SceneryFixture {
protected:
    // The runner and the layer start at different x, y and z, so a mixed-up axis or sign shows in
    // the offset. The puffs start hidden so that showing them is a visible change.
    void SetUp() override {
        SceneryFixture::SetUp();
        _runner = &SceneObject::Create("Zarvo");
        _runner->Node().SetPosition({-2.5f, 0, 10});
        _layer = &SceneObject::Create("Clouds");
        _layer->Node().SetPosition({3, 22, 70});
        _puffs = &SceneObject::Create("Puffs", _layer);
        _puffs->SetActive(false);
        _clouds = &_layer->AddComponent<game::Clouds>();
        _clouds->_character = _runner;
    }

    SceneObject* _runner = nullptr;
    SceneObject* _layer = nullptr;
    SceneObject* _puffs = nullptr;
    game::Clouds* _clouds = nullptr;
};

TEST_F(CloudsTest, KeepTheirStartingDistanceAheadAtAnySpeedCentredAndAtTheirHeight) {
    // This frame runs before the runner moves, so the offset comes from the starting positions. It
    // is runner minus layer: -2.5 - 3, 0 - 22 and 10 - 70.
    StepFrames(1);
    EXPECT_EQ(_clouds->Offset(), (Vec3{-5.5f, -22, -60}));
    float z = 10;
    for (float speed : {10.0f, 30.0f, 90.0f}) {
        for (int frame = 0; frame < 30; ++frame) {
            z += speed / 60.0f;
            // The runner switches sides each frame and its height cycles through 0, 1 and 2, yet
            // the layer must hold x 0 and y 22. Only z may follow.
            _runner->Node().SetPosition({frame % 2 ? 2.5f : -2.5f, frame % 3 * 1.0f, z});
            StepFrames(1);
            const Vec3 at = _layer->Node().Position();
            // At 90 units a second the runner gains 1.5 a frame, so a layer that trailed by even
            // one frame would miss z + 60. The assert ends the test at the first miss instead of
            // reporting up to 90 frames.
            ASSERT_FLOAT_EQ(at.z, z + 60) << "at speed " << speed;
            ASSERT_FLOAT_EQ(at.x, 0.0f);
            ASSERT_FLOAT_EQ(at.y, 22.0f);
        }
    }
}

TEST_F(CloudsTest, ActivateShowsAndHidesTheFirstChild) {
    _clouds->Activate(true);
    EXPECT_TRUE(_puffs->ActiveSelf());
    _clouds->Activate(false);
    EXPECT_FALSE(_puffs->ActiveSelf());
    EXPECT_TRUE(_layer->ActiveSelf()) << "the layer itself keeps following";
}

// ---- Spinning --------------------------------------------------------------------------------

using RotateTest = SceneryFixture;

// The x angle of 10 must survive the spin, while y goes from 30 to 130 after one second and, after
// four, to 430 - 360 = 70.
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
    // The absolute value is taken because q and -q stand for the same rotation, and their dot
    // product is -1.
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f) << "the rotation is set from the angles";

    StepSeconds(3.0);  // 430 degrees: kept within one turn
    // At 60 frames a second one frame turns about 1.67 degrees, more than this tolerance, so a
    // single extra or missing frame would fail.
    EXPECT_NEAR(spin.angle.y, 70.0f, 1.0f);
}

}  // namespace
}  // namespace scenery_tests
