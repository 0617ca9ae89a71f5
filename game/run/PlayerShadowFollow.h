#pragma once
// The runner's blob shadow: once per frame it finds the ground straight below the runner's feet
// and lays the shadow there, fading it as the runner rises. Up to 0.28 units above the ground
// the shadow is at its ground opacity; higher up the opacity falls with the inverse of the
// height (half of it at 0.56), never below the in-air opacity. With no ground below (within
// 100 units) the shadow stays where it was.
//
// The ray sees every layer, but not the runner's own capsule: it starts inside it.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/util/Math.h"

namespace game {

class PlayerShadowFollow : public engine::Component {
public:
    static constexpr float kRayLength = 100.0f;
    // Height above the ground up to which the shadow keeps its ground opacity.
    static constexpr float kFullOpacityHeight = 0.28f;

    // --- Editor values ---------------------------------------------------------------------
    engine::Ref<engine::SceneObject> GroundCheck;   // at the runner's feet
    engine::Ref<engine::SceneObject> PlayerShadow;  // the shadow quad
    float _playerGroundedShadowAlphaValue = 0.5f;   // opacity on the ground
    float _playerJumpedShadowAlphaValue = 0.1f;     // lowest opacity in the air
    engine::Vec3 _shadowPositionOffset{0, 0.1f, 0};
    engine::Ref<engine::MeshRenderer> _shadowRenderer;

    // The opacity for a ground `distance` units below the feet.
    float OpacityAt(float distance) const;

    void OnUpdate() override;
};

}  // namespace game
