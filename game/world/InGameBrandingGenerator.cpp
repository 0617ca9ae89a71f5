#include "game/world/InGameBrandingGenerator.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace game {

const std::shared_ptr<engine::Texture>* InGameBrandingGenerator::NextDefault(EBrandingType type) {
    const size_t kind = static_cast<size_t>(type);
    if (kind >= _defaultArtwork.size() || _defaultArtwork[kind].empty()) return nullptr;
    const auto& variants = _defaultArtwork[kind];
    const size_t index = _nextDefault[kind] % variants.size();
    _nextDefault[kind] = index + 1;
    return &variants[index];
}

void InGameBrandingGenerator::ShowBranding(const BrandingObject& brandingObject) {
    engine::SceneObject* holder = brandingObject.Transform.Get();
    if (!holder) return;
    ++_shownCount;
    const std::shared_ptr<engine::Texture>* artwork = NextDefault(brandingObject.EType);
    if (!artwork) return;
    engine::MeshRenderer* renderer = holder->GetComponent<engine::MeshRenderer>();
    engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) return;
    // The artwork shows in its own colours; a fade colour already set keeps its opacity.
    material->SetColor(engine::MaterialProperty::kBaseColor, engine::Color::White());
    if (material->HasColor(engine::MaterialProperty::kBaseMap)) {
        material->SetColor(engine::MaterialProperty::kBaseMap,
                           engine::Color::White().WithAlpha(material->GetColor(engine::MaterialProperty::kBaseMap).a));
    }
    material->SetTexture(engine::MaterialProperty::kBaseMap, *artwork);
}

}  // namespace game
