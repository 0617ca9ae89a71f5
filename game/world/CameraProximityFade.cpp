#include "game/world/CameraProximityFade.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace game {

namespace {

// Faded copies no object uses now (see the header), by the shared material they copy: the world
// fades a handful of shared materials, so finding a copy looks through a handful of lists. The
// shared material is held weakly: a kept copy never keeps its source alive, and the list of one
// that is gone is dropped when met.
struct KeptCopies {
    std::weak_ptr<engine::Material> shared;
    std::vector<std::shared_ptr<engine::Material>> copies;
};

std::vector<KeptCopies>& Kept() {
    static std::vector<KeptCopies> kept;
    return kept;
}

// The list for `shared`, made when `make` is set; null otherwise.
std::vector<std::shared_ptr<engine::Material>>* KeptFor(const std::shared_ptr<engine::Material>& shared, bool make) {
    std::vector<KeptCopies>& kept = Kept();
    for (size_t i = 0; i < kept.size();) {
        const std::shared_ptr<engine::Material> source = kept[i].shared.lock();
        if (!source) {
            kept[i] = std::move(kept.back());
            kept.pop_back();
            continue;
        }
        if (source == shared) return &kept[i].copies;
        ++i;
    }
    if (!make) return nullptr;
    kept.push_back({shared, {}});
    return &kept.back().copies;
}

std::shared_ptr<engine::Material> TakeCopy(const std::shared_ptr<engine::Material>& shared) {
    std::vector<std::shared_ptr<engine::Material>>* copies = KeptFor(shared, false);
    if (!copies || copies->empty()) return shared->Clone();
    std::shared_ptr<engine::Material> copy = std::move(copies->back());
    copies->pop_back();
    return copy;
}

}  // namespace

float CameraProximityFade::AlphaAt(float distance) const {
    if (distance >= _opaqueDistance) return 1.0f;
    if (distance <= _fadedDistance) return _fadedAlpha;
    const float t = (distance - _fadedDistance) / (_opaqueDistance - _fadedDistance);
    return _fadedAlpha + (1.0f - _fadedAlpha) * t;
}

void CameraProximityFade::OnEnable() {
    if (_renderers.empty()) {
        // One list, kept, that every fading object gathers its renderers in (main thread only):
        // building a scene's worth of them takes no list each.
        static std::vector<engine::MeshRenderer*> found;
        found.clear();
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
            m.faded = TakeCopy(m.shared);
            m.sharedAlpha = m.shared->GetFloat(engine::MaterialProperty::kAlpha);
            m.faded->SetFloat(engine::MaterialProperty::kAlpha, m.sharedAlpha);
        }
    }
    // A reused object starts whole; the first update fades it if it is already close.
    _alpha = -1.0f;
    Apply(1.0f);
}

void CameraProximityFade::OnDestroy() {
    for (size_t i = 0; i < _materials.size(); ++i) {
        Faded& m = _materials[i];
        if (!m.faded) continue;
        engine::MeshRenderer* renderer = i < _renderers.size() ? _renderers[i].Get() : nullptr;
        if (renderer && renderer->SharedMaterial() == m.faded) renderer->SetSharedMaterial(m.shared);
        // A copy some other renderer still shows stays with it.
        if (m.faded.use_count() == 1) KeptFor(m.shared, true)->push_back(std::move(m.faded));
    }
    _materials.clear();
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
