#pragma once
// A grid of equal cells filled row by row from the upper left: every child is sized to the cell
// and placed in the next cell. The number of columns is fixed, or follows from the rows when the
// rows are fixed, or (flexible) is as many as fit the width. The block of cells sits inside
// the padding where the child alignment says.

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size) { _cellSize = size; }
    Vec2 Spacing() const { return _spacing; }
    void SetSpacing(Vec2 spacing) { _spacing = spacing; }
    GridConstraint Constraint() const { return _constraint; }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraint(GridConstraint constraint, int count = 1) {
        _constraint = constraint;
        _constraintCount = count < 1 ? 1 : count;
    }

    // Columns used for `childCount` children in a row `width` wide (inside the padding).
    int ColumnsFor(int childCount, float width) const;
    Vec2 PreferredSize() override;

protected:
    void ArrangeChildren(const UiRect& inner) override;

private:
    Vec2 _cellSize{100, 100};
    Vec2 _spacing{};
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine
