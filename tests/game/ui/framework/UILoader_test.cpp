/*
 * Checks the shared loader in two ways: nested starts and stops decide when its panel hides, and
 * the spinner turns in fixed steps while the loader runs.
 */
#include "game/ui/framework/UILoader.h"

#include "tests/game/ui/framework/FrameworkFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::UILoader;

class UILoaderTest : public testing_support::FrameworkFixture {};

TEST_F(UILoaderTest, CountsItsStartsAndHidesOnTheLastStopOrAForcedOne) {
    UILoader& loader = *UILoader::Instance();
    loader.StartLoader();
    loader.StartLoader();
    Settle();
    loader.StopLoader(false);
    Settle();
    EXPECT_TRUE(loader.isLoaderOn);
    EXPECT_TRUE(loader.IsPanelActive);
    loader.StopLoader(false);
    Settle();
    EXPECT_FALSE(loader.isLoaderOn);
    EXPECT_FALSE(loader.IsPanelActive);
    loader.StopLoader(false);
    EXPECT_EQ(loader.LoaderTriggerCount(), 0) << "never below 0";

    loader.StartLoader();
    loader.StartLoader();
    loader.StartLoader();
    loader.StopLoader(true);
    Settle();
    EXPECT_FALSE(loader.IsPanelActive);
    // A forced stop hides the loader at once but takes only one start off the count, so three
    // starts leave 2.
    EXPECT_EQ(loader.LoaderTriggerCount(), 2);
}

TEST_F(UILoaderTest, TheSpinnerStepsFortyFiveDegreesEveryTenthOfASecond) {
    UILoader& loader = *UILoader::Instance();
    loader.StartLoader();
    StepSeconds(0.35);
    const engine::Vec3 euler = loader.Spinner->Node().LocalEulerAngles();
    // After 0.35 s three steps are done, -135 degrees; adding 360 before the modulo turns that
    // into 225, whichever sign the angle is reported with.
    EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), 360.0f - 135.0f, 1.0f);
}

}  // namespace
