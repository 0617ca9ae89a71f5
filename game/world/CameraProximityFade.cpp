#include "game/world/CameraProximityFade.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace game {

float CameraProximityFade::AlphaAt(float distance) const {
    if (distance >= _opaqueDistance) return 1.0f;
    if (distance <= _fadedDistance) return _fadedAlpha;
    const float t = (distance - _fadedDistance) / (_opaqueDistance - _fadedDistance);
    return _fadedAlpha + (1.0f - _fadedAlpha) * t;
}

void CameraProximityFade::OnEnable() {
    if (_renderers.empty()) {
        std::vector<engine::MeshRenderer*> found;
        Owner().GetComponentsInChildren(found, true);
        _renderers.assign(found.begin(), found.end());
    }
    if (_materials.size() != _renderers.size()) {
        _materials.assign(_renderers.size(), {});
        // The faded copies are made here, with the object, so that a fade later allocates nothing.
        for (size_t i = 0; i < _renderers.size(); ++i) {
            engine::MeshRenderer* renderer = _renderers[i].Get();
            if (!renderer || !renderer->SharedMaterial()) continue;
            Faded& m = _materials[i];
            m.shared = renderer->SharedMaterial();
            m.faded = m.shared->Clone();
            m.sharedAlpha = m.shared->GetFloat(engine::MaterialProperty::kAlpha);
            m.faded->SetFloat(engine::MaterialProperty::kAlpha, m.sharedAlpha);
        }
    }
    // A reused object starts whole; the first update fades it if it is already close.
    _alpha = -1.0f;
    Apply(1.0f);
}

void CameraProximityFade::OnLateUpdate() {
    const engine::SceneObject* reference = _target.Get();
    if (!reference) {
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera) return;
        reference = &camera->Owner();
    }
    Apply(AlphaAt(Node().Position().z - reference->Node().Position().z));
}

void CameraProximityFade::Apply(float alpha) {
    if (alpha == _alpha) return;
    _alpha = alpha;
    for (size_t i = 0; i < _renderers.size(); ++i) {
        engine::MeshRenderer* renderer = _renderers[i].Get();
        Faded& m = _materials[i];
        if (!renderer || !m.faded) continue;
        if (alpha >= 1.0f) {
            if (renderer->SharedMaterial() != m.shared) renderer->SetSharedMaterial(m.shared);
            continue;
        }
        m.faded->SetFloat(engine::MaterialProperty::kAlpha, m.sharedAlpha * alpha);
        if (renderer->SharedMaterial() != m.faded) renderer->SetSharedMaterial(m.faded);
    }
}

}  // namespace game
