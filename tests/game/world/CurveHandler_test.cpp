// The world bend as the curve handler drives it: the default strengths, the slow sideways swing
// out to one end of its range and back, and what stopping or refusing a swing leaves behind.

#include "engine/util/Random.h"
#include "game/world/CurveHandler.h"
#include "game/world/WorldBendController.h"
#include "tests/game/world/SceneryFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scenery_tests {
namespace {

using engine::SceneObject;
using engine::Vec3;
using game::CurveHandler;
using game::WorldBendController;

class CurveHandlerTest : public SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        _runner = &SceneObject::Create("Zarvo");
        _runner->Node().SetPosition({1, 0, 25});
        SceneObject& rig = SceneObject::Create("CurvedWorld");
        _controller = &rig.AddComponent<WorldBendController>();
        _controller->SetPivot(_runner);
        _handler = &rig.AddComponent<CurveHandler>();
        _handler->XCurveRange = {-5, 5};
    }

    SceneObject* _runner = nullptr;
    WorldBendController* _controller = nullptr;
    CurveHandler* _handler = nullptr;
};

TEST_F(CurveHandlerTest, TheDefaultStrengthsBendByATenthEachWayAboutTheRunner) {
    StepFrames(2);
    const engine::WorldBend& bend = Render().Bend();
    EXPECT_FLOAT_EQ(bend.horizontalSize, 0.1f);
    EXPECT_FLOAT_EQ(bend.verticalSize, 0.1f);
    EXPECT_EQ(bend.pivot, (Vec3{1, 0, 25}));

    _runner->Node().SetPosition({0, 0, 80});
    _handler->CurveStrengthY = 3;
    StepFrames(1);
    EXPECT_EQ(Render().Bend().pivot, (Vec3{0, 0, 80}));
    EXPECT_FLOAT_EQ(Render().Bend().verticalSize, 0.3f);
}

TEST_F(CurveHandlerTest, AHandlerTakesTheControllerOnItsOwnObjectOnlyWhenItHasNone) {
    // One on another object, set by the scene, is kept.
    SceneObject& other = SceneObject::Create("OtherRig");
    WorldBendController& elsewhere = other.AddComponent<WorldBendController>();
    SceneObject& rig = SceneObject::Create("Rig");
    rig.SetActive(false);
    rig.AddComponent<WorldBendController>();
    CurveHandler& scenic = rig.AddComponent<CurveHandler>();
    scenic.CurveController = &elsewhere;
    rig.SetActive(true);
    EXPECT_EQ(scenic.CurveController.Get(), &elsewhere);

    // A handler on an object without a controller drives nothing and does not fail.
    CurveHandler& lone = SceneObject::Create("Lone").AddComponent<CurveHandler>();
    StepFrames(1);
    EXPECT_EQ(lone.CurveController.Get(), nullptr);
    EXPECT_EQ(_handler->CurveController.Get(), _controller);
}

struct SwingCase {
    uint64_t seed;  // the generator's first draw after it: below one half picks Min
    float min, max;
    float side;     // the end that draw picks
};

class SlowSwingTest : public CurveHandlerTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(SlowSwingTest, SwingsOutToOneEndOverTenSecondsAndBackToStraightOverTen) {
    const SwingCase c = GetParam();
    _handler->XCurveRange = {c.min, c.max};
    engine::Random::Seed(c.seed);
    _handler->StartSlowCurve();
    EXPECT_TRUE(_handler->IsAutoCurveStarted());

    constexpr float kTolerance = 0.06f;
    StepSeconds(5.0);
    EXPECT_NEAR(_handler->CurveStrengthX, 1 + (c.side - 1) * 0.5f, kTolerance) << "linear from the strength it had";
    EXPECT_NEAR(Render().Bend().horizontalSize, _handler->CurveStrengthX * 0.1f, 0.01f);

    // A second request during the swing changes nothing.
    _handler->StartSlowCurve();
    StepSeconds(5.0);
    EXPECT_NEAR(_handler->CurveStrengthX, c.side, kTolerance);
    StepSeconds(5.0);
    EXPECT_NEAR(_handler->CurveStrengthX, c.side * 0.5f, kTolerance);
    EXPECT_TRUE(_handler->IsAutoCurveStarted());

    StepSeconds(5.2);
    EXPECT_FLOAT_EQ(_handler->CurveStrengthX, 0.0f) << "a swing ends straight, not where it began";
    EXPECT_FALSE(_handler->IsAutoCurveStarted());
    EXPECT_FLOAT_EQ(_handler->CurveStrengthY, 1.0f);
    EXPECT_FLOAT_EQ(Render().Bend().horizontalSize, 0.0f);
    EXPECT_FLOAT_EQ(Render().Bend().verticalSize, 0.1f);
}

// First draws of these seeds: 1 -> 0.945, 8 -> 0.216, 4 -> 0.508, 28 -> 0.484.
INSTANTIATE_TEST_SUITE_P(BothEnds, SlowSwingTest,
                         ::testing::Values(SwingCase{1, -5, 5, 5}, SwingCase{8, -5, 5, -5}, SwingCase{4, -2, 4, 4},
                                           SwingCase{28, -2, 4, -2}));

TEST_F(CurveHandlerTest, AStoppedSwingFinishesItsTweenAndStaysMarkedRunning) {
    engine::Random::Seed(8);
    const float side = -5;
    _handler->StartSlowCurve();
    StepSeconds(4.0);
    _handler->StopSlowCurve();
    StepSeconds(7.0);
    EXPECT_NEAR(_handler->CurveStrengthX, side, 0.01f) << "the tween already running completes";
    StepSeconds(12.0);
    EXPECT_NEAR(_handler->CurveStrengthX, side, 0.01f) << "nothing brings it back";
    EXPECT_TRUE(_handler->IsAutoCurveStarted());

    _handler->StartSlowCurve();
    StepSeconds(3.0);
    EXPECT_NEAR(_handler->CurveStrengthX, side, 0.01f) << "a swing marked running refuses new ones";
}

TEST_F(CurveHandlerTest, NoSwingWhenSwingsAreNotAllowed) {
    _handler->AnimateCurve = false;
    _handler->StartSlowCurve();
    StepSeconds(3.0);
    EXPECT_FALSE(_handler->IsAutoCurveStarted());
    EXPECT_FLOAT_EQ(_handler->CurveStrengthX, 1.0f);
}

TEST_F(CurveHandlerTest, AHandlerDestroyedMidSwingLeavesTheBendWhereItWas) {
    _handler->StartSlowCurve();
    StepSeconds(2.0);
    engine::Destroy(_handler);
    StepFrames(2);
    const float left = _controller->HorizontalBendSize;
    // Its tween and routine go with it: nothing writes to the handler or drives the controller.
    StepSeconds(20.0);
    EXPECT_FLOAT_EQ(_controller->HorizontalBendSize, left);
    EXPECT_FLOAT_EQ(Render().Bend().horizontalSize, left);
}

}  // namespace
}  // namespace scenery_tests
