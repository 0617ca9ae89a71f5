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
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    // Whether the group sets its children's widths and heights.
    void SetControlChildSize(bool width, bool height) {
        controlWidth_ = width;
        controlHeight_ = height;
    }
    // Whether children share the space left over (and fill the row across).
    void SetChildForceExpand(bool width, bool height) {
        expandWidth_ = width;
        expandHeight_ = height;
    }

    Vec2 PreferredSize() override;

protected:
    explicit LinearLayoutGroup(RectAxis axis) : axis_(axis) {}
    void ArrangeChildren(const UiRect& inner) override;

private:
    RectAxis axis_;
    float spacing_ = 0;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool expandWidth_ = false;
    bool expandHeight_ = false;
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
