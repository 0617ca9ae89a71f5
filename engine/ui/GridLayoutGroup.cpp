/*
 * Measures and fills a grid of equal cells. ColumnsFor picks the column count for both measuring
 * and placing; the row count follows by rounding up. Both passes gather the children afresh, so a
 * change among them is picked up by the next call.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::ColumnsFor(int childCount, float width) const {
    if (childCount <= 0) return 1;
    switch (_constraint) {
        case GridConstraint::FixedColumnCount:
            return _constraintCount;
        case GridConstraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            return (childCount + _constraintCount - 1) / _constraintCount;
        case GridConstraint::Flexible:
            break;
    }
    const float stride = _cellSize.x + _spacing.x;
    // The last column has no spacing after it, so one spacing is added to the width first: 320
    // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding
    // error from losing a column that just fits.
    const int fit = stride > 0 ? static_cast<int>(std::floor((width + _spacing.x + 0.001f) / stride)) : childCount;
    return std::clamp(fit, 1, childCount);
}

Vec2 GridLayoutGroup::PreferredSize() {
    const int count = static_cast<int>(CollectChildren().size());
    int columns = 1;
    if (_constraint == GridConstraint::Flexible) {
        // Without a width to fill, a square-ish block.
        columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    } else {
        columns = ColumnsFor(count, 0);
    }
    // An empty grid has no rows but still one column, so it asks for one cell's width plus
    // padding.
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;
    const RectPadding& pad = Padding();
    const float w = columns * _cellSize.x + std::max(0, columns - 1) * _spacing.x;
    const float h = rows * _cellSize.y + std::max(0, rows - 1) * _spacing.y;
    return {w + pad.left + pad.right, h + pad.top + pad.bottom};
}

void GridLayoutGroup::ArrangeChildren(const UiRect& inner) {
    const auto& children = CollectChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const int columns = ColumnsFor(count, inner.size.x);
    const int rows = (count + columns - 1) / columns;
    const int usedColumns = std::min(columns, count);
    const Vec2 block{usedColumns * _cellSize.x + (usedColumns - 1) * _spacing.x, rows * _cellSize.y + (rows - 1) * _spacing.y};
    // A block larger than the interior gets no offset, so it starts at the upper left and runs
    // over to the right and below.
    const float offsetX = std::max(0.0f, inner.size.x - block.x) * HorizontalFraction(ChildAlignment());
    const float offsetY = std::max(0.0f, inner.size.y - block.y) * (1.0f - VerticalFraction(ChildAlignment()));
    const Vec2 topLeft{inner.min.x + offsetX, inner.Max().y - offsetY};
    for (int i = 0; i < count; ++i) {
        const int col = i % columns;
        const int row = i / columns;
        const Vec2 corner{topLeft.x + col * (_cellSize.x + _spacing.x), topLeft.y - row * (_cellSize.y + _spacing.y)};
        PlaceChild(*children[static_cast<size_t>(i)], corner, _cellSize);
    }
}

}  // namespace engine
