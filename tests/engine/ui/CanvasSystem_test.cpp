// What lies under the pointer: front-most by canvas order, then hierarchy order; opacity groups
// that block or let the pointer through; graphics that are not pointer targets; clipping.

#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

using HitTest = UiFixture;

// The boxes are centred on their positions and overlap on purpose. Along x, First covers -250 to
// 50, Second -150 to 150 and the child -150 to -50, so each point in the table picks out a
// different stacking question.
TEST_F(HitTest, TheFrontMostGraphicIsHitAcrossCanvasesAndSiblings) {
    // Created out of sorting order on purpose: order decides, not creation.
    Canvas& top = MakeCanvas("Top", 10);
    Canvas& bottom = MakeCanvas("Bottom", 0);
    // Shares order 10 with Top but is created after it, which sets up the tie that the later
    // canvas must win.
    Canvas& tiedLater = MakeCanvas("TiedLater", 10);
    SceneObject& low = MakeBox("Low", bottom.Owner(), {0, 0}, {600, 600});
    SceneObject& first = MakeBox("First", top.Owner(), {-100, 0}, {300, 300});
    SceneObject& second = MakeBox("Second", top.Owner(), {0, 0}, {300, 300});
    SceneObject& child = MakeBox("ChildOfFirst", first, {0, 0}, {100, 100});
    SceneObject& tied = MakeBox("Tied", tiedLater.Owner(), {250, 250}, {100, 100});

    struct Case {
        Vec2 point;
        SceneObject* expected;
        // Printed when the check fails, to tell which rule the point stands for.
        const char* why;
    };
    const Case cases[] = {
        {{-200, 0}, &first, "only the first sibling is there"},
        {{-50, 0}, &second, "the later sibling covers the earlier one"},
        {{-100, 0}, &second, "the later sibling also covers the earlier one's child"},
        {{-180, 100}, &first, "outside the later sibling"},
        {{0, -250}, &low, "only the lower canvas is there"},
        {{250, 250}, &tied, "equal sorting orders: the later canvas is on top"},
        {{400, 400}, nullptr, "nothing there"},
    };
    // Positions are worked out here, so a layout pass has to come between building or reordering
    // the tree and asking what is hit.
    CanvasSystem::Layout();
    for (const Case& c : cases) {
        EXPECT_EQ(CanvasSystem::Raycast(Screen(c.point)).object, c.expected) << c.why;
    }
    child.Node().SetAsLastSibling();  // no effect: it is first's only child
    // Moving Second to the front of the sibling list makes it draw first, so First and its child
    // now cover it.
    second.Node().SetSiblingIndex(0);
    CanvasSystem::Layout();
    EXPECT_EQ(CanvasSystem::Raycast(Screen({-100, 0})).object, &child) << "first (and its child) now draw last";

    std::vector<UiHit> all;
    // The list runs from front to back. x = -50 is the child's right edge, and the child is still
    // expected, so an edge counts as inside.
    CanvasSystem::RaycastAll(Screen({-50, 0}), all);
    // ASSERT stops the test here if the count is wrong, before the elements are indexed.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].object, &child);
    EXPECT_EQ(all[1].object, &first);
    EXPECT_EQ(all[2].object, &second);
    EXPECT_EQ(all[3].object, &low);
    EXPECT_EQ(all[3].sortingOrder, 0);
}

TEST_F(HitTest, OpacityGroupsBlockThePointerOnlyWhenTheySaySo) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& beneath = MakeBox("Beneath", canvas.Owner(), {0, 0}, {400, 400});
    SceneObject& panel = MakeBox("Panel", canvas.Owner(), {0, 0}, {300, 300});
    SceneObject& inner = MakeBox("Inner", panel, {0, 0}, {100, 100});
    // The group sits on the panel and governs Inner as well, while Beneath is a sibling outside
    // its reach.
    OpacityGroup& group = panel.AddComponent<OpacityGroup>();

    struct Case {
        bool interactable, blocks;
        SceneObject* expected;
    };
    // Interactable or not, a group that blocks catches the pointer (its graphics are hit); one
    // that does not block lets it through to what lies beneath.
    const Case cases[] = {
        {true, true, &inner}, {false, true, &inner}, {true, false, &beneath}, {false, false, &beneath}};
    for (const Case& c : cases) {
        group.SetInteractable(c.interactable);
        group.SetBlocksPointer(c.blocks);
        // The group flags were just changed, so the layout pass is repeated for each case before
        // the query.
        CanvasSystem::Layout();
        EXPECT_EQ(CanvasSystem::Raycast(Screen({0, 0})).object, c.expected) << c.interactable << c.blocks;
    }

    // A group below that ignores its parents' groups blocks again.
    OpacityGroup& own = inner.AddComponent<OpacityGroup>();
    // The loop's last case left the panel's group not blocking, so a hit on Inner can only come
    // from its own group.
    own.SetIgnoreParentGroups(true);
    CanvasSystem::Layout();
    EXPECT_EQ(CanvasSystem::Raycast(Screen({0, 0})).object, &inner);
    // x = 120 is inside the panel, which reaches 150, but outside Inner, which reaches 50. The
    // panel itself still lets the pointer through.
    EXPECT_EQ(CanvasSystem::Raycast(Screen({120, 0})).object, &beneath);
}

TEST_F(HitTest, LabelsThatAreNotPointerTargetsLetThePointerThrough) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& button = MakeBox("Button", canvas.Owner(), {0, 0}, {300, 100});
    SceneObject& label = CreateUiObject("Label", &button);
    LayoutRect::Of(label).FillParent();
    TextLabel& text = label.AddComponent<TextLabel>();
    text.SetText("Play");
    CanvasSystem::Layout();
    // The label fills the button and is its child, so it lies in front and takes the hit by
    // default.
    EXPECT_EQ(CanvasSystem::Raycast(Screen({0, 0})).object, &label);
    text.SetPointerTarget(false);
    // No layout pass comes between the change and this query: the pointer target flag counts at
    // once.
    EXPECT_EQ(CanvasSystem::Raycast(Screen({0, 0})).object, &button);
}

TEST_F(HitTest, HiddenDisabledAndClippedGraphicsAreNotHit) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& beneath = MakeBox("Beneath", canvas.Owner(), {0, 0}, {1000, 1000});
    SceneObject& viewport = MakeBox("Viewport", canvas.Owner(), {0, 0}, {200, 200});
    LayoutRect::Of(viewport).SetClipsChildren(true);
    // The viewport's own image is taken out of the test, so a miss on the item falls through to
    // Beneath and not to the viewport.
    viewport.GetComponent<UiImage>()->SetPointerTarget(false);
    // The item spans y from 50 to 250 while the viewport ends at 100, so y = 80 is visible and y =
    // 200 is cut off.
    SceneObject& item = MakeBox("Item", viewport, {0, 150}, {200, 200});  // half outside the viewport
    CanvasSystem::Layout();
    EXPECT_EQ(CanvasSystem::Raycast(Screen({0, 80})).object, &item) << "inside the clip";
    EXPECT_EQ(CanvasSystem::Raycast(Screen({0, 200})).object, &beneath) << "clipped away";

    item.GetComponent<UiImage>()->SetEnabled(false);
    CanvasSystem::Layout();
    EXPECT_EQ(CanvasSystem::Raycast(Screen({0, 80})).object, &beneath) << "disabled graphic";
    // Enabled again so that the next miss can only be caused by the inactive parent.
    item.GetComponent<UiImage>()->SetEnabled(true);
    viewport.SetActive(false);
    CanvasSystem::Layout();
    EXPECT_EQ(CanvasSystem::Raycast(Screen({0, 80})).object, &beneath) << "inactive parent";
}

TEST_F(HitTest, ANestedCanvasThatOverridesSortingIsHitAtItsOwnOrder) {
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& high = MakeCanvas("High", 5);
    // This box at order 5 covers the popup while the popup still sorts with the low canvas at 0.
    MakeBox("HighBox", high.Owner(), {0, 0}, {400, 400});
    SceneObject& popup = CreateUiObject("Popup", &low.Owner());
    LayoutRect::Of(popup).FillParent();
    Canvas& nested = popup.AddComponent<Canvas>();
    SceneObject& popupBox = MakeBox("PopupBox", popup, {0, 0}, {100, 100});
    CanvasSystem::Layout();
    EXPECT_FALSE(nested.IsRootCanvas());
    EXPECT_NE(CanvasSystem::Raycast(Screen({0, 0})).object, &popupBox) << "part of the low canvas";

    // Both settings are needed: the order of 10 belongs to the nested canvas, and the override
    // makes it count against the other canvases. 10 beats 5, so the popup comes out on top and
    // last in draw order.
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(10);
    CanvasSystem::Layout();
    EXPECT_EQ(CanvasSystem::Raycast(Screen({0, 0})).object, &popupBox);
    EXPECT_EQ(CanvasSystem::DrawOrder().back(), &nested);
    // Still laid out and scaled by the low canvas.
    EXPECT_FLOAT_EQ(nested.ScaleFactor(), low.ScaleFactor());
}

TEST_F(HitTest, EmptyRectanglesCoverNothing) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeBox("Zero", canvas.Owner(), {0, 0}, {0, 0});
    CanvasSystem::Layout();
    // A hit result tests false when nothing was found. The point is the zero-sized box's own
    // position, so even there it must not be hit.
    EXPECT_FALSE(CanvasSystem::Raycast(Screen({0, 0})));
    EXPECT_FALSE(CanvasSystem::Raycast(Screen({300, 300})));
}

TEST_F(HitTest, AHiddenPanelIsLaidOutAgainInThePassThatShowsIt) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& panel = CreateUiObject("Panel", &canvas.Owner());
    LayoutRect::Of(panel).FillParent();
    OpacityGroup& group = panel.AddComponent<OpacityGroup>();
    SceneObject& corner = CreateUiObject("Corner", &panel);
    // Anchored to the corner with the largest x and y, its centre 50 units in from both edges, so
    // its place depends on the screen size.
    LayoutRect::Of(corner).Place({1, 1}, {-50, -50}, {100, 100});
    corner.AddComponent<UiImage>();
    CanvasSystem::Layout();
    // These are screen coordinates, not offsets from the centre. ASSERT ends the test here if the
    // starting layout is already wrong, since the later checks build on it.
    ASSERT_EQ(CanvasSystem::Raycast({1080 - 50, 1920 - 50}).object, &corner);

    // Hidden, then the screen changes: nothing of the panel is hit meanwhile.
    group.SetAlpha(0);
    group.SetBlocksPointer(false);
    // The size changes while the panel is hidden, so any position kept from before is out of date
    // when it is shown again.
    InputState::Current().SetScreenSize(800, 1000);
    CanvasSystem::Layout();
    EXPECT_EQ(CanvasSystem::Raycast({800 - 50, 1000 - 50}).object, nullptr);

    // A group below that ignores its parents' groups shows even in the hidden panel.
    OpacityGroup& own = corner.AddComponent<OpacityGroup>();
    own.SetIgnoreParentGroups(true);
    CanvasSystem::Layout();
    EXPECT_EQ(CanvasSystem::Raycast({800 - 50, 1000 - 50}).object, &corner);
    // Undone before the panel returns, so the next hit depends on the panel's group and not on the
    // corner's.
    own.SetIgnoreParentGroups(false);

    // Shown again: in the new screen's corner at once.
    group.SetAlpha(1);
    group.SetBlocksPointer(true);
    // One pass has to both reveal the panel and place it for the new size. The corner is hit at
    // (750, 950), and the old spot at (1030, 1870) finds nothing.
    CanvasSystem::Layout();
    EXPECT_EQ(CanvasSystem::Raycast({800 - 50, 1000 - 50}).object, &corner);
    EXPECT_EQ(CanvasSystem::Raycast({1080 - 50, 1920 - 50}).object, nullptr);
    // Puts the default size back, so whatever next uses this input state does not inherit 800 by
    // 1000.
    InputState::Current().SetScreenSize(InputState::kDefaultScreenWidth, InputState::kDefaultScreenHeight);
}
