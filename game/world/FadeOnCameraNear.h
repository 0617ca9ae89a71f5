#pragma once
// Fades a piece of scenery out as the camera comes close to it along the track, so that a
// pillar or a bridge board the camera is about to pass through does not fill the screen.
//
// Opaque while the camera is 9 units away or more (measured along z only), then the opacity
// falls linearly to 0 at 3 units; from there the object stays faded, whatever the camera does,
// until it is activated again (which is when its pooled segment is reused). The fade writes
// each renderer's "_BaseColor" with the new alpha into its "_BaseMap" colour, on the renderer's
// own copy of its material, so the other objects sharing that material keep their look.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace game {

class FadeOnCameraNear : public engine::Component {
public:
    // The fade starts this close to the camera and is complete at kFadedDistance.
    static constexpr float kFadeStartDistance = 9.0f;
    static constexpr float kFadedDistance = 3.0f;

    // The renderers whose materials fade; left empty, those of this object and its children
    // (taken the first time the object is activated).
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;

    bool IsFaded() const { return _isFaded; }

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // Writes the base colour with `alpha` as the fade colour of every renderer, on its own copy of
    // the material; with `keepShared`, renderers whose shared material already shows that look
    // are left on it.
    void SetAlpha(float alpha, bool keepShared);

    // The main camera's object, found when the object starts (or later, once there is one).
    engine::Ref<engine::SceneObject> _camera;
    bool _isFaded = false;
};

}  // namespace game
