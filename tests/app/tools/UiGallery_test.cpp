// The widget gallery builds and runs headless without an error, and holds every widget.

#include "app/tools/UiGallery.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

using GalleryTest = testing_support::EngineFixture;

// Builds the gallery at a fixed 540 by 960 screen and steps 30 frames, so the widgets have lived
// through real updates before they are looked up by type in the world.
TEST_F(GalleryTest, BuildsAndRunsHeadless) {
    Eng().Input().SetScreenSize(540, 960);
    app::BuildUiGallery();
    StepFrames(30);
    // Each captured log line becomes its own failure, with the logged text as its message.
    for (const std::string& line : Logs().Lines()) ADD_FAILURE() << line;
    std::vector<Button*> buttons;
    World().FindObjectsOfType(buttons);
    EXPECT_GE(buttons.size(), 5u);
    EXPECT_NE(World().FindObjectOfType<Slider>(), nullptr);
    EXPECT_NE(World().FindObjectOfType<ToggleGroup>(), nullptr);
    ScrollList* list = World().FindObjectOfType<ScrollList>();
    // A fatal check, because the list is dereferenced below.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 50);
    EXPECT_GT(list->ShownCount(), 3);
}
