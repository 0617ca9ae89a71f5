// Fading what stands close in front of the camera, both ways: the opacity follows the distance
// along z every frame, an opaque object is back on its shared material (and its batch), a faded
// one reuses the one copy it made, and with a target the distances count from the target.

#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/CameraProximityFade.h"
#include "tests/game/world/SceneryFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace scenery_tests {
namespace {

using engine::Material;
using engine::MaterialProperty;
using engine::MeshRenderer;
using engine::SceneObject;
using game::CameraProximityFade;

class CameraProximityFadeTest : public SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        AddMainCamera();
        _shared = Material::Create("Coin", engine::Color::Hex(0xffc83a));
        _shared->SetFloat(MaterialProperty::kAlpha, 0.8f);
        _coin = &SceneObject::Create("Coin");
        _coin->Node().SetPosition({2.2f, 1, 50});
        _renderer = &SceneObject::Create("Face", _coin).AddComponent<MeshRenderer>();
        _renderer->SetSharedMaterial(_shared);
        _fade = &_coin->AddComponent<CameraProximityFade>();
        _fade->_opaqueDistance = 6;
        _fade->_fadedDistance = 4;
        _fade->_fadedAlpha = 0.2f;
    }

    float Drawn() const { return _renderer->SharedMaterial()->Opacity(); }

    SceneObject* _coin = nullptr;
    MeshRenderer* _renderer = nullptr;
    CameraProximityFade* _fade = nullptr;
    std::shared_ptr<Material> _shared;
};

TEST_F(CameraProximityFadeTest, OpacityFollowsTheDistanceBothWays) {
    struct Case {
        float cameraZ;
        float alpha;  // the fade's factor; the drawn opacity is the material's 0.8 times it
    };
    // Nearer and nearer, past the object, and back out again.
    const Case cases[] = {{30, 1},  {44, 1},    {45, 0.6f}, {46, 0.2f}, {49, 0.2f}, {55, 0.2f},
                          {45, 0.6f}, {44.5f, 0.8f}, {44, 1},   {20, 1}};
    for (const Case& c : cases) {
        CameraAt(c.cameraZ);
        EXPECT_NEAR(_fade->Alpha(), c.alpha, 1e-4f) << "camera at z " << c.cameraZ;
        EXPECT_NEAR(Drawn(), 0.8f * c.alpha, 1e-4f) << "camera at z " << c.cameraZ;
        if (c.alpha == 1) {
            EXPECT_EQ(_renderer->SharedMaterial(), _shared) << "opaque, it batches with its kind again";
        }
    }
    EXPECT_FLOAT_EQ(_shared->Opacity(), 0.8f) << "the shared material never fades";
}

TEST_F(CameraProximityFadeTest, AFadedObjectReusesItsOneCopy) {
    CameraAt(45);
    const Material* copy = _renderer->SharedMaterial().get();
    ASSERT_NE(copy, _shared.get());
    CameraAt(30);
    CameraAt(46);
    EXPECT_EQ(_renderer->SharedMaterial().get(), copy);
    // Reused from a pool, the object starts whole even if it was faded when it went.
    _coin->SetActive(false);
    _coin->SetActive(true);
    EXPECT_EQ(_renderer->SharedMaterial(), _shared);
    EXPECT_EQ(_fade->Alpha(), 1.0f);
}

// A scene reload destroys every fading object and builds new ones: the copies go with the old
// objects and come back to the new ones, which start whole and fade as a new copy would.
TEST_F(CameraProximityFadeTest, ADestroyedObjectsCopyServesTheNextObjectOfItsMaterial) {
    CameraAt(45);
    const Material* copy = _renderer->SharedMaterial().get();
    ASSERT_NE(copy, _shared.get());
    engine::DestroyImmediate(_coin);

    SceneObject& next = SceneObject::Create("Coin");
    next.Node().SetPosition({2.2f, 1, 50});
    MeshRenderer& face = SceneObject::Create("Face", &next).AddComponent<MeshRenderer>();
    face.SetSharedMaterial(_shared);
    auto& fade = next.AddComponent<CameraProximityFade>();
    fade._opaqueDistance = 6;
    fade._fadedDistance = 4;
    fade._fadedAlpha = 0.2f;
    CameraAt(30);
    EXPECT_EQ(face.SharedMaterial(), _shared);
    CameraAt(46);
    EXPECT_EQ(face.SharedMaterial().get(), copy);
    EXPECT_NEAR(face.SharedMaterial()->Opacity(), 0.8f * 0.2f, 1e-4f);
    CameraAt(45);
    EXPECT_NEAR(face.SharedMaterial()->Opacity(), 0.8f * 0.6f, 1e-4f);

    // Another material gets a copy of its own, never one made from the coin's.
    const std::shared_ptr<Material> other = Material::Create("Hurdle", engine::Color::Hex(0x3a7bff));
    SceneObject& hurdle = SceneObject::Create("Hurdle");
    hurdle.Node().SetPosition({0, 0, 50});
    MeshRenderer& look = hurdle.AddComponent<MeshRenderer>();
    look.SetSharedMaterial(other);
    engine::DestroyImmediate(&next);
    hurdle.AddComponent<CameraProximityFade>()._fadedAlpha = 0.2f;
    CameraAt(49);
    ASSERT_NE(look.SharedMaterial(), other);
    EXPECT_NE(look.SharedMaterial().get(), copy);
    EXPECT_EQ(look.SharedMaterial()->SurfaceColor().r, other->SurfaceColor().r);
}

TEST_F(CameraProximityFadeTest, WithATargetTheDistancesCountFromTheTarget) {
    SceneObject& runner = SceneObject::Create("Runner");
    _fade->_target = &runner;
    _fade->_opaqueDistance = -3;
    _fade->_fadedDistance = -4;
    // The camera stands right at the object: only the runner's place matters.
    _camera->Node().SetPosition({0, 3, 50});
    struct Case {
        float runnerZ;
        float alpha;
    };
    const Case cases[] = {{52, 1}, {53, 1}, {53.5f, 0.6f}, {54, 0.2f}, {60, 0.2f}};
    for (const Case& c : cases) {
        runner.Node().SetPosition({0, 0, c.runnerZ});
        StepFrames(1);
        EXPECT_NEAR(_fade->Alpha(), c.alpha, 1e-4f) << "runner at z " << c.runnerZ;
    }
}

}  // namespace
}  // namespace scenery_tests
