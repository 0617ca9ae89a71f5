/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle around the pivot and a
 * local position for the object's node. Setters store their values and then run UpdateFromParent,
 * for this node alone, or UpdateSubtree, which goes on down through the children. Each step reads
 * the parent's stored rectangle, so parents have to be up to date before their children. The
 * component pointers kept here are filled in by other classes and serve as quick lookups.
 */
#include "engine/ui/LayoutRect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <typeinfo>

namespace engine {

LayoutRect* LayoutRect::Find(const SceneObject& object) {
    // Interface objects are made with their rectangle first, so the first component is almost
    // always it; the exact type test is a pointer comparison, much cheaper than a cast search.
    if (object.ComponentCount() > 0) {
        Component& first = object.ComponentAt(0);
        // A destroyed first component falls through to the general search.
        if (typeid(first) == typeid(LayoutRect) && !first.IsDestroyed()) return static_cast<LayoutRect*>(&first);
    }
    return object.GetComponent<LayoutRect>();
}

LayoutRect& LayoutRect::Of(SceneObject& object) {
    if (LayoutRect* rect = Find(object)) return *rect;
    LayoutRect& rect = object.AddComponent<LayoutRect>();
    // Lays the new rectangle out at once, so callers can read its size and node position straight
    // away.
    rect.UpdateFromParent();
    return rect;
}

LayoutRect& LayoutRect::SetAnchorMin(Vec2 anchor) {
    // An unchanged value skips the walk over the subtree, which keeps repeated setting cheap.
    if (anchor == _anchorMin) return *this;
    _anchorMin = anchor;
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::SetAnchorMax(Vec2 anchor) {
    if (anchor == _anchorMax) return *this;
    _anchorMax = anchor;
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return *this;
    _anchorMin = min;
    _anchorMax = max;
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::SetPivot(Vec2 pivot) {
    if (pivot == _pivot) return *this;
    _pivot = pivot;
    // The children hang off the rectangle's corner, which moves relative to the pivot.
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::SetAnchoredPosition(Vec2 position) {
    if (position == _anchoredPosition) return *this;
    _anchoredPosition = position;
    // Children are placed relative to this pivot, so only this node moves.
    UpdateFromParent();
    return *this;
}

LayoutRect& LayoutRect::SetSizeDelta(Vec2 delta) {
    if (delta == _sizeDelta) return *this;
    _sizeDelta = delta;
    UpdateSubtree();
    return *this;
}

Vec2 LayoutRect::OffsetMin() const {
    return {_anchoredPosition.x - _sizeDelta.x * _pivot.x, _anchoredPosition.y - _sizeDelta.y * _pivot.y};
}

Vec2 LayoutRect::OffsetMax() const {
    return {_anchoredPosition.x + _sizeDelta.x * (1 - _pivot.x), _anchoredPosition.y + _sizeDelta.y * (1 - _pivot.y)};
}

// Moves the lower-left corner while the upper-right stays put. With a centred pivot, raising the x
// offset by 10 makes the size delta 10 smaller and the position 5 larger, so OffsetMax changes by
// 5 - 10 * 0.5 = 0.
LayoutRect& LayoutRect::SetOffsetMin(Vec2 offset) {
    const Vec2 change = offset - OffsetMin();
    _sizeDelta -= change;
    _anchoredPosition += Vec2{change.x * (1 - _pivot.x), change.y * (1 - _pivot.y)};
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - OffsetMax();
    _sizeDelta += change;
    // Moving the pivot by its share of the growth cancels the growth in OffsetMin, so the
    // lower-left corner stays.
    _anchoredPosition += Vec2{change.x * _pivot.x, change.y * _pivot.y};
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::FillParent(const RectPadding& padding) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    // Negative, because the anchors already span the whole parent. In a parent 400 wide with
    // padding 10 left and 30 right, the delta is -40 and the width 360.
    _sizeDelta = {-(padding.left + padding.right), -(padding.top + padding.bottom)};
    // Lower-left corner at (left, bottom) from the parent's, upper-right at (-right, -top).
    _anchoredPosition = {padding.left + _sizeDelta.x * _pivot.x, padding.bottom + _sizeDelta.y * _pivot.y};
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    _anchorMin = anchorAndPivot;
    _anchorMax = anchorAndPivot;
    _pivot = anchorAndPivot;
    _anchoredPosition = position;
    _sizeDelta = size;
    UpdateSubtree();
    return *this;
}

// Solves size = anchor span + delta for the delta. For a width of 250 in a parent 400 wide, with
// anchors at 0.25 and 0.75, the span is 200 and the delta 50. The parent's present size is used,
// so with anchors apart a later parent resize changes the result.
LayoutRect& LayoutRect::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const LayoutRect* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->_rect.size : Vec2{};
    Vec2 delta = _sizeDelta;
    if (axis == RectAxis::Horizontal) {
        delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    } else {
        delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    }
    return SetSizeDelta(delta);
}

LayoutRect& LayoutRect::SetSize(Vec2 size) {
    const LayoutRect* parent = ParentRect();
    // Without a parent rectangle the span is zero and the delta equals the size.
    const Vec2 parentSize = parent ? parent->_rect.size : Vec2{};
    return SetSizeDelta({size.x - parentSize.x * (_anchorMax.x - _anchorMin.x),
                         size.y - parentSize.y * (_anchorMax.y - _anchorMin.y)});
}

void LayoutRect::GetWorldCorners(Vec3 (&corners)[4]) const {
    const Mat4& m = Node().LocalToWorld();
    const Vec2 lo = _rect.min;
    const Vec2 hi = _rect.Max();
    corners[0] = m.TransformPoint({lo.x, lo.y, 0});
    corners[1] = m.TransformPoint({lo.x, hi.y, 0});
    corners[2] = m.TransformPoint({hi.x, hi.y, 0});
    corners[3] = m.TransformPoint({hi.x, lo.y, 0});
}

Vec2 LayoutRect::ScreenToLocal(Vec2 screen) const {
    // The plane z = 0 of the rectangle seen straight on: drop the depth after the inverse.
    const Vec3 local = Node().InverseTransformPoint({screen.x, screen.y, Node().Position().z});
    return {local.x, local.y};
}

LayoutRect* LayoutRect::ParentRect() const {
    const SceneObject* parent = Owner().Parent();
    return parent ? Find(*parent) : nullptr;
}

Canvas* LayoutRect::GetCanvas() const {
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        // The search starts at this object, and a disabled canvas is passed over in favour of one
        // further up.
        const LayoutRect* r = Find(*o);
        if (r && r->_canvas && r->_canvas->Enabled()) return r->_canvas;
    }
    return nullptr;
}

// The pointers are only dropped, since the rectangle does not own these components.
void LayoutRect::OnDestroy() {
    _graphic = nullptr;
    _group = nullptr;
    _canvas = nullptr;
    _selectable = nullptr;
    _layoutGroup = nullptr;
    _layoutElement = nullptr;
}

void LayoutRect::UpdateFromParent() { UpdateFromParent(ParentRect()); }

void LayoutRect::UpdateFromParent(const LayoutRect* parent) {
    if (_drivenByCanvas) {
        // The size delta is the full size here: anchors and parent play no part, and the node is
        // not moved.
        _rect = {{-_sizeDelta.x * _pivot.x, -_sizeDelta.y * _pivot.y}, _sizeDelta};
        return;
    }
    const UiRect parentRect = parent ? parent->_rect : UiRect{};
    // For a parent spanning -200 to 200 in x, anchors 0 and 0.5, a centred pivot, delta -20 and no
    // anchored position: the span is 200, the size 180, the reference -200 + 400 * 0.25 = -100.
    // The rectangle then runs from -90 to 90 about a node at -100.
    const Vec2 span{parentRect.size.x * (_anchorMax.x - _anchorMin.x), parentRect.size.y * (_anchorMax.y - _anchorMin.y)};
    const Vec2 size = span + _sizeDelta;
    const Vec2 reference{parentRect.min.x + parentRect.size.x * Lerp(_anchorMin.x, _anchorMax.x, _pivot.x),
                         parentRect.min.y + parentRect.size.y * Lerp(_anchorMin.y, _anchorMax.y, _pivot.y)};
    _rect = {{-size.x * _pivot.x, -size.y * _pivot.y}, size};
    PositionNode& node = Node();
    const Vec3 current = node.LocalPosition();
    const Vec2 position = reference + _anchoredPosition;
    // Writing an unchanged position would still mark the subtree's transforms stale.
    if (current.x != position.x || current.y != position.y) node.SetLocalPosition({position.x, position.y, current.z});
}

void LayoutRect::UpdateSubtree() {
    // This rectangle comes first, because the children are laid out from its new value.
    UpdateFromParent();
    UpdateChildren();
}

void LayoutRect::UpdateChildren() {
    const PositionNode& node = Node();
    for (int i = 0; i < node.ChildCount(); ++i) {
        // A child without a rectangle ends the walk on its branch, so rectangles below it are not
        // reached from here.
        if (LayoutRect* child = Find(node.Child(i)->Owner())) {
            child->UpdateFromParent(this);
            child->UpdateChildren();
        }
    }
}

SceneObject& CreateUiObject(std::string name, SceneObject* parent) {
    SceneObject& object = SceneObject::Create(std::move(name), parent);
    // Added straight after creation, ahead of the caller's own components, which suits the
    // first-component check in Find.
    LayoutRect::Of(object);
    return object;
}

}  // namespace engine
