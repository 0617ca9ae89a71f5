#pragma once
// Fades an object while it stands close in front of the camera, and draws it whole again as it
// moves away: what the runner has passed (a coin in the next lane, a hurdle it jumped, the chaser
// following at its heels) must not cover the runner or fill the screen on its way past the
// camera.
//
// Opacity follows how far along z the object stands in front of its reference, every frame (after
// the camera has moved): 1 at `_opaqueDistance` and beyond, falling linearly to `_fadedAlpha` at
// `_fadedDistance` and nearer. The reference is the main camera, or `_target` when one is set
// (distances behind it are negative): what follows the runner fades by how far behind the runner
// it is, whatever the camera's lag. Unlike FadeOnCameraNear, which fades scenery once for good,
// this one goes both ways, so it suits objects that come and go near the camera.
//
// While opaque, each renderer is on the shared material it was given, batched with its kind; while
// faded, on a copy of that material with "_Alpha" scaled by the opacity. The copies are made the
// first time the object is enabled and kept, so a pooled object makes them once and a fade
// allocates nothing. A copy is taken from the shared material as it was then: later changes to
// the shared one show only while opaque.
//
// Copies also outlive their object: when it is destroyed (its scene unloads), each copy that
// nothing else shows goes to a kept set, by the shared material it copies, and the next object
// that fades the same material takes it from there instead of copying again; so a scene reload
// makes no copies. A kept copy is as it was made, its "_Alpha" set back to the shared one's: the
// shared materials of the world are set up once and never changed, so it equals a new copy. The
// set holds no more copies than were in use at once, and drops those of a shared material that
// is gone (one a renderer made for itself).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectMemory.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace game {

class CameraProximityFade : public engine::Component {
public:
    // Editor values.
    float _opaqueDistance = 5.0f;
    float _fadedDistance = 3.5f;
    float _fadedAlpha = 0.0f;
    // The reference the distances are measured from; none: the main camera.
    engine::Ref<engine::SceneObject> _target;
    // The renderers that fade; left empty, those of this object and its children, taken the first
    // time the object is enabled. This list and the one of copies live in the object memory, as
    // the object does: the next scene's fading objects build theirs in the same blocks.
    std::vector<engine::Ref<engine::MeshRenderer>, engine::ObjectAllocator<engine::Ref<engine::MeshRenderer>>> _renderers;

    // The opacity factor applied now (1: drawn as authored).
    float Alpha() const { return _alpha; }
    // The opacity for an object `distance` ahead of its reference along z.
    float AlphaAt(float distance) const;

    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    struct Faded {
        std::shared_ptr<engine::Material> shared;
        std::shared_ptr<engine::Material> faded;
        float sharedAlpha = 1;
    };

    void Apply(float alpha);

    std::vector<Faded, engine::ObjectAllocator<Faded>> _materials;  // one per renderer, in the same order
    float _alpha = 1;
};

}  // namespace game
