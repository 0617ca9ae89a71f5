/*
 * Sizes and places a group's children. Arrange fits the group's own rectangle to its content when
 * asked, then hands the space inside the padding to ArrangeChildren, which subclasses implement
 * with CollectChildren and PlaceChild. Preferred and flexible sizes are read from the components
 * registered on each child's rectangle.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

void LayoutGroup::OnCreate() {
    LayoutRect::Of(Owner())._layoutGroup = this;
    _children.reserve(16);
}

void LayoutGroup::OnDestroy() {
    if (LayoutRect* rect = LayoutRect::Find(Owner()); rect && rect->_layoutGroup == this) rect->_layoutGroup = nullptr;
}

// The list is a member reused between calls, so the returned reference shows new contents after
// the next call on the same group.
const std::vector<LayoutRect*>& LayoutGroup::CollectChildren() {
    _children.clear();
    const PositionNode& node = Node();
    for (int i = 0; i < node.ChildCount(); ++i) {
        SceneObject& child = node.Child(i)->Owner();
        if (!child.ActiveInHierarchy()) continue;
        LayoutRect* rect = LayoutRect::Find(child);
        if (!rect) continue;
        const LayoutElement* element = rect->GetLayoutElement();
        if (element && element->Enabled() && element->IgnoreLayout()) continue;
        _children.push_back(rect);
    }
    return _children;
}

// Later sources override earlier ones, axis by axis: a graphic wanting 80 x 20 with an element
// asking for (120, -1) gives 120 x 20. Zero counts as a preference.
Vec2 LayoutGroup::PreferredSizeOf(LayoutRect& child) {
    Vec2 size = child.Size();
    auto take = [&size](Vec2 preferred) {
        if (preferred.x >= 0) size.x = preferred.x;
        if (preferred.y >= 0) size.y = preferred.y;
    };
    if (Graphic* graphic = child.GetGraphic(); graphic && graphic->IsActiveAndEnabled()) take(graphic->PreferredSize());
    if (LayoutGroup* group = child.GetLayoutGroup(); group && group->IsActiveAndEnabled()) take(group->PreferredSize());
    if (const LayoutElement* element = child.GetLayoutElement(); element && element->Enabled()) {
        take({element->PreferredWidth(), element->PreferredHeight()});
    }
    return size;
}

Vec2 LayoutGroup::FlexibleOf(const LayoutRect& child) {
    const LayoutElement* element = child.GetLayoutElement();
    if (!element || !element->Enabled()) return {};
    return {element->FlexibleWidth() > 0 ? element->FlexibleWidth() : 0.0f,
            element->FlexibleHeight() > 0 ? element->FlexibleHeight() : 0.0f};
}

void LayoutGroup::Arrange() {
    LayoutRect& own = LayoutRect::Of(Owner());
    if (_fitWidth || _fitHeight) {
        const Vec2 preferred = PreferredSize();
        if (_fitWidth) own.SetSizeWithCurrentAnchors(RectAxis::Horizontal, preferred.x);
        if (_fitHeight) own.SetSizeWithCurrentAnchors(RectAxis::Vertical, preferred.y);
    }
    // Read after the fitting above, so the padding is taken off the new size.
    const UiRect& rect = own.Rect();
    const UiRect inner{{rect.min.x + _padding.left, rect.min.y + _padding.bottom},
                       {rect.size.x - _padding.left - _padding.right, rect.size.y - _padding.top - _padding.bottom}};
    ArrangeChildren(inner);
}

void LayoutGroup::PlaceChild(LayoutRect& child, Vec2 topLeft, Vec2 size) const {
    const UiRect& rect = LayoutRect::Find(Owner())->Rect();
    const Vec2 reference{rect.min.x, rect.Max().y};
    const Vec2 pivot = child.Pivot();
    // With both anchors on one point the parent's span is zero, so the size delta is the size
    // itself.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    // Converts the corner to the pivot's offset from the group's top-left. A 100 x 40 child with a
    // centred pivot, 10 in and 10 down, gets (10 + 50, -10 - 20) = (60, -30).
    child.SetAnchoredPosition({topLeft.x + size.x * pivot.x - reference.x, topLeft.y - size.y * (1 - pivot.y) - reference.y});
}

}  // namespace engine
