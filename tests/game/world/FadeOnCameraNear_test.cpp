// Scenery fading out as the camera comes near it.

#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/FadeOnCameraNear.h"
#include "tests/game/world/SceneryFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scenery_tests {
namespace {

using engine::Color;
using engine::Material;
using engine::MaterialProperty;
using engine::MeshRenderer;
using engine::SceneObject;
using game::FadeOnCameraNear;

// Moves the main camera along z, lets the fade component run, and reads the opacity back from the
// material the pillar's renderer draws with. The pillar stands at z 40, so the expected opacity is
// the z distance less three, divided by six, held between zero and one. Two objects start on one
// shared material, which lets a test tell a change to the pillar's look from a change to the
// material itself. Reaching zero latches the faded state, and here it is deactivating and
// reactivating the object that clears it.
class FadeTest : public SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        AddMainCamera();
        _shared = Material::Create("Pillar", Color::Hex(0x3366aa));

        _pillar = &SceneObject::Create("Pillar");
        _pillar->Node().SetPosition({2, 0, 40});
        SceneObject& body = SceneObject::Create("Body", _pillar);
        _renderer = &body.AddComponent<MeshRenderer>();
        _renderer->SetSharedMaterial(_shared);
        // Another pillar on the same material, far away: it must keep its look.
        SceneObject::Create("Far Pillar").AddComponent<MeshRenderer>().SetSharedMaterial(_shared);
        // Added last, so the child's renderer and its material are already in place; no renderers
        // are listed here, and the child still has to fade.
        _fade = &_pillar->AddComponent<FadeOnCameraNear>();
    }

    // The fade colour the renderer is drawn with.
    Color Drawn() const { return _renderer->SharedMaterial()->SurfaceColor(); }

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
    // At z 32.5 the distance is 7.5, and (7.5 - 3) / 6 gives 0.75. The cases run towards the
    // pillar because reaching zero is final, so 37 has to come last.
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
    // A distance of 20 at z 20 would mean full opacity if it were worked out afresh, so zero there
    // shows the latch holding.
    for (float z : {39.0f, 41.0f, 34.0f, 20.0f}) {
        CameraAt(z);
        EXPECT_FLOAT_EQ(Drawn().a, 0.0f) << "camera at z " << z;
    }

    // Reused: opaque again, and it fades again as the camera comes near.
    _pillar->SetActive(false);
    _pillar->SetActive(true);
    EXPECT_FALSE(_fade->IsFaded());
    EXPECT_FLOAT_EQ(Drawn().a, 1.0f);
    CameraAt(34);
    EXPECT_NEAR(Drawn().a, 0.5f, 1e-4f);
}

TEST_F(FadeTest, ACameraThatJumpsInsideThreeUnitsGivesZeroNotLess) {
    CameraAt(20);
    // One unit away, the line would give (1 - 3) / 6, about -0.33, so the result must be held at
    // zero.
    CameraAt(39);
    EXPECT_FLOAT_EQ(Drawn().a, 0.0f);
    EXPECT_TRUE(_fade->IsFaded());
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
    // Listed while the board is inactive, so the list is set before the component first becomes
    // active.
    board.AddComponent<FadeOnCameraNear>()._renderers = {&listed};
    board.SetActive(true);

    CameraAt(34);
    EXPECT_NEAR(listed.SharedMaterial()->SurfaceColor().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(other.SharedMaterial()->SurfaceColor().a, 1.0f);
}

TEST_F(FadeTest, WithoutAMainCameraNothingFadesUntilOneAppears) {
    _camera->SetTag("Untagged");
    CameraAt(34);
    EXPECT_FLOAT_EQ(Drawn().a, 1.0f);
    _camera->SetTag("MainCamera");
    CameraAt(34);
    EXPECT_NEAR(Drawn().a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace scenery_tests
