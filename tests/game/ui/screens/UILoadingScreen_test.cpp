// The loading screen's progress text: the engine's progress up to 0.9 as a whole percentage.

#include "game/ui/screens/UILoadingScreen.h"

#include <gtest/gtest.h>

namespace {

TEST(UILoadingScreen, ShowsTheLoadUpToNinetyPercentOfTheEnginesProgressAsAWholePercentage) {
    const std::pair<float, const char*> cases[] = {{0.0f, "0%"},   {0.405f, "45%"}, {0.45f, "50%"}, {0.8999f, "99%"},
                                                   {0.9f, "100%"}, {1.0f, "100%"},  {-1.0f, "0%"}};
    for (const auto& [progress, text] : cases) EXPECT_EQ(game::UILoadingScreen::ProgressText(progress), text) << progress;
}

}  // namespace
