/*
 * Ties one clip track to a node property or a float parameter and moves values to and from the
 * node. Bind resolves the path once and records the node's value as rest; ReadNode and WriteNode
 * follow the weak target on each call and switch on the property. Without a target, reads give the
 * rest value and writes do nothing, which covers float tracks, unknown paths and destroyed objects
 * alike.
 */
#include "engine/anim/PoseBinding.h"

#include "engine/util/Log.h"

namespace engine {

bool PoseBinding::Matches(const AnimationClip::Track& track) const {
    // Both must agree, since one node can have separate position, rotation and scale tracks under
    // the same path.
    return property == track.property && _path == track.path;
}

PoseBinding PoseBinding::Bind(SceneObject& root, const AnimationClip::Track& track, const AnimationClip& clip) {
    PoseBinding b;
    b.property = track.property;
    b._path = track.path;
    if (track.property == TrackProperty::Float) {
        b.parameterId = track.parameterId;
        return b;
    }
    PositionNode* node = track.path.empty() ? &root.Node() : root.Node().FindChild(track.path);
    if (!node) {
        Log::Warning("Clip '{}' animates '{}', which '{}' does not have", clip.Name(), track.path, root.Name());
        return b;
    }
    b.target = &node->Owner();
    // Must follow the target assignment: ReadNode goes through target and would otherwise return
    // the default rest.
    b.rest = b.ReadNode();
    return b;
}

TrackValue PoseBinding::ReadNode() const {
    SceneObject* o = target.Get();
    if (!o) return rest;
    const PositionNode& n = o->Node();
    switch (property) {
        case TrackProperty::Position: return TrackValue::Of(n.LocalPosition());
        case TrackProperty::Rotation: return TrackValue::Of(n.LocalRotation());
        case TrackProperty::Scale: return TrackValue::Of(n.LocalScale());
        case TrackProperty::Float: break;
    }
    return rest;
}

void PoseBinding::WriteNode(const TrackValue& value) const {
    SceneObject* o = target.Get();
    if (!o) return;
    PositionNode& n = o->Node();
    switch (property) {
        case TrackProperty::Position:
            if (TrackValue::Of(n.LocalPosition()) != value) n.SetLocalPosition(value.AsVec3());
            break;
        case TrackProperty::Rotation:
            if (TrackValue::Of(n.LocalRotation()) != value) n.SetLocalRotation(value.AsQuat());
            break;
        case TrackProperty::Scale:
            if (TrackValue::Of(n.LocalScale()) != value) n.SetLocalScale(value.AsVec3());
            break;
        case TrackProperty::Float: break;
    }
}

}  // namespace engine
