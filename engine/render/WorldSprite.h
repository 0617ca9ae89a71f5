#pragma once
// A picture for a surface in the world: a texture taken whole, its pivot (0..1 of the picture,
// the centre by default) and a name. A plain value; the texture is shared.

#include "engine/render/Texture.h"
#include "engine/util/Math.h"

#include <memory>
#include <string>

namespace engine {

struct WorldSprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Vec2 pivot{0.5f, 0.5f};

    // The whole texture, pivot at the centre, named after the texture with "_Sprite" appended.
    static WorldSprite FromTexture(std::shared_ptr<Texture> texture) {
        WorldSprite s;
        if (texture) s.name = texture->Name() + "_Sprite";
        s.texture = std::move(texture);
        return s;
    }

    bool IsValid() const { return texture != nullptr; }
};

}  // namespace engine
