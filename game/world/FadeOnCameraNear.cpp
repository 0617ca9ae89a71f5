#include "game/world/FadeOnCameraNear.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

engine::SceneObject* MainCameraObject() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? &camera->Owner() : nullptr;
}

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void FadeOnCameraNear::OnEnable() {
    if (_renderers.empty()) {
        std::vector<engine::MeshRenderer*> found;
        Owner().GetComponentsInChildren(found, true);
        _renderers.assign(found.begin(), found.end());
    }
    SetAlpha(1.0f, /*keepShared=*/true);
    _isFaded = false;
}

void FadeOnCameraNear::OnStart() { _camera = MainCameraObject(); }

void FadeOnCameraNear::OnUpdate() {
    if (_isFaded) return;
    if (!_camera) {
        _camera = MainCameraObject();
        if (!_camera) return;
    }
    const float distance = std::fabs(Node().Position().z - _camera->Node().Position().z);
    if (distance >= kFadeStartDistance) return;
    // 1 at 9 units, 0 at 3; a camera that got closer than 3 in one frame gives 0, not less.
    SetAlpha(std::clamp(distance / (kFadeStartDistance - kFadedDistance) - 0.5f, 0.0f, 1.0f), /*keepShared=*/false);
    if (distance <= kFadedDistance) _isFaded = true;
}

void FadeOnCameraNear::SetAlpha(float alpha, bool keepShared) {
    for (const engine::Ref<engine::MeshRenderer>& ref : _renderers) {
        engine::MeshRenderer* renderer = ref.Get();
        if (!renderer) continue;
        // A renderer still on its shared, opaque material already looks as the opaque state
        // asks: leaving it there keeps it in its instanced batch until it really fades.
        if (keepShared && !renderer->HasOwnMaterial()) {
            const engine::Material* shared = renderer->SharedMaterial().get();
            if (!shared) continue;
            const engine::Color wanted = WithAlpha(shared->GetColor(engine::MaterialProperty::kBaseColor), alpha);
            if (shared->SurfaceColor() == wanted) continue;
        }
        engine::Material* material = renderer->GetMaterial();
        if (!material) continue;
        material->SetColor(engine::MaterialProperty::kBaseMap,
                           WithAlpha(material->GetColor(engine::MaterialProperty::kBaseColor), alpha));
    }
}

}  // namespace game
