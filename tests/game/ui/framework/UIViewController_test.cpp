/*
 * Runs the view controller's panel stack through its three kinds of view (base, normal and
 * stacked) and checks which panels are shown, what the stack holds and which events a back press
 * raises. The fixture builds one controller and records its events by name in a shared list, so
 * both their number and their order can be compared. Tests clear that list when only the next
 * step's events matter.
 */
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
        _root = &engine::CreateUiObject("Root", nullptr);
        _controller = &_root->AddComponent<game::UIViewController>();
        // Builds one subscriber for each event name; they all append to the same list, which keeps
        // the order in which the events were raised.
        auto record = [this](const char* what) { return [this, what] { _events.emplace_back(what); }; };
        _controller->OnLandedOnLastPanel.Subscribe(record("landed"));
        _controller->OnPressBackOnLastPanel.Subscribe(record("last"));
        _controller->OnPressBack.Subscribe(record("back"));
    }

    // The panels do not show themselves at start, so whatever becomes visible was shown by the
    // controller.
    PlainPanel& Panel(const char* name) {
        return MakePanel<PlainPanel>(name, _root, [](PlainPanel& p) { p.IsActiveOnStart = false; });
    }

    engine::SceneObject* _root = nullptr;
    game::UIViewController* _controller = nullptr;
    std::vector<std::string> _events;
};

TEST_F(UIViewControllerTest, BaseAndTwoNormalViewsBackDownToTheBaseAndStayThere) {
    PlainPanel& a = Panel("A");
    PlainPanel& b = Panel("B");
    PlainPanel& c = Panel("C");
    _controller->ActivateBaseView(a);
    _controller->ActivateWithNormalView(b);
    Settle();
    EXPECT_TRUE(a.IsPanelActive) << "a normal view never hides a base view";
    // A normal view hides the normal view below it, but B keeps its place in the stack, which is
    // why the next back press can show it again.
    _controller->ActivateWithNormalView(c);
    Settle();
    EXPECT_FALSE(b.IsPanelActive);
    EXPECT_TRUE(c.IsPanelActive);

    _events.clear();
    _controller->Back();
    Settle();
    EXPECT_FALSE(c.IsPanelActive);
    EXPECT_TRUE(b.IsPanelActive);
    EXPECT_EQ(_events, (std::vector<std::string>{"back"}));

    _events.clear();
    // A was never hidden, so IsPanelActive could not tell that the controller activates it again
    // on landing; the count of activations can.
    const int shows = a.ActivateCount;
    _controller->Back();
    Settle();
    EXPECT_FALSE(b.IsPanelActive);
    EXPECT_EQ(a.ActivateCount, shows + 1);
    EXPECT_EQ(_events, (std::vector<std::string>{"landed", "back"}));

    _events.clear();
    // Only the base is left, so this press closes nothing: it reports the landing and the last
    // panel before the usual "back", and A stays as the one entry.
    _controller->Back();
    Settle();
    EXPECT_EQ(_events, (std::vector<std::string>{"landed", "last", "back"}));
    EXPECT_TRUE(Logs().Contains("Landed Base View"));
    EXPECT_TRUE(a.IsPanelActive);
    ASSERT_EQ(_controller->mPanelStack.size(), 1u);
    EXPECT_EQ(_controller->CurrentUI().mPanel.Get(), &a);
}

// A stacked view has no protection as the last entry, unlike a base view: back closes it, the
// stack becomes empty, and neither the landing nor the last panel event is raised.
TEST_F(UIViewControllerTest, ASingleStackedViewClosesToAnEmptyStack) {
    PlainPanel& a = Panel("A");
    _controller->ActivateWithStackView(a);
    Settle();
    _controller->Back();
    Settle();
    EXPECT_FALSE(a.IsPanelActive);
    EXPECT_TRUE(_controller->mPanelStack.empty());
    EXPECT_EQ(_controller->CurrentUI().mPanel.Get(), nullptr);
    EXPECT_EQ(_events, (std::vector<std::string>{"back"}));
}

TEST_F(UIViewControllerTest, ActivatingAStackedPanelAgainMovesItToTheTop) {
    PlainPanel& a = Panel("A");
    PlainPanel& b = Panel("B");
    _controller->ActivateWithStackView(a);
    _controller->ActivateWithStackView(b);
    // The stack goes from A, B to B, A: the old entry of A is moved, not doubled, and takes the
    // type of the latest activation.
    _controller->ActivateWithNormalView(a);
    ASSERT_EQ(_controller->mPanelStack.size(), 2u);
    EXPECT_EQ(_controller->mPanelStack.back().mPanel.Get(), &a);
    EXPECT_EQ(_controller->mPanelStack.back().mType, UIType::NormalView);
    EXPECT_EQ(_controller->mPanelStack.front().mPanel.Get(), &b);
}

// An entry whose panel has gone (destroyed, or its object switched off) must not swallow the
// back press: it is dropped and the press acts on what is really on screen.
TEST_F(UIViewControllerTest, BackDropsStaleEntriesAndActsOnTheFirstLiveOne) {
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "inactive");
        _controller->Flush();
        PlainPanel& below = Panel("Below");
        PlainPanel& gone = Panel("Gone");
        _controller->ActivateWithStackView(below);
        _controller->ActivateWithStackView(gone);
        Settle();
        if (destroy) engine::DestroyImmediate(&gone.Owner());
        else gone.Owner().SetActive(false);
        _controller->Back();
        Settle();
        EXPECT_FALSE(below.IsPanelActive);
        EXPECT_TRUE(_controller->mPanelStack.empty());
        ASSERT_TRUE(_controller->LastClosedPanel().has_value());
        // The panels are made anew in each round, so a last closed panel remembered from the round
        // before could not pass for this one.
        EXPECT_EQ(_controller->LastClosedPanel()->mPanel.Get(), &below);
    }
}

// With no base to return to, both panels are closed and nothing stays current. The event list
// stays empty because this is not a back press and lands on no panel.
TEST_F(UIViewControllerTest, ShowBaseViewWithoutABaseViewEmptiesTheStack) {
    PlainPanel& a = Panel("A");
    PlainPanel& b = Panel("B");
    _controller->ActivateWithStackView(a);
    _controller->ActivateWithNormalView(b);
    _events.clear();
    _controller->ShowBaseView();
    Settle();
    EXPECT_TRUE(_controller->mPanelStack.empty());
    EXPECT_EQ(_controller->CurrentUI().mPanel.Get(), nullptr);
    EXPECT_FALSE(a.IsPanelActive);
    EXPECT_FALSE(b.IsPanelActive);
    EXPECT_TRUE(_events.empty());
}

}  // namespace
