/*
 * Puts a texture on a mesh renderer's own material while resetting its tint to white and keeping
 * its opacity. SpriteRenderer finds or adds the renderer, then passes the sprite's texture to the
 * shared ShowTextureOn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void ShowTextureOn(MeshRenderer& renderer, const std::shared_ptr<Texture>& texture) {
    Material* material = renderer.GetMaterial();
    if (!material) return;
    // Setting the same texture again changes nothing, so a tint applied since the last change
    // survives repeated calls.
    if (material->GetTextureShared(MaterialProperty::kBaseMap) == texture) return;
    material->SetColor(MaterialProperty::kBaseColor,
                       Color::White().WithAlpha(material->GetColor(MaterialProperty::kBaseColor).a));
    // A fade writes the surface colour under the base map's name; it keeps only its opacity.
    if (material->HasColor(MaterialProperty::kBaseMap)) {
        material->SetColor(MaterialProperty::kBaseMap,
                           Color::White().WithAlpha(material->GetColor(MaterialProperty::kBaseMap).a));
    }
    material->SetTexture(MaterialProperty::kBaseMap, texture);
}

void SpriteRenderer::OnCreate() { Quad(); }

MeshRenderer* SpriteRenderer::Quad() {
    // Looked up on each call instead of stored, so no pointer is left behind if the component is
    // replaced.
    if (auto* renderer = Owner().GetComponent<MeshRenderer>()) return renderer;
    return &Owner().AddComponent<MeshRenderer>("Quad", Material::Create(Owner().Name()));
}

void SpriteRenderer::SetSprite(const WorldSprite* sprite) {
    _sprite = sprite;
    if (!sprite || !sprite->IsValid()) return;
    if (MeshRenderer* renderer = Quad()) ShowTextureOn(*renderer, sprite->texture);
}

}  // namespace engine
