/*
 * Checks how long a toast stays: a positive time hides it and clears its text, zero keeps it up,
 * and a new toast takes over both text and timer.
 */
#include "game/ui/framework/UIToastNotification.h"

#include "tests/game/ui/framework/FrameworkFixture.h"

#include <gtest/gtest.h>

namespace {

using game::UIToastNotification;

class UIToastNotificationTest : public testing_support::FrameworkFixture {};

TEST_F(UIToastNotificationTest, ATimedToastGoesAndAToastOfTimeZeroStays) {
    ASSERT_TRUE(UIToastNotification::TriggerToast("Saved", 2));
    UIToastNotification& toast = *UIToastNotification::Instance();
    StepSeconds(1.5);
    EXPECT_TRUE(toast.IsPanelActive);
    EXPECT_EQ(toast.GetToastText()->Text(), "Saved");
    // Three seconds in all, past the toast's two.
    StepSeconds(1.5);
    EXPECT_FALSE(toast.IsPanelActive);
    EXPECT_EQ(toast.GetToastText()->Text(), "");

    UIToastNotification::TriggerToast("Offline", 0);
    StepSeconds(10);
    EXPECT_TRUE(toast.IsPanelActive);
    EXPECT_EQ(toast.GetToastText()->Text(), "Offline");
}

TEST_F(UIToastNotificationTest, ANewToastReplacesTheOldOneAndRestartsTheTimer) {
    UIToastNotification::TriggerToast("First", 2);
    StepSeconds(1.5);
    UIToastNotification::TriggerToast("Second", 2);
    // Now 3 s after the first toast and 1.5 s after the second: the first timer would have ended
    // at 2 s, while the second still has 0.5 s to go.
    StepSeconds(1.5);
    UIToastNotification& toast = *UIToastNotification::Instance();
    EXPECT_TRUE(toast.IsPanelActive) << "the first toast's timer was cancelled";
    EXPECT_EQ(toast.GetToastText()->Text(), "Second");
}

}  // namespace
