#pragma once
// A canvas: the drawing surface of a tree of interface objects.
//
// A root canvas (one with no canvas above it) covers the screen, or the viewport of the camera
// it follows. It is laid out at a reference resolution (1080 x 1920 by default) and scaled to
// the real size: the scale matches the width, the height, or a blend of the two (0 = width,
// 1 = height, on a logarithmic scale so that a blend of 0.5 is fair to both). Its rectangle is
// then the screen in canvas units, and one canvas unit is ScaleFactor() pixels.
//
// Canvases draw in ascending sorting order (equal orders in creation order); canvases that
// follow a camera draw before the ones over the whole screen, as the camera's own overlay.
// A canvas placed inside another one is part of that one's drawing unless it overrides the
// sorting, in which case it draws, and is hit, at its own sorting order among the others while
// still being laid out, scaled and faded by the canvases and groups above it.
//
// Within a canvas, objects draw in hierarchy order: parents before children, earlier siblings
// before later ones; the pointer hits the front-most first (see CanvasSystem).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutRect.h"
#include "engine/util/Math.h"

#include <vector>

namespace engine {

class Camera;
class Graphic;

enum class CanvasScaleMode {
    ConstantPixelSize,    // one unit is ScaleFactor() pixels, as set
    ScaleWithScreenSize,  // the reference resolution is fitted to the screen
    // The whole reference resolution fits on the screen: the smaller of the width's and the
    // height's ratio, so the canvas is at least the reference size on both axes and a layout of
    // corners and centres is never stretched nor cut, in portrait and in landscape.
    ExpandToFit,
};

class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // For a canvas inside another: draw at its own sorting order.
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on) { _overrideSorting = on; }

    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    Vec2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vec2 size) { _reference = size; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = Clamp01(match); }
    // Pixels per canvas unit. Set directly for ConstantPixelSize; computed otherwise. A nested
    // canvas reports its root's.
    float ScaleFactor() const;
    void SetScaleFactor(float scale) { _constantScale = scale; }

    // Lays the canvas out over the viewport of `camera` instead of the whole screen, and draws
    // it before the screen-wide canvases. Null (or a camera that is gone or disabled): the
    // whole screen.
    void SetCamera(Camera* camera);
    Camera* GetCamera() const;

    bool IsRootCanvas() const;
    // The root canvas of this one's tree (itself for a root).
    Canvas* RootCanvas() const;
    LayoutRect& GetLayoutRect() const { return LayoutRect::Of(Owner()); }

    // The scale a screen of `size` pixels gets (ScaleWithScreenSize).
    static float ScaleFor(Vec2 size, Vec2 reference, float match);
    // The scale a screen of `size` pixels gets (ExpandToFit).
    static float ExpandScaleFor(Vec2 size, Vec2 reference);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class CanvasSystem;
    friend class CanvasPass;

    // A graphic collected by the canvas pass, with what its ancestors make of it.
    struct DrawItem {
        Graphic* graphic = nullptr;
        LayoutRect* rect = nullptr;
        float alpha = 1;
        bool blocksPointer = true;
        bool clipped = false;
        UiRect clip;  // screen pixels, y up
    };

    int _sortingOrder = 0;
    bool _overrideSorting = false;
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 _reference{kReferenceWidth, kReferenceHeight};
    float _match = 0;
    float _constantScale = 1;
    Ref<Camera> _camera;

    // Filled by the canvas pass.
    std::vector<DrawItem> _items;
    float _scale = 1;
    bool _drawsAsUnit = false;
    bool _followsCamera = false;
    int _cameraDepth = 0;
};

}  // namespace engine
