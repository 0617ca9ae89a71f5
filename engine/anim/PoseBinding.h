#pragma once
// A clip track tied to what it animates on one object: a node found by the track's path (held
// by weak reference, so a destroyed child is skipped, never touched) or a float parameter of the
// player. It remembers the rest value read when it was bound, which a controller writes back
// while the playing clip leaves that property alone.
//
// Used by AnimationController and ClipPlayer; binding happens once per clip and object (it
// walks the hierarchy), writing happens every frame; neither allocates (bar the log line of a
// path not found).

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <string_view>

namespace engine {

struct PoseBinding {
    Ref<SceneObject> target;  // null for float parameters and for paths not found
    TrackProperty property = TrackProperty::Position;
    int parameterId = -1;     // float parameters
    TrackValue rest;

    bool Matches(const AnimationClip::Track& track) const;
    bool IsFloat() const { return property == TrackProperty::Float; }

    // Binds `track` below `root`. A path that names no node is logged (once per binding) and the
    // binding writes nothing.
    static PoseBinding Bind(SceneObject& root, const AnimationClip::Track& track, const AnimationClip& clip);

    // The node's current value of the property (the rest value when the node is gone).
    TrackValue ReadNode() const;
    // Writes a node property; a value equal to the current one is not written, so a still pose
    // does not mark the node as moved.
    void WriteNode(const TrackValue& value) const;

private:
    // The track's own path: a binding lives no longer than the clip it was bound from.
    std::string_view _path;
};

}  // namespace engine
