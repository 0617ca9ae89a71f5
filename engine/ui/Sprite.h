#pragma once
// A picture for an interface image: a texture, the part of it that is the picture, its size in
// pixels, and the border that stays unstretched when the picture is drawn sliced (nine parts:
// corners keep their size, edges stretch along their side, the middle stretches both ways).
// A plain value; the texture is shared.

#include "engine/render/Texture.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiDrawContext.h"

#include <memory>

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    UvRect uv;           // the picture's part of the texture
    Vec2 size;           // the picture's size in pixels
    RectPadding border;  // unstretched border in pixels, for sliced drawing

    // The whole texture as one picture, without a border.
    static Sprite FromTexture(std::shared_ptr<Texture> texture) {
        Sprite s;
        if (texture) s.size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        s.texture = std::move(texture);
        return s;
    }

    bool IsValid() const { return texture != nullptr; }
    bool HasBorder() const { return border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0; }
};

}  // namespace engine
