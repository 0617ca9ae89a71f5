#pragma once
// The base of the layout groups: components that place and size the children of their
// rectangle (horizontal and vertical rows, grids).
//
// The canvas pass calls Arrange() on a group after laying out the group's own rectangle and
// before its children, so children always sit where the group put them in the frame they are
// drawn. Children that are inactive or ignore layout (LayoutElement) are left alone. A child's
// preferred size comes from its layout element, else its own layout group, else its graphic (a
// label's text, an image's sprite), else its current size.
//
// A group can also fit its own rectangle to its content along either axis (a row of buttons
// that is as wide as its buttons, a toast as tall as its text).

#include "engine/core/Component.h"
#include "engine/ui/BoxAlignment.h"
#include "engine/ui/LayoutRect.h"

#include <vector>

namespace engine {

class LayoutGroup : public Component {
public:
    const RectPadding& Padding() const { return _padding; }
    void SetPadding(const RectPadding& padding) { _padding = padding; }
    BoxAlignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(BoxAlignment alignment) { _alignment = alignment; }
    void SetFitToContent(bool horizontal, bool vertical) {
        _fitWidth = horizontal;
        _fitHeight = vertical;
    }

    // Places the children now.
    void Arrange();
    // The size the group needs for its children at their preferred sizes.
    virtual Vec2 PreferredSize() = 0;

    // The size a child would like (see the file comment).
    static Vec2 PreferredSizeOf(LayoutRect& child);
    // The share of spare space a child takes (its layout element's; 0 without one).
    static Vec2 FlexibleOf(const LayoutRect& child);

    void OnCreate() override;
    void OnDestroy() override;

protected:
    LayoutGroup() = default;
    virtual void ArrangeChildren(const UiRect& inner) = 0;

    // The children that take part, in sibling order (refilled by Arrange and PreferredSize).
    const std::vector<LayoutRect*>& CollectChildren();
    // Places a child with its top-left corner at `topLeft` (the group's local units), `size`
    // big; its anchors go to the group's top-left corner.
    void PlaceChild(LayoutRect& child, Vec2 topLeft, Vec2 size) const;

private:
    RectPadding _padding;
    BoxAlignment _alignment = BoxAlignment::UpperLeft;
    bool _fitWidth = false;
    bool _fitHeight = false;
    std::vector<LayoutRect*> _children;
};

}  // namespace engine
