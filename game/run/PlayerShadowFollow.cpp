#include "game/run/PlayerShadowFollow.h"

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"

namespace game {

float PlayerShadowFollow::OpacityAt(float distance) const {
    const float grounded = _playerGroundedShadowAlphaValue;
    // At no distance at all the ratio is unbounded: the ground opacity.
    if (distance <= 0) return grounded;
    const float alpha = grounded * kFullOpacityHeight / distance;
    // Not std::clamp: editor values with the in-air opacity above the ground one must not be
    // undefined behaviour; the lower bound wins then.
    if (alpha < _playerJumpedShadowAlphaValue) return _playerJumpedShadowAlphaValue;
    return alpha > grounded ? grounded : alpha;
}

void PlayerShadowFollow::OnUpdate() {
    engine::SceneObject* groundCheck = GroundCheck.Get();
    if (!groundCheck) return;
    const engine::Vec3 origin = groundCheck->Node().Position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, engine::Vec3{0, -1, 0}, kRayLength, hit)) return;
    if (engine::SceneObject* shadow = PlayerShadow.Get()) shadow->Node().SetPosition(hit.point + _shadowPositionOffset);
    if (engine::MeshRenderer* renderer = _shadowRenderer.Get()) {
        if (engine::Material* material = renderer->GetMaterial()) {
            material->SetFloat(engine::MaterialProperty::kAlpha, OpacityAt(engine::Distance(origin, hit.point)));
        }
    }
}

}  // namespace game
