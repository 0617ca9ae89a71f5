#pragma once
// What a graphic draws with: the 2D batch, the transform from its rectangle's local canvas
// units to the batch's pixels (origin top-left, y down), and the opacity inherited from its
// opacity groups. Helpers draw in local units, so graphics need not know about the flip
// between canvas space (y up) and batch space (y down), nor about rotated rectangles: an
// axis-aligned rectangle goes to the batch as a rectangle (clipped on the CPU, no batch break),
// a turned one as a free quad.

#include "engine/render/Rect.h"
#include "engine/ui/LayoutRect.h"
#include "engine/util/Math.h"

namespace engine {

class Batch2D;
class Texture;

// A part of a texture, 0..1, origin at the top-left (as the batch takes it).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    constexpr bool operator==(const UvRect&) const = default;
};

class UiDrawContext {
public:
    UiDrawContext(Batch2D& batch, const Mat4& localToWorld, float screenHeight, float alpha, bool axisAligned)
        : _batch(batch), _m(localToWorld), _screenHeight(screenHeight), _alpha(alpha), _axisAligned(axisAligned) {}

    Batch2D& Batch() const { return _batch; }
    // Opacity of the groups above, to multiply into every colour drawn.
    float Alpha() const { return _alpha; }
    bool IsAxisAligned() const { return _axisAligned; }

    // A local point (canvas units, y up) in batch pixels (y down).
    Vec2 ToBatch(Vec2 local) const;
    // Size of one local unit in batch pixels along x and y (the canvas scale times any node
    // scale), for text sizes.
    Vec2 PixelScale() const;

    // `local` of the texture part `uv` (a null texture draws a plain rectangle).
    void DrawRect(const UiRect& local, const Texture* texture, const UvRect& uv, Color color) const;
    // A four-cornered area in local units with a texture coordinate per corner, corners in
    // order around the area (a triangle repeats its last corner).
    void DrawQuad(const Vec2 (&local)[4], const Vec2 (&uv)[4], const Texture* texture, Color color) const;

private:
    Batch2D& _batch;
    const Mat4& _m;
    float _screenHeight;
    float _alpha;
    bool _axisAligned;
};

}  // namespace engine
