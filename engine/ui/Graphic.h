#pragma once
// The base of everything an interface object draws: images, raw images and text labels.
//
// A graphic has a colour, a pointer-target flag (whether it catches the pointer: a label over a
// button usually does not) and a transition tint that buttons and toggles fade between states
// without touching the colour the game set. It fills its layout rectangle; the canvas pass
// collects the visible graphics in hierarchy order and calls Draw in that order, so later
// siblings cover earlier ones. One graphic per object.
//
// Fades run on the real clock, so buttons still react while the game is paused.

#include "engine/core/Component.h"
#include "engine/util/Math.h"

namespace engine {

class LayoutRect;
class UiDrawContext;

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    // Whether the pointer can hit this graphic (true by default).
    bool PointerTarget() const { return _pointerTarget; }
    void SetPointerTarget(bool on) { _pointerTarget = on; }

    // Fades the transition tint to `tint` over `seconds` (0: at once).
    void CrossFadeTint(Color tint, float seconds);
    // Fades an extra opacity factor to `alpha` over `seconds`.
    void CrossFadeAlpha(float alpha, float seconds);
    // The tint and extra opacity as they are now, and the colour drawn (colour x tint x opacity).
    Color CurrentTint() const;
    float CurrentFadeAlpha() const;
    Color DrawColor() const;

    LayoutRect& GetLayoutRect() const;

    // Draws the graphic into its rectangle.
    virtual void Draw(const UiDrawContext& context) = 0;
    // The size this graphic would like in a layout group, in canvas units; negative parts mean
    // "no preference" (the rectangle's own size is used).
    virtual Vec2 PreferredSize() { return {-1, -1}; }

    void OnCreate() override;
    void OnDestroy() override;

protected:
    Graphic() = default;

private:
    struct ColorFade {
        Color from = Color::White();
        Color to = Color::White();
        double start = 0;
        float seconds = 0;
        Color At(double now) const;
    };

    Color _color = Color::White();
    bool _pointerTarget = true;
    ColorFade _tint;
    ColorFade _alpha;  // only `.a` is used
};

}  // namespace engine
