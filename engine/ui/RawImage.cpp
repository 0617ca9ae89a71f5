/*
 * Draws a texture part over the object's rectangle and derives a preferred size from that part in
 * texels.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/LayoutRect.h"

#include <cmath>

namespace engine {

void RawImage::Draw(const UiDrawContext& context) {
    context.DrawRect(GetLayoutRect().Rect(), _texture.get(), _uv, DrawColor());
}

Vec2 RawImage::PreferredSize() {
    if (!_texture) return {-1, -1};
    // fabs keeps the size positive for a mirrored uv rectangle: 256 texels with u from 0.75 to
    // 0.25 give 128.
    return {static_cast<float>(_texture->Width()) * std::fabs(_uv.u1 - _uv.u0),
            static_cast<float>(_texture->Height()) * std::fabs(_uv.v1 - _uv.v0)};
}

}  // namespace engine
