#pragma once
// A row (horizontal) or column (vertical) of children, `spacing` apart, inside the padding.
//
// Along the row, a group that controls its children's size gives each its preferred size plus
// a share of the space left over by its flexible weight (every child counts 1 when the group
// expands its children); otherwise children keep their sizes. Across the row, a controlled child
// is as large as the row when it is flexible (or expanded), else its preferred size. The child
// alignment places the children where the row leaves room.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    // Whether the group sets its children's widths and heights.
    void SetControlChildSize(bool width, bool height) {
        _controlWidth = width;
        _controlHeight = height;
    }
    // Whether children share the space left over (and fill the row across).
    void SetChildForceExpand(bool width, bool height) {
        _expandWidth = width;
        _expandHeight = height;
    }

    Vec2 PreferredSize() override;

protected:
    explicit LinearLayoutGroup(RectAxis axis) : _axis(axis) {}
    void ArrangeChildren(const UiRect& inner) override;

private:
    RectAxis _axis;
    float _spacing = 0;
    bool _controlWidth = true;
    bool _controlHeight = true;
    bool _expandWidth = false;
    bool _expandHeight = false;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(RectAxis::Horizontal) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(RectAxis::Vertical) {}
};

}  // namespace engine
