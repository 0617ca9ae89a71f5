/*
 * Computes canvas scales, finds the root of a canvas tree and ties a canvas to its object's layout
 * rectangle. Creation links the two and destruction unlinks them, while enabling and disabling add
 * the canvas to CanvasSystem and take it out again.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFor(Vec2 size, Vec2 reference, float match) {
    if (size.x <= 0 || size.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float logWidth = std::log2(size.x / reference.x);
    const float logHeight = std::log2(size.y / reference.y);
    // A 2160 x 1920 screen against 1080 x 1920 has logarithms 1 and 0; a match of 0.5 gives 2^0.5,
    // about 1.41.
    return std::exp2(Lerp(logWidth, logHeight, match));
}

float Canvas::ExpandScaleFor(Vec2 size, Vec2 reference) {
    if (size.x <= 0 || size.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    return std::min(size.x / reference.x, size.y / reference.y);
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    return root == this ? _scale : root->ScaleFactor();
}

void Canvas::SetCamera(Camera* camera) { _camera = camera; }

Camera* Canvas::GetCamera() const { return _camera.Get(); }

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const SceneObject* o = Owner().Parent(); o; o = o->Parent()) {
        const LayoutRect* rect = LayoutRect::Find(*o);
        // The walk goes on to the top, so the outermost enabled canvas wins.
        if (rect && rect->GetOwnCanvas() && rect->GetOwnCanvas()->Enabled()) root = rect->GetOwnCanvas();
    }
    return root;
}

void Canvas::OnCreate() {
    LayoutRect::Of(Owner())._canvas = this;
    _items.reserve(64);
}

void Canvas::OnEnable() { CanvasSystem::Register(this); }

void Canvas::OnDisable() {
    CanvasSystem::Unregister(this);
    _items.clear();
    // Lets the layout pass resolve the rectangle from its parent again.
    if (LayoutRect* rect = LayoutRect::Find(Owner())) rect->_drivenByCanvas = false;
}

void Canvas::OnDestroy() {
    if (LayoutRect* rect = LayoutRect::Find(Owner()); rect && rect->_canvas == this) rect->_canvas = nullptr;
}

}  // namespace engine
