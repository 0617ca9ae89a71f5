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
        if (typeid(first) == typeid(LayoutRect) && !first.IsDestroyed()) return static_cast<LayoutRect*>(&first);
    }
    return object.GetComponent<LayoutRect>();
}

LayoutRect& LayoutRect::Of(SceneObject& object) {
    if (LayoutRect* rect = Find(object)) return *rect;
    LayoutRect& rect = object.AddComponent<LayoutRect>();
    rect.UpdateFromParent();
    return rect;
}

LayoutRect& LayoutRect::SetAnchorMin(Vec2 anchor) {
    if (anchor == anchorMin_) return *this;
    anchorMin_ = anchor;
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::SetAnchorMax(Vec2 anchor) {
    if (anchor == anchorMax_) return *this;
    anchorMax_ = anchor;
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return *this;
    anchorMin_ = min;
    anchorMax_ = max;
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::SetPivot(Vec2 pivot) {
    if (pivot == pivot_) return *this;
    pivot_ = pivot;
    // The children hang off the rectangle's corner, which moves relative to the pivot.
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::SetAnchoredPosition(Vec2 position) {
    if (position == anchoredPosition_) return *this;
    anchoredPosition_ = position;
    // Children are placed relative to this pivot, so only this node moves.
    UpdateFromParent();
    return *this;
}

LayoutRect& LayoutRect::SetSizeDelta(Vec2 delta) {
    if (delta == sizeDelta_) return *this;
    sizeDelta_ = delta;
    UpdateSubtree();
    return *this;
}

Vec2 LayoutRect::OffsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vec2 LayoutRect::OffsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

LayoutRect& LayoutRect::SetOffsetMin(Vec2 offset) {
    const Vec2 change = offset - OffsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vec2{change.x * (1 - pivot_.x), change.y * (1 - pivot_.y)};
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - OffsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vec2{change.x * pivot_.x, change.y * pivot_.y};
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::FillParent(const RectPadding& padding) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {-(padding.left + padding.right), -(padding.top + padding.bottom)};
    // Lower-left corner at (left, bottom) from the parent's, upper-right at (-right, -top).
    anchoredPosition_ = {padding.left + sizeDelta_.x * pivot_.x, padding.bottom + sizeDelta_.y * pivot_.y};
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    anchorMin_ = anchorAndPivot;
    anchorMax_ = anchorAndPivot;
    pivot_ = anchorAndPivot;
    anchoredPosition_ = position;
    sizeDelta_ = size;
    UpdateSubtree();
    return *this;
}

LayoutRect& LayoutRect::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const LayoutRect* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->rect_.size : Vec2{};
    Vec2 delta = sizeDelta_;
    if (axis == RectAxis::Horizontal) {
        delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    return SetSizeDelta(delta);
}

LayoutRect& LayoutRect::SetSize(Vec2 size) {
    const LayoutRect* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->rect_.size : Vec2{};
    return SetSizeDelta({size.x - parentSize.x * (anchorMax_.x - anchorMin_.x),
                         size.y - parentSize.y * (anchorMax_.y - anchorMin_.y)});
}

void LayoutRect::GetWorldCorners(Vec3 (&corners)[4]) const {
    const Mat4& m = Node().LocalToWorld();
    const Vec2 lo = rect_.min;
    const Vec2 hi = rect_.Max();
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
        const LayoutRect* r = Find(*o);
        if (r && r->canvas_ && r->canvas_->Enabled()) return r->canvas_;
    }
    return nullptr;
}

void LayoutRect::OnDestroy() {
    graphic_ = nullptr;
    group_ = nullptr;
    canvas_ = nullptr;
    selectable_ = nullptr;
    layoutGroup_ = nullptr;
    layoutElement_ = nullptr;
}

void LayoutRect::UpdateFromParent() { UpdateFromParent(ParentRect()); }

void LayoutRect::UpdateFromParent(const LayoutRect* parent) {
    if (drivenByCanvas_) {
        rect_ = {{-sizeDelta_.x * pivot_.x, -sizeDelta_.y * pivot_.y}, sizeDelta_};
        return;
    }
    const UiRect parentRect = parent ? parent->rect_ : UiRect{};
    const Vec2 span{parentRect.size.x * (anchorMax_.x - anchorMin_.x), parentRect.size.y * (anchorMax_.y - anchorMin_.y)};
    const Vec2 size = span + sizeDelta_;
    const Vec2 reference{parentRect.min.x + parentRect.size.x * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
                         parentRect.min.y + parentRect.size.y * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    rect_ = {{-size.x * pivot_.x, -size.y * pivot_.y}, size};
    PositionNode& node = Node();
    const Vec3 current = node.LocalPosition();
    const Vec2 position = reference + anchoredPosition_;
    // Writing an unchanged position would still mark the subtree's transforms stale.
    if (current.x != position.x || current.y != position.y) node.SetLocalPosition({position.x, position.y, current.z});
}

void LayoutRect::UpdateSubtree() {
    UpdateFromParent();
    UpdateChildren();
}

void LayoutRect::UpdateChildren() {
    const PositionNode& node = Node();
    for (int i = 0; i < node.ChildCount(); ++i) {
        if (LayoutRect* child = Find(node.Child(i)->Owner())) {
            child->UpdateFromParent(this);
            child->UpdateChildren();
        }
    }
}

SceneObject& CreateUiObject(std::string name, SceneObject* parent) {
    SceneObject& object = SceneObject::Create(std::move(name), parent);
    LayoutRect::Of(object);
    return object;
}

}  // namespace engine
