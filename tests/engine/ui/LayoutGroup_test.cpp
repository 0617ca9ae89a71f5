// Layout groups: rows, columns and grids of children, sized from their preferred sizes.

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct Box {
    float left, top, width, height;  // from the group's top-left corner, y down
};

// Corner 1 is the top left, 0 the bottom left and 2 the top right. World y grows upwards, so the
// top is the group's edge minus the child's: a group edge at 1160 and a child edge at 1130 give
// 30. Widths and heights come straight from world corners, so they equal layout units only while
// the canvas scale is 1 and nothing is turned.
Box BoxIn(const LayoutRect& group, const LayoutRect& child) {
    Vec3 g[4], c[4];
    group.GetWorldCorners(g);
    child.GetWorldCorners(c);
    return {c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
}

void ExpectBox(const LayoutRect& group, const LayoutRect& child, Box expected) {
    const Box b = BoxIn(group, child);
    EXPECT_NEAR(b.left, expected.left, 0.01f) << child.Owner().Name();
    EXPECT_NEAR(b.top, expected.top, 0.01f) << child.Owner().Name();
    EXPECT_NEAR(b.width, expected.width, 0.01f) << child.Owner().Name();
    EXPECT_NEAR(b.height, expected.height, 0.01f) << child.Owner().Name();
}

}  // namespace

class LayoutGroupTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        _canvas = &MakeCanvas("Canvas");
        SceneObject& o = CreateUiObject("Group", &_canvas->Owner());
        _group = &LayoutRect::Of(o);
        _group->Place({0.5f, 0.5f}, {0, 0}, {500, 400});
    }
    // A preferred size of -1 means none on that axis, and with neither given no LayoutElement is
    // added. The 80 x 40 set here is what such an axis falls back to: a child made with {-1, 50}
    // comes out 80 wide and 50 high.
    LayoutRect& Child(const char* name, Vec2 preferred = {-1, -1}) {
        SceneObject& o = CreateUiObject(name, &_group->Owner());
        LayoutRect& r = LayoutRect::Of(o);
        r.SetSizeDelta({80, 40});
        if (preferred.x >= 0 || preferred.y >= 0) o.AddComponent<LayoutElement>().SetPreferredSize(preferred.x, preferred.y);
        return r;
    }
    Canvas* _canvas = nullptr;
    LayoutRect* _group = nullptr;
};

TEST_F(LayoutGroupTest, AColumnStacksChildrenAtTheirPreferredHeights) {
    VerticalLayoutGroup& column = _group->Owner().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, so the children have 500 - 10 - 20 = 470 across.
    column.SetPadding({10, 20, 30, 40});
    column.SetSpacing(5);
    LayoutRect& a = Child("A", {-1, 50});
    LayoutRect& b = Child("B", {120, 100});
    LayoutRect& c = Child("C", {600, 30});  // wider than the column: clamped
    CanvasSystem::Layout();
    ExpectBox(*_group, a, {10, 30, 80, 50});
    // B starts below A and one gap: 30 + 50 + 5 = 85. C follows at 85 + 100 + 5 = 190.
    ExpectBox(*_group, b, {10, 85, 120, 100});
    ExpectBox(*_group, c, {10, 190, 470, 30});

    // Expanding across fills the column's width; centring moves the stack down the middle.
    column.SetChildForceExpand(true, false);
    column.SetChildAlignment(BoxAlignment::MiddleCenter);
    CanvasSystem::Layout();
    const float used = 50 + 100 + 30 + 2 * 5;
    // The stack is 190 high in the 330 left between the paddings, so half of the spare 140 goes
    // above it and the top is 30 + 70 = 100. C lies 160 further down: A, B and two gaps.
    const float top = 30 + (400 - 30 - 40 - used) * 0.5f;
    ExpectBox(*_group, a, {10, top, 470, 50});
    ExpectBox(*_group, c, {10, top + 160, 470, 30});
}

TEST_F(LayoutGroupTest, ARowSharesSpareSpaceByFlexibleWeight) {
    HorizontalLayoutGroup& row = _group->Owner().AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(10);
    LayoutRect& a = Child("A", {100, 40});
    LayoutRect& b = Child("B", {100, 40});
    LayoutRect& c = Child("C", {100, 40});
    // Weight 3 across and, with -1, none in height, so B keeps its 40 while C, with a weight on
    // both axes, is stretched.
    b.Owner().GetComponent<LayoutElement>()->SetFlexible(3, -1);
    c.Owner().GetComponent<LayoutElement>()->SetFlexible(1, 1);
    CanvasSystem::Layout();
    // 500 - 300 - 20 = 180 spare: 135 to B, 45 to C; C also fills the height.
    ExpectBox(*_group, a, {0, 0, 100, 40});
    ExpectBox(*_group, b, {110, 0, 235, 40});
    ExpectBox(*_group, c, {355, 0, 145, 400});

    // Inactive children and children that ignore layout are left out.
    b.Owner().SetActive(false);
    a.Owner().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    CanvasSystem::Layout();
    // C is the only child left, so no gaps are counted and it takes all 400 of the spare width.
    ExpectBox(*_group, c, {0, 0, 500, 400});
}

TEST_F(LayoutGroupTest, LabelsAskForTheirTextSize) {
    HorizontalLayoutGroup& row = _group->Owner().AddComponent<HorizontalLayoutGroup>();
    // The group now takes its size from its child, which replaces the 500 x 400 from the set-up.
    row.SetFitToContent(true, true);
    row.SetPadding({12, 12, 6, 6});
    SceneObject& o = CreateUiObject("Label", &_group->Owner());
    TextLabel& label = o.AddComponent<TextLabel>();
    label.SetFontSize(40);
    label.SetText("Resets in - 05sec");
    CanvasSystem::Layout();
    const Vec2 text = label.PreferredSize();
    // The later checks compare against the measured text, so they would also pass if it measured
    // as nothing; this lower bound rules that out.
    EXPECT_GT(text.x, 200);
    EXPECT_NEAR(_group->Size().x, text.x + 24, 0.01f);
    EXPECT_NEAR(_group->Size().y, text.y + 12, 0.01f);
    ExpectBox(*_group, LayoutRect::Of(o), {12, 6, text.x, text.y});
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfCells) {
    GridLayoutGroup& grid = _group->Owner().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 80});
    grid.SetSpacing({10, 20});
    grid.SetPadding({5, 5, 5, 5});
    std::vector<LayoutRect*> cells;
    // The children are 80 x 40, but the grid gives each of them the cell size.
    for (int i = 0; i < 7; ++i) cells.push_back(&Child("Cell"));
    CanvasSystem::Layout();
    // Flexible: as many 110-unit columns as fit in 490: 4.
    EXPECT_EQ(grid.ColumnsFor(7, 490), 4);
    ExpectBox(*_group, *cells[0], {5, 5, 100, 80});
    // The fourth cell ends the first row at 5 + 3 * 110 = 335; the fifth opens the next at 5 + 80
    // + 20 = 105.
    ExpectBox(*_group, *cells[3], {335, 5, 100, 80});
    ExpectBox(*_group, *cells[4], {5, 105, 100, 80});

    grid.SetConstraint(GridConstraint::FixedColumnCount, 3);
    grid.SetChildAlignment(BoxAlignment::UpperCenter);
    CanvasSystem::Layout();
    // Three columns are 320 wide: centred in 490 they start 85 in.
    ExpectBox(*_group, *cells[0], {90, 5, 100, 80});
    // Seven cells make rows of 3, 3 and 1. The lone last cell lines up with the first column and
    // is not centred by itself.
    ExpectBox(*_group, *cells[6], {90, 205, 100, 80});
    EXPECT_EQ(grid.PreferredSize(), Vec2(330, 3 * 80 + 2 * 20 + 10));

    grid.SetConstraint(GridConstraint::FixedRowCount, 2);
    // Two rows for seven children need four columns, rounded up from 3.5. This 4 comes from the
    // child count, not from the width as before.
    EXPECT_EQ(grid.ColumnsFor(7, 490), 4);
}
