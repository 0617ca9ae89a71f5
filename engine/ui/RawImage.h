#pragma once
// An interface image straight from a texture, with a texture part (uv rectangle) and a colour:
// for pictures that are not sprites, such as downloaded artwork or a render of the screen.
// A raw image without a texture draws a plain rectangle of its colour.

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawContext.h"

#include <memory>

namespace engine {

class RawImage final : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    const UvRect& GetUvRect() const { return _uv; }
    void SetUvRect(const UvRect& uv) { _uv = uv; }

    void Draw(const UiDrawContext& context) override;
    Vec2 PreferredSize() override;

private:
    std::shared_ptr<Texture> _texture;
    UvRect _uv;
};

}  // namespace engine
