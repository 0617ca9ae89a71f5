/*
 * Passes the pivot's position and both bend sizes to the current renderer in each late update, and
 * does nothing without a renderer.
 */
#include "game/world/WorldBendController.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace game {

void WorldBendController::OnLateUpdate() {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!renderer) return;
    const engine::SceneObject* pivot = _pivot.Get();
    const engine::Vec3 at = pivot ? pivot->Node().Position() : Node().Position();
    renderer->SetBend(at, HorizontalBendSize, VerticalBendSize);
}

}  // namespace game
