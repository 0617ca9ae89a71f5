// The cloud layer travelling with the runner.

#include "game/world/Clouds.h"
#include "tests/game/world/SceneryFixture.h"

#include <gtest/gtest.h>

namespace scenery_tests {
namespace {

using engine::SceneObject;
using engine::Vec3;

class CloudsTest : public SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        _runner = &SceneObject::Create("Zarvo");
        _runner->Node().SetPosition({-2.5f, 0, 10});
        _layer = &SceneObject::Create("Clouds");
        _layer->Node().SetPosition({3, 22, 70});
        _puffs = &SceneObject::Create("Puffs", _layer);
        _puffs->SetActive(false);
        _clouds = &_layer->AddComponent<game::Clouds>();
        // Set before the first frame, because the distance to keep is taken from where the runner
        // and the layer stand at the start.
        _clouds->_character = _runner;
    }

    SceneObject* _runner = nullptr;
    SceneObject* _layer = nullptr;
    SceneObject* _puffs = nullptr;
    game::Clouds* _clouds = nullptr;
};

TEST_F(CloudsTest, KeepTheirStartingDistanceAheadAtAnySpeedCentredAndAtTheirHeight) {
    StepFrames(1);
    // Runner minus layer: 10 - 70 = -60 along z, so the layer belongs 60 ahead of the runner.
    EXPECT_EQ(_clouds->Offset(), (Vec3{-5.5f, -22, -60}));
    float z = 10;
    for (float speed : {10.0f, 30.0f, 90.0f}) {
        for (int frame = 0; frame < 30; ++frame) {
            z += speed / 60.0f;
            // The runner jumps between sides and heights from frame to frame, and none of it may
            // reach the layer. Only z is followed, and within the same frame: at speed 90 a frame
            // covers 1.5 units, so a layer one frame late would fail. The layer's own starting x
            // of 3 is dropped for 0.
            _runner->Node().SetPosition({frame % 2 ? 2.5f : -2.5f, frame % 3 * 1.0f, z});
            StepFrames(1);
            const Vec3 at = _layer->Node().Position();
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

}  // namespace
}  // namespace scenery_tests
