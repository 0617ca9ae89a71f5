/*
 * Keeps a tree of transforms whose world values are worked out on demand. Setters store local
 * values and mark the subtree stale; the world getters of a parented node go through Refresh,
 * which asks the parent first and so climbs as far as needed. World setters convert into the
 * parent's space and end in the local setters. Parent and child links mirror each other, so
 * SetParent changes both sides before it tells the owner.
 */
#include "engine/core/PositionNode.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

void PositionNode::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    MarkStale();
}

void PositionNode::SetLocalRotation(Quat q) {
    _localRotation = q;
    MarkStale();
}

void PositionNode::SetLocalScale(Vec3 s) {
    _localScale = s;
    MarkStale();
}

void PositionNode::SetLocalPositionAndRotation(Vec3 p, Quat q) {
    _localPosition = p;
    _localRotation = q;
    MarkStale();
}

void PositionNode::MarkStale() {
    // A stale node's subtree is stale too: no need to walk it again.
    if (_stale) {
        ++_version;
        return;
    }
    _stale = true;
    ++_version;
    for (PositionNode* child : _children) child->MarkStale();
}

void PositionNode::Refresh() const {
    if (!_stale) return;
    const Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        // LocalToWorld() refreshes the parent in turn, so the climb ends at the first ancestor
        // that is not stale. With the parent on the left, the local transform is applied first.
        _localToWorld = _parent->LocalToWorld() * local;
        _worldRotation = _parent->Rotation() * _localRotation;
        _worldScale = Scale(_parent->LossyScale(), _localScale);
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _stale = false;
}

const Mat4& PositionNode::LocalToWorld() const {
    Refresh();
    return _localToWorld;
}

Vec3 PositionNode::Position() const {
    // A root's world values are its local ones, so this answers without a refresh and may leave
    // the node stale.
    if (!_parent) return _localPosition;
    const Mat4& m = LocalToWorld();
    return {m.m[12], m.m[13], m.m[14]};
}

void PositionNode::SetPosition(Vec3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quat PositionNode::Rotation() const {
    if (!_parent) return _localRotation;
    Refresh();
    return _worldRotation;
}

void PositionNode::SetRotation(Quat q) {
    // World is parent times local, so the parent's inverse goes on the left: under a parent turned
    // 90 degrees, a target of 120 about the same axis is stored as 30.
    SetLocalRotation(_parent ? _parent->Rotation().Inverse() * q : q);
}

Vec3 PositionNode::LossyScale() const {
    if (!_parent) return _localScale;
    Refresh();
    return _worldScale;
}

uint32_t PositionNode::Version() const {
    // Reading the version of a child whose ancestor moved: the ancestor's MarkStale already
    // bumped it, so no walk is needed here.
    return _version;
}

void PositionNode::SetParent(PositionNode* parent, bool keepWorld) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before _parent changes: a stale node, or one about to become a root, would otherwise
    // answer for its new place.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (keepWorld) {
        if (_parent) {
            _localPosition = _parent->InverseTransformPoint(worldPos);
            _localRotation = _parent->Rotation().Inverse() * worldRot;
            const Vec3 ps = _parent->LossyScale();
            // A world scale of 3 under a parent scaled by 2 becomes 1.5. An axis the parent
            // flattens to 0 has no answer, so it gets 0 instead of a division by zero.
            _localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    _stale = false;  // force the walk: the whole subtree's world values changed
    MarkStale();
    // Comes last because the owner reads the new parent to adopt its scene.
    _owner.OnParentChanged();
}

PositionNode* PositionNode::Root() {
    PositionNode* n = this;
    while (n->_parent) n = n->_parent;
    return n;
}

// Consumes one name per round: "a/b" finds "a" here, then "b" below it. The first match by sibling
// order is final, so a second child named "a" is not tried when the first lacks "b". An empty path
// returns this node.
PositionNode* PositionNode::FindChild(std::string_view path) const {
    const PositionNode* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const PositionNode* next = nullptr;
        for (const PositionNode* child : node->_children) {
            if (child->_owner.Name() == name) {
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
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void PositionNode::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    const int size = static_cast<int>(s.size());
    // The index counts places after removal. With A, B, C, moving A to 1 gives B, A, C; -1 or 5
    // falls outside 0 to 2 and puts A last.
    const int at = index < 0 || index > size ? size : index;
    s.insert(s.begin() + at, this);
}

bool PositionNode::IsChildOf(const PositionNode& ancestor) const {
    // Starts at the node itself, so a node counts as its own child.
    for (const PositionNode* n = this; n; n = n->_parent) {
        if (n == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
