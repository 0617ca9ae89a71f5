// Fading what stands close in front of the camera, both ways: the opacity follows the distance
// along z every frame, an opaque object is back on its shared material (and its batch), a faded
// one reuses the one copy it made, and with a target the distances count from the target.

#include "engine/render/Camera.h"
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
        camera_ = &SceneObject::Create("Main Camera");
        camera_->SetTag("MainCamera");
        camera_->AddComponent<engine::Camera>();
        shared_ = Material::Create("Coin", engine::Color::Hex(0xffc83a));
        shared_->SetFloat(MaterialProperty::kAlpha, 0.8f);
        coin_ = &SceneObject::Create("Coin");
        coin_->Node().SetPosition({2.2f, 1, 50});
        renderer_ = &SceneObject::Create("Face", coin_).AddComponent<MeshRenderer>();
        renderer_->SetSharedMaterial(shared_);
        fade_ = &coin_->AddComponent<CameraProximityFade>();
        fade_->_opaqueDistance = 6;
        fade_->_fadedDistance = 4;
        fade_->_fadedAlpha = 0.2f;
    }

    void CameraAt(float z) {
        camera_->Node().SetPosition({0, 3, z});
        StepFrames(1);
    }
    float Drawn() const { return renderer_->SharedMaterial()->Opacity(); }

    SceneObject* camera_ = nullptr;
    SceneObject* coin_ = nullptr;
    MeshRenderer* renderer_ = nullptr;
    CameraProximityFade* fade_ = nullptr;
    std::shared_ptr<Material> shared_;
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
        EXPECT_NEAR(fade_->Alpha(), c.alpha, 1e-4f) << "camera at z " << c.cameraZ;
        EXPECT_NEAR(Drawn(), 0.8f * c.alpha, 1e-4f) << "camera at z " << c.cameraZ;
        if (c.alpha == 1) EXPECT_EQ(renderer_->SharedMaterial(), shared_) << "opaque, it batches with its kind again";
    }
    EXPECT_FLOAT_EQ(shared_->Opacity(), 0.8f) << "the shared material never fades";
}

TEST_F(CameraProximityFadeTest, AFadedObjectReusesItsOneCopy) {
    CameraAt(45);
    const Material* copy = renderer_->SharedMaterial().get();
    ASSERT_NE(copy, shared_.get());
    CameraAt(30);
    CameraAt(46);
    EXPECT_EQ(renderer_->SharedMaterial().get(), copy);
    // Reused from a pool, the object starts whole even if it was faded when it went.
    coin_->SetActive(false);
    coin_->SetActive(true);
    EXPECT_EQ(renderer_->SharedMaterial(), shared_);
    EXPECT_EQ(fade_->Alpha(), 1.0f);
}

TEST_F(CameraProximityFadeTest, WithATargetTheDistancesCountFromTheTarget) {
    SceneObject& runner = SceneObject::Create("Runner");
    fade_->_target = &runner;
    fade_->_opaqueDistance = -3;
    fade_->_fadedDistance = -4;
    // The camera stands right at the object: only the runner's place matters.
    camera_->Node().SetPosition({0, 3, 50});
    struct Case {
        float runnerZ;
        float alpha;
    };
    const Case cases[] = {{52, 1}, {53, 1}, {53.5f, 0.6f}, {54, 0.2f}, {60, 0.2f}};
    for (const Case& c : cases) {
        runner.Node().SetPosition({0, 0, c.runnerZ});
        StepFrames(1);
        EXPECT_NEAR(fade_->Alpha(), c.alpha, 1e-4f) << "runner at z " << c.runnerZ;
    }
}

}  // namespace
}  // namespace scenery_tests
