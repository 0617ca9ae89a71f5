#pragma once
// The canvases of the running game, and the three things done with all of them: the layout
// pass, drawing, and finding what lies under a screen point.
//
// The layout pass walks every visible canvas tree once: it lays each rectangle out from its
// parent's, runs the layout groups before their children, combines the opacity groups down the
// tree, and collects each canvas's graphics in hierarchy order with their inherited opacity,
// pointer blocking and clip area; a subtree faded out to nothing that lets the pointer through
// (a hidden panel) is skipped, unless some group ignores its parents' groups. Drawing runs the
// pass for the batch's screen and hands the graphics to the 2D batch canvas by canvas (see
// Canvas for the order). Hit tests go through the same lists back to front, so what is drawn on
// top is hit first.
//
// Nothing here allocates once the lists have grown to the screen's size. Canvases register
// themselves while enabled. Main thread only.

#include "engine/util/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Batch2D;
class Canvas;
class Renderer;
class Graphic;
class SceneObject;

// A graphic under a screen point.
struct UiHit {
    SceneObject* object = nullptr;  // the graphic's object; null: nothing was hit
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;       // the canvas it draws with
    int sortingOrder = 0;
    int depth = 0;                  // its place in the canvas's drawing order
    Vec2 screenPosition;            // the point tested, pixels, y up

    explicit operator bool() const { return object != nullptr; }
};

class CanvasSystem {
public:
    // Lays every canvas out for a screen of `screenSize` pixels; without a size, the input
    // state's screen size.
    static void Layout();
    static void Layout(Vec2 screenSize);
    // Lays out for the batch's screen, then draws every canvas into it.
    static void Draw(Batch2D& batch);
    // Has `renderer` draw the canvases as its overlay of `order` (after the 3D scene) every
    // frame; returns the overlay's id (Renderer::RemoveOverlay takes it off again).
    static int AttachToRenderer(Renderer& renderer, int order = 0);

    // The front-most graphic under `screenPoint` (pixels, y up) that catches the pointer:
    // a pointer target whose opacity groups block pointer input, inside its clip area.
    static UiHit Raycast(Vec2 screenPoint);
    // Every such graphic, front-most first.
    static void RaycastAll(Vec2 screenPoint, std::vector<UiHit>& out);

    // The canvases that draw on their own, in drawing order, as of the last pass.
    static const std::vector<Canvas*>& DrawOrder();

private:
    friend class Canvas;
    static void Register(Canvas* canvas);
    static void Unregister(Canvas* canvas);
    // Runs a pass unless one ran this frame (hit tests must not read objects released since).
    static void EnsureLaidOut();
};

}  // namespace engine
