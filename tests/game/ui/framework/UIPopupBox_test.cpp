/*
 * Asks questions through the static setters of the one shared popup box and checks the answer, the
 * frame size, the refusal of a base view and the lifetime of the box. An answer only starts the
 * fade-out; the action given with the question runs when that has ended.
 */
#include "game/ui/framework/UIPopupBox.h"

#include "game/ui/framework/UIViewController.h"
#include "tests/game/ui/framework/FrameworkFixture.h"

#include <gtest/gtest.h>

namespace {

using game::EPanelSize;
using game::UIPopupBox;
using game::UIType;

class UIPopupBoxTest : public testing_support::FrameworkFixture {};

TEST_F(UIPopupBoxTest, AnAnswerRunsOnceAfterTheFadeOutAndDropsOtherListeners) {
    int yes = 0, others = 0;
    ASSERT_TRUE(UIPopupBox::SetDataYesNo("Sure?", [&yes] { ++yes; }, nullptr, EPanelSize::SmallPortait, false, false,
                                         UIType::NormalView));
    UIPopupBox& box = *UIPopupBox::Instance();
    Settle();
    box.CallBackOnDeactivate.Subscribe([&others] { ++others; });
    box.OnYes();
    // The second press arrives during the fade-out and must neither run the action twice nor close
    // anything else.
    box.OnYes();
    EXPECT_EQ(yes, 0) << "the action waits for the fade-out";
    Settle();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(others, 1);
    EXPECT_FALSE(box.IsPanelActive);
    EXPECT_TRUE(box.ViewController().mPanelStack.empty());
    // The second round of show and hide asks no new question, so a listener or action left over
    // from the first answer would raise a count to 2.
    box.ActivatePanel(true);
    Settle();
    box.DeactivatePanel(true);
    Settle();
    EXPECT_EQ(others, 1) << "listeners of the box were dropped with the answer";
    EXPECT_EQ(yes, 1);
}

TEST_F(UIPopupBoxTest, SizesItsFrameAsAShareOfTheCanvas) {
    struct Case {
        EPanelSize size;
        engine::Vec2 expected;
    };
    // Each size is a share of the 1080 by 1920 canvas, width and height apart: 0.75 and 0.8 give
    // 810 by 1536, 0.85 and 0.85 give 918 by 1632, 0.7 and 0.95 give 756 by 1824.
    const Case cases[] = {
        {EPanelSize::SmallPortait, {810, 1536}},
        {EPanelSize::MediumPortrait, {918, 1632}},
        {EPanelSize::LargeLandscape, {756, 1824}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(UIPopupBox::SetDataOk("Note", nullptr, c.size, false, UIType::StackedView));
        const engine::Vec2 size = UIPopupBox::Instance()->ContainerPanel->Size();
        EXPECT_FLOAT_EQ(size.x, c.expected.x);
        EXPECT_FLOAT_EQ(size.y, c.expected.y);
    }
}

TEST_F(UIPopupBoxTest, RefusesABaseViewQuestionAndStaysHidden) {
    EXPECT_FALSE(UIPopupBox::SetDataOk("Note", nullptr, EPanelSize::MediumPortrait, false, UIType::BaseView));
    Settle();
    EXPECT_TRUE(Logs().Contains("base type is not supported"));
    EXPECT_FALSE(UIPopupBox::Instance()->IsPanelActive);
}

TEST_F(UIPopupBoxTest, OneBoxPerApplicationUnderItsKeptContainer) {
    UIPopupBox* box = UIPopupBox::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(UIPopupBox::Instance(), box);
    EXPECT_EQ(box->Owner().Name(), "UIPopupBox");
    EXPECT_EQ(box->Owner().Parent()->Name(), "PopUpContainer");
    EXPECT_TRUE(box->Owner().IsKeptAlive());
    EXPECT_EQ(box->GetCanvas()->SortingOrder(), 1001);

    // The id is copied before the destruction because the old pointer must not be followed
    // afterwards.
    const int first = box->InstanceId();
    engine::DestroyImmediate(&box->Owner());
    StepFrames(1);
    UIPopupBox* again = UIPopupBox::Instance();
    ASSERT_NE(again, nullptr) << "a destroyed box is made again on request";
    EXPECT_NE(again->InstanceId(), first);
}

}  // namespace
