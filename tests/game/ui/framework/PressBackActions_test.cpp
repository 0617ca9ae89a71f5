/*
 * Checks the back button's two-step exit through what the player would see: the toast's text and
 * whether the pop-up question is open. A first press shows a hint, and a second one soon enough
 * replaces it with the quit question. When leaving is not allowed, presses show a warning instead.
 * The tests steer this by the time they step between presses.
 */
#include "game/ui/framework/PressBackActions.h"

#include "game/ui/framework/UIPopupBox.h"
#include "game/ui/framework/UIToastNotification.h"
#include "tests/game/ui/framework/FrameworkFixture.h"

#include <gtest/gtest.h>

namespace {

using game::PressBackActions;

class PressBackActionsTest : public testing_support::FrameworkFixture {
protected:
    PressBackActions& Actions(bool canExit) {
        auto& actions = engine::SceneObject::Create("Back").AddComponent<PressBackActions>();
        actions.CanExit = canExit;
        return actions;
    }
    std::string ToastText() { return UIToastNotification::Instance()->GetToastText()->Text(); }
    // `Instance()` may build the box just to answer this, which is harmless because the template
    // starts it hidden.
    bool QuestionShown() { return UIPopupBox::Instance()->IsPanelActive; }
    using UIPopupBox = game::UIPopupBox;
    using UIToastNotification = game::UIToastNotification;
};

TEST_F(PressBackActionsTest, TwoPressesWithinTheRefreshTimeAskBeforeQuitting) {
    PressBackActions& actions = Actions(true);
    actions.PressBackToExit();
    // Time for the toast to show its text, yet short enough that the next press still counts as
    // the second of a pair.
    StepSeconds(0.3);
    EXPECT_EQ(ToastText(), PressBackActions::kExitHint);
    actions.PressBackToExit();
    StepSeconds(0.5);
    EXPECT_TRUE(QuestionShown());
    EXPECT_EQ(UIPopupBox::Instance()->Description->Text(), PressBackActions::kQuitQuestion);
    // The hint has to give way to the question, not stay on screen beside it.
    EXPECT_EQ(ToastText(), "");
}

TEST_F(PressBackActionsTest, ASecondPressAfterTheRefreshTimeOnlyHintsAgain) {
    PressBackActions& actions = Actions(true);
    actions.PressBackToExit();
    // Longer than the refresh time, so the first press is forgotten and the next one counts as a
    // first press again.
    StepSeconds(2.5);
    actions.PressBackToExit();
    StepSeconds(0.3);
    EXPECT_EQ(ToastText(), PressBackActions::kExitHint);
    EXPECT_FALSE(QuestionShown());
}

TEST_F(PressBackActionsTest, WithoutExitEveryPressWarns) {
    PressBackActions& actions = Actions(false);
    // Three presses with no time between them would open the question if `CanExit` were true; here
    // they must not.
    for (int i = 0; i < 3; ++i) actions.PressBackToExit();
    StepSeconds(0.3);
    EXPECT_EQ(ToastText(), "You cannot go back at this stage!");
    EXPECT_FALSE(QuestionShown());
    // The warning clears by itself: about 2.3 seconds after the presses the text is empty.
    StepSeconds(2);
    EXPECT_EQ(ToastText(), "");
}

}  // namespace
