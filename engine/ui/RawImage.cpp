#include "engine/ui/RawImage.h"

#include "engine/ui/LayoutRect.h"

#include <cmath>

namespace engine {

void RawImage::Draw(const UiDrawContext& context) {
    context.DrawRect(GetLayoutRect().Rect(), texture_.get(), uv_, DrawColor());
}

Vec2 RawImage::PreferredSize() {
    if (!texture_) return {-1, -1};
    return {static_cast<float>(texture_->Width()) * std::fabs(uv_.u1 - uv_.u0),
            static_cast<float>(texture_->Height()) * std::fabs(uv_.v1 - uv_.v0)};
}

}  // namespace engine
