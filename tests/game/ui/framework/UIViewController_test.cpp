#include "game/ui/framework/UIViewController.h"

#include "tests/game/ui/framework/FrameworkFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::UIType;
using testing_support::PlainPanel;

class UIViewControllerTest : public testing_support::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        root_ = &engine::CreateUiObject("Root", nullptr);
        controller_ = &root_->AddComponent<game::UIViewController>();
        auto record = [this](const char* what) { return [this, what] { events_.emplace_back(what); }; };
        controller_->OnLandedOnLastPanel.Subscribe(record("landed"));
        controller_->OnPressBackOnLastPanel.Subscribe(record("last"));
        controller_->OnPressBack.Subscribe(record("back"));
    }

    PlainPanel& Panel(const char* name) {
        return MakePanel<PlainPanel>(name, root_, [](PlainPanel& p) { p.IsActiveOnStart = false; });
    }

    engine::SceneObject* root_ = nullptr;
    game::UIViewController* controller_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(UIViewControllerTest, BaseAndTwoNormalViewsBackDownToTheBaseAndStayThere) {
    PlainPanel& a = Panel("A");
    PlainPanel& b = Panel("B");
    PlainPanel& c = Panel("C");
    controller_->ActivateBaseView(a);
    controller_->ActivateWithNormalView(b);
    Settle();
    EXPECT_TRUE(a.IsPanelActive) << "a normal view never hides a base view";
    controller_->ActivateWithNormalView(c);
    Settle();
    EXPECT_FALSE(b.IsPanelActive);
    EXPECT_TRUE(c.IsPanelActive);

    events_.clear();
    controller_->Back();
    Settle();
    EXPECT_FALSE(c.IsPanelActive);
    EXPECT_TRUE(b.IsPanelActive);
    EXPECT_EQ(events_, (std::vector<std::string>{"back"}));

    events_.clear();
    const int shows = a.ActivateCount;
    controller_->Back();
    Settle();
    EXPECT_FALSE(b.IsPanelActive);
    EXPECT_EQ(a.ActivateCount, shows + 1);
    EXPECT_EQ(events_, (std::vector<std::string>{"landed", "back"}));

    events_.clear();
    controller_->Back();
    Settle();
    EXPECT_EQ(events_, (std::vector<std::string>{"landed", "last", "back"}));
    EXPECT_TRUE(Logs().Contains("Landed Base View"));
    EXPECT_TRUE(a.IsPanelActive);
    ASSERT_EQ(controller_->mPanelStack.size(), 1u);
    EXPECT_EQ(controller_->CurrentUI().mPanel.Get(), &a);
}

TEST_F(UIViewControllerTest, ASingleStackedViewClosesToAnEmptyStack) {
    PlainPanel& a = Panel("A");
    controller_->ActivateWithStackView(a);
    Settle();
    controller_->Back();
    Settle();
    EXPECT_FALSE(a.IsPanelActive);
    EXPECT_TRUE(controller_->mPanelStack.empty());
    EXPECT_EQ(controller_->CurrentUI().mPanel.Get(), nullptr);
    EXPECT_EQ(events_, (std::vector<std::string>{"back"}));
}

TEST_F(UIViewControllerTest, ActivatingAStackedPanelAgainMovesItToTheTop) {
    PlainPanel& a = Panel("A");
    PlainPanel& b = Panel("B");
    controller_->ActivateWithStackView(a);
    controller_->ActivateWithStackView(b);
    controller_->ActivateWithNormalView(a);
    ASSERT_EQ(controller_->mPanelStack.size(), 2u);
    EXPECT_EQ(controller_->mPanelStack.back().mPanel.Get(), &a);
    EXPECT_EQ(controller_->mPanelStack.back().mType, UIType::NormalView);
    EXPECT_EQ(controller_->mPanelStack.front().mPanel.Get(), &b);
}

// An entry whose panel has gone (destroyed, or its object switched off) must not swallow the
// back press: it is dropped and the press acts on what is really on screen.
TEST_F(UIViewControllerTest, BackDropsStaleEntriesAndActsOnTheFirstLiveOne) {
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "inactive");
        controller_->Flush();
        PlainPanel& below = Panel("Below");
        PlainPanel& gone = Panel("Gone");
        controller_->ActivateWithStackView(below);
        controller_->ActivateWithStackView(gone);
        Settle();
        if (destroy) engine::DestroyImmediate(&gone.Owner());
        else gone.Owner().SetActive(false);
        controller_->Back();
        Settle();
        EXPECT_FALSE(below.IsPanelActive);
        EXPECT_TRUE(controller_->mPanelStack.empty());
        ASSERT_TRUE(controller_->LastClosedPanel().has_value());
        EXPECT_EQ(controller_->LastClosedPanel()->mPanel.Get(), &below);
    }
}

TEST_F(UIViewControllerTest, ShowBaseViewWithoutABaseViewEmptiesTheStack) {
    PlainPanel& a = Panel("A");
    PlainPanel& b = Panel("B");
    controller_->ActivateWithStackView(a);
    controller_->ActivateWithNormalView(b);
    events_.clear();
    controller_->ShowBaseView();
    Settle();
    EXPECT_TRUE(controller_->mPanelStack.empty());
    EXPECT_EQ(controller_->CurrentUI().mPanel.Get(), nullptr);
    EXPECT_FALSE(a.IsPanelActive);
    EXPECT_FALSE(b.IsPanelActive);
    EXPECT_TRUE(events_.empty());
}

}  // namespace
