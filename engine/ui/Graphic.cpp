/*
 * Fades are stored as two colours and a start time and worked out when asked for, so nothing needs
 * updating per frame. Creation registers the graphic with its object's layout rectangle, adding
 * one if missing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

Color Graphic::ColorFade::At(double now) const {
    if (seconds <= 0) return to;
    const float t = static_cast<float>((now - start) / seconds);
    return t >= 1 ? to : Lerp(from, to, Clamp01(t));
}

void Graphic::CrossFadeTint(Color tint, float seconds) {
    const double now = Time::RealTime();
    if (tint == _tint.to) return;
    // Starting from the present value keeps an interrupted fade from jumping.
    _tint = {_tint.At(now), tint, now, seconds};
}

void Graphic::CrossFadeAlpha(float alpha, float seconds) {
    const double now = Time::RealTime();
    if (alpha == _alpha.to.a) return;
    _alpha = {_alpha.At(now), Color{1, 1, 1, alpha}, now, seconds};
}

Color Graphic::CurrentTint() const { return _tint.At(Time::RealTime()); }

float Graphic::CurrentFadeAlpha() const { return _alpha.At(Time::RealTime()).a; }

Color Graphic::DrawColor() const {
    const double now = Time::RealTime();
    Color c = _color * _tint.At(now);
    c.a *= _alpha.At(now).a;
    return c;
}

LayoutRect& Graphic::GetLayoutRect() const { return LayoutRect::Of(Owner()); }

void Graphic::OnCreate() { LayoutRect::Of(Owner())._graphic = this; }

void Graphic::OnDestroy() {
    // Find is used because Of would add a rectangle during teardown; another graphic's
    // registration is left alone.
    if (LayoutRect* rect = LayoutRect::Find(Owner()); rect && rect->_graphic == this) rect->_graphic = nullptr;
}

}  // namespace engine
