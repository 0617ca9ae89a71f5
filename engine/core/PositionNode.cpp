#include "engine/core/PositionNode.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

void PositionNode::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkStale();
}

void PositionNode::SetLocalRotation(Quat q) {
    localRotation_ = q;
    MarkStale();
}

void PositionNode::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkStale();
}

void PositionNode::SetLocalPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = q;
    MarkStale();
}

void PositionNode::MarkStale() {
    // A stale node's subtree is stale too: no need to walk it again.
    if (stale_) {
        ++version_;
        return;
    }
    stale_ = true;
    ++version_;
    for (PositionNode* child : children_) child->MarkStale();
}

void PositionNode::Refresh() const {
    if (!stale_) return;
    const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        localToWorld_ = parent_->LocalToWorld() * local;
        worldRotation_ = parent_->Rotation() * localRotation_;
        worldScale_ = Scale(parent_->LossyScale(), localScale_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
}

const Mat4& PositionNode::LocalToWorld() const {
    Refresh();
    return localToWorld_;
}

Vec3 PositionNode::Position() const {
    if (!parent_) return localPosition_;
    const Mat4& m = LocalToWorld();
    return {m.m[12], m.m[13], m.m[14]};
}

void PositionNode::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat PositionNode::Rotation() const {
    if (!parent_) return localRotation_;
    Refresh();
    return worldRotation_;
}

void PositionNode::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q);
}

Vec3 PositionNode::LossyScale() const {
    if (!parent_) return localScale_;
    Refresh();
    return worldScale_;
}

uint32_t PositionNode::Version() const {
    // Reading the version of a child whose ancestor moved: the ancestor's MarkStale already
    // bumped it, so no walk is needed here.
    return version_;
}

void PositionNode::SetParent(PositionNode* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = parent_->Rotation().Inverse() * worldRot;
            const Vec3 ps = parent_->LossyScale();
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    stale_ = false;  // force the walk: the whole subtree's world values changed
    MarkStale();
    owner_.OnParentChanged();
}

PositionNode* PositionNode::Root() {
    PositionNode* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

PositionNode* PositionNode::FindChild(std::string_view path) const {
    const PositionNode* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const PositionNode* next = nullptr;
        for (const PositionNode* child : node->children_) {
            if (child->owner_.Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<PositionNode*>(node);
}

int PositionNode::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void PositionNode::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    const int size = static_cast<int>(s.size());
    const int at = index < 0 || index > size ? size : index;
    s.insert(s.begin() + at, this);
}

bool PositionNode::IsChildOf(const PositionNode& ancestor) const {
    for (const PositionNode* n = this; n; n = n->parent_) {
        if (n == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
