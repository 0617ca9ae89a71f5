#pragma once
// Where a scene object is: local position, rotation and scale relative to its parent, and the
// parent/children links of the hierarchy.
//
// World values are derived and cached: changing a node marks it and its subtree stale, and the
// next read rebuilds what it needs. `Version()` changes whenever the world transform changes, so
// the collision world and the renderer can skip what did not move without a flag to reset.
// A node belongs to exactly one scene object and lives and dies with it.

#include "engine/core/ObjectMemory.h"
#include "engine/util/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class PositionNode {
public:
    explicit PositionNode(SceneObject& owner) : _owner(owner) {}
    PositionNode(const PositionNode&) = delete;
    PositionNode& operator=(const PositionNode&) = delete;

    SceneObject& Owner() const { return _owner; }

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // World scale, ignoring any shear a rotated, non-uniformly scaled parent would add.
    Vec3 LossyScale() const;

    // Moves by `delta` in world space.
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    void SetLocalPositionAndRotation(Vec3 p, Quat q);

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().TransformPoint(world); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    PositionNode* Parent() const { return _parent; }
    // Re-parents this node (null: a root of its scene). With `keepWorld` the node stays where it
    // is in the world; otherwise its local values are kept and it moves with the new parent.
    void SetParent(PositionNode* parent, bool keepWorld = true);
    PositionNode* Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    PositionNode* Child(int index) const { return _children[static_cast<size_t>(index)]; }
    // The first direct child with this name; a path "a/b" walks down.
    PositionNode* FindChild(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsChildOf(const PositionNode& ancestor) const;

    uint32_t Version() const;

private:
    friend class World;
    void MarkStale();
    void Refresh() const;

    SceneObject& _owner;
    PositionNode* _parent = nullptr;
    std::vector<PositionNode*, ObjectAllocator<PositionNode*>> _children;

    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale{1, 1, 1};

    // Cached world values; valid while `_stale` is false.
    mutable Mat4 _localToWorld;
    mutable Quat _worldRotation{};
    mutable Vec3 _worldScale{1, 1, 1};
    mutable bool _stale = false;
    mutable uint32_t _version = 1;
};

}  // namespace engine
