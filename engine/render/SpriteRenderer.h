#pragma once
// Shows a sprite on a quad in the world: the object's mesh renderer (a "Quad" one is added when
// the object has none) draws the sprite's texture as its base map, in the sprite's own colours.
// The quad keeps the object's size and turn; the picture is stretched over it whole.
//
// Setting no sprite leaves the surface as it is. The renderer's material is the object's own
// copy (MeshRenderer::GetMaterial), made the first time a sprite is set (a builder that wants
// none made during play asks for it up front); after that, changing sprites allocates nothing. An opacity already set on the surface (a fade) is kept.

#include "engine/core/Component.h"
#include "engine/render/WorldSprite.h"

namespace engine {

class MeshRenderer;

class SpriteRenderer final : public Component {
public:
    const WorldSprite* Sprite() const { return _sprite; }
    // The sprite is the caller's and must outlive its showing here.
    void SetSprite(const WorldSprite* sprite);

    void OnCreate() override;

private:
    MeshRenderer* Quad();

    const WorldSprite* _sprite = nullptr;
};

// Puts `texture` on a surface's own material as its base map, in the texture's own colours; an
// opacity already set on the surface (a fade) is kept. Shared by sprites and textured surfaces.
void ShowTextureOn(MeshRenderer& renderer, const std::shared_ptr<Texture>& texture);

}  // namespace engine
