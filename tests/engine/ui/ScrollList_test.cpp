// The scrollable list: elements made for what is in view, each filled once when it gets an
// entry, filled again on Refresh(), reused while scrolling; drags, flings and the wheel.

#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace engine;

// Fixture for one vertical list. _fills counts the fill calls per entry index, which lets a test
// tell an element that was filled again from one that was left alone. The row height of 100 plus
// the spacing of 20 gives the step of 120 units that the offsets in the tests are built from.
class ScrollListTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas& canvas = MakeCanvas("Canvas");
        // A 600 x 1000 viewport in the middle of the screen, rows 100 high with 20 between.
        SceneObject& o = MakeBox("List", canvas.Owner(), {0, 0}, {600, 1000});
        _list = &o.AddComponent<ScrollList>();
        _list->SetSpacing({0, 20});
    }

    // The width of 300 is half the view's on purpose, so the first test can see that the list
    // stretches the cell to 600.
    static SceneObject& Row(SceneObject* parent) {
        SceneObject& row = CreateUiObject("Row", parent);
        LayoutRect::Of(row).SetSizeDelta({300, 100});
        row.AddComponent<UiImage>();
        return row;
    }

    void Show(int count) {
        std::vector<std::string> entries;
        for (int i = 0; i < count; ++i) entries.push_back("Entry " + std::to_string(i));
        _list->SetContent<std::string>(Row, std::move(entries),
                                       [this](const std::vector<std::string>& e, int index, SceneObject& element) {
                                           // operator[] creates a missing count at 0, so the first
                                           // fill of an index leaves 1.
                                           ++_fills[index];
                                           element.SetName(e[static_cast<size_t>(index)]);
                                       });
    }

    ScrollList* _list = nullptr;
    std::map<int, int> _fills;
};

TEST_F(ScrollListTest, EachShownElementIsFilledOnceAndRefreshFillsThemAgain) {
    Show(50);
    StepFrames(3);
    // 1000 units of view hold rows 0..8 (the ninth reaches in by 40 units).
    EXPECT_EQ(_list->FirstShown(), 0);
    // LastShown() is one past the last shown index: row 8 starts at 8 * 120 = 960, inside the view
    // of 1000, and row 9 at 1080, outside it.
    EXPECT_EQ(_list->LastShown(), 9);
    EXPECT_EQ(_list->ShownCount(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(_fills[i], 1) << i;
    // count() rather than operator[], which would insert the very key being looked for.
    EXPECT_EQ(_fills.count(9), 0u);
    ASSERT_NE(_list->ElementFor(4), nullptr);
    EXPECT_EQ(_list->ElementFor(4)->Name(), "Entry 4");
    // A single-column list stretches its cells across the view.
    EXPECT_FLOAT_EQ(LayoutRect::Of(*_list->ElementFor(0)).Size().x, 600);

    // No frame is stepped before the checks, so Refresh() has to call the fill function itself and
    // not leave it to a later update.
    _list->Refresh();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(_fills[i], 2) << i;
    EXPECT_EQ(_list->ElementCount(), 9);
}

TEST_F(ScrollListTest, ScrollingReusesElementsAndFillsTheNewEntries) {
    Show(50);
    StepFrames(1);
    _list->SetScrollOffset(120 * 10);  // row 10 at the top
    StepFrames(1);
    EXPECT_EQ(_list->FirstShown(), 10);
    // The view now covers 1200..2200. Row 18 starts at 2160 and row 19 at 2280, so 19 is the end
    // of the range.
    EXPECT_EQ(_list->LastShown(), 19);
    EXPECT_LE(_list->ElementCount(), 10) << "elements are reused, not made per entry";
    EXPECT_EQ(_fills[10], 1);
    EXPECT_EQ(_fills[0], 1);
    // Row 10 sits at the top of the view.
    Vec3 corners[4];
    LayoutRect::Of(*_list->ElementFor(10)).GetWorldCorners(corners);
    // Corner 1 is the upper left one with y upwards: the view's centre is at 960 and its top edge
    // 500 above.
    EXPECT_NEAR(corners[1].y, 960 + 500, 0.01f);

    _list->SetScrollOffset(1e6f);
    EXPECT_FLOAT_EQ(_list->ScrollOffset(), _list->MaxScrollOffset());
    // 50 steps of 120, less the gap that does not follow the last row, less the view: 4980.
    EXPECT_FLOAT_EQ(_list->MaxScrollOffset(), 50 * 120 - 20 - 1000);
    EXPECT_EQ(_list->LastShown(), 50);
    EXPECT_FLOAT_EQ(_list->NormalizedPosition(), 1);
}

TEST_F(ScrollListTest, NewEntriesRefillTheShownElementsAndShortListsDoNotScroll) {
    Show(50);
    StepFrames(1);
    // Emptied so that the comparison below sees only the fills caused by SetEntries().
    _fills.clear();
    EXPECT_TRUE(_list->SetEntries<std::string>({"a", "b", "c"}));
    EXPECT_EQ(_list->ShownCount(), 3);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((_fills), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));
    // Three rows take 3 * 120 - 20 = 340 units, less than the view, and the limit stops at 0
    // instead of going negative.
    EXPECT_FLOAT_EQ(_list->MaxScrollOffset(), 0);
    EXPECT_FALSE(_list->SetEntries<int>({1, 2})) << "another type of entries needs SetContent";
    ASSERT_NE(_list->Entries<std::string>(), nullptr);
    EXPECT_EQ(_list->Entries<std::string>()->size(), 3u);
}

TEST_F(ScrollListTest, GridsFillRowsOfCells) {
    _list->SetCellsAcross(3);
    _list->SetCellSize({180, 180});
    _list->SetSpacing({20, 20});
    Show(20);
    StepFrames(1);
    // 1000 / 200 per row: rows 0..4 reach in, 15 cells.
    EXPECT_EQ(_list->LastShown(), 15);
    Vec3 corners[4];
    // Index 4 in rows of three is 4 / 3 = 1 down and 4 % 3 = 1 across, so it lies one step of 200
    // from the view's upper left corner in both directions.
    LayoutRect::Of(*_list->ElementFor(4)).GetWorldCorners(corners);  // row 1, column 1
    EXPECT_NEAR(corners[1].x, 540 - 300 + 200, 0.01f);
    EXPECT_NEAR(corners[1].y, 960 + 500 - 200, 0.01f);
}

TEST_F(ScrollListTest, DragsScrollAndFlingsGlideToAStop) {
    Show(50);
    StepFrames(1);
    // A finger moves up 300 pixels over 10 frames: the content follows it.
    Script().Swipe(When::Now(), Screen({0, -300}), Screen({0, 0}), 10);
    // One frame for the press and ten for the moves; the release comes in the twelfth, so the list
    // is still being dragged here.
    StepFrames(11);
    EXPECT_TRUE(_list->IsDragging());
    // The drag begins at the first 30-pixel step (past the 10-pixel threshold) and counts from there.
    EXPECT_NEAR(_list->ScrollOffset(), 300 - 30, 0.01f);
    StepFrames(1);  // released
    EXPECT_FALSE(_list->IsDragging());
    EXPECT_GT(_list->Velocity(), 1000);
    const float atRelease = _list->ScrollOffset();
    StepSeconds(0.5);
    EXPECT_GT(_list->ScrollOffset(), atRelease + 100) << "it glides on";
    StepSeconds(6);
    // Compared exactly: the glide has to end at zero speed, not merely become slow, or the offset
    // would still creep in the frames below.
    EXPECT_EQ(_list->Velocity(), 0);
    const float rest = _list->ScrollOffset();
    StepFrames(5);
    EXPECT_EQ(_list->ScrollOffset(), rest);
}

TEST_F(ScrollListTest, PulledPastTheStartItSpringsBack) {
    Show(50);
    StepFrames(1);
    // A downward swipe at offset 0 pulls the content away from its start, which makes the offset
    // negative.
    Script().Swipe(When::Now(), Screen({0, 0}), Screen({0, -400}), 8);
    StepFrames(9);
    EXPECT_LT(_list->ScrollOffset(), 0);
    EXPECT_GT(_list->ScrollOffset(), -390) << "pulling past the end gives less than the finger moved";
    StepFrames(1);
    StepSeconds(1);
    EXPECT_NEAR(_list->ScrollOffset(), 0, 0.01f);
}

TEST_F(ScrollListTest, TheWheelScrollsByASteadyStep) {
    Show(50);
    _list->SetWheelStep(120);
    MouseTo({0, 0});
    // Feeds the pending notches once and clears them, so one assignment in the test is one turn of
    // the wheel and not one in every frame.
    struct WheelSource final : InputSource {
        void Pump(InputState& state) override {
            if (notches != 0) state.FeedWheel({0, notches});
            notches = 0;
        }
        float notches = 0;
    } wheel;
    Eng().AddInputSource(&wheel);
    wheel.notches = -2;  // two notches down: further into the list
    StepSeconds(4);
    // Two notches of 120 units each.
    EXPECT_NEAR(_list->ScrollOffset(), 240, 0.5f);
    wheel.notches = 5;  // more than there is back to the start
    StepSeconds(4);
    EXPECT_NEAR(_list->ScrollOffset(), 0, 0.5f);
    // The five notches ask for 600 units back from 240. Unlike a drag, the wheel must not leave
    // the offset below the start.
    EXPECT_GE(_list->ScrollOffset(), 0);
    // The source lives on this function's stack and the engine outlives it, so it has to be taken
    // out before the function returns.
    Eng().RemoveInputSource(&wheel);
}

TEST_F(ScrollListTest, ButtonsInTheListClickOnTapsButNotOnDrags) {
    int clicks = 0;
    _list->SetContent<int>(
        [](SceneObject* parent) -> SceneObject& {
            SceneObject& row = Row(parent);
            row.AddComponent<Button>();
            return row;
        },
        std::vector<int>(30, 0),
        [&clicks](const std::vector<int>&, int, SceneObject& element) {
            Button* b = element.GetComponent<Button>();
            // An element is filled again when it is reused for another entry. Without Clear() the
            // subscriptions would pile up and one tap would count several times.
            b->OnClick().Clear();
            b->OnClick().Subscribe([&clicks] { ++clicks; });
        });
    StepFrames(1);
    Tap({0, 400});
    EXPECT_EQ(clicks, 1);
    // The finger goes down on a row and moves 300 up in steps of 50. The first step starts the
    // drag, so about 250 of it scrolls, and the button under the finger must not click.
    Script().Swipe(When::Now(), Screen({0, 100}), Screen({0, 400}), 6);
    StepFrames(8);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(_list->ScrollOffset(), 200);
}
