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
    if (tint == tint_.to) return;
    tint_ = {tint_.At(now), tint, now, seconds};
}

void Graphic::CrossFadeAlpha(float alpha, float seconds) {
    const double now = Time::RealTime();
    if (alpha == alpha_.to.a) return;
    alpha_ = {alpha_.At(now), Color{1, 1, 1, alpha}, now, seconds};
}

Color Graphic::CurrentTint() const { return tint_.At(Time::RealTime()); }

float Graphic::CurrentFadeAlpha() const { return alpha_.At(Time::RealTime()).a; }

Color Graphic::DrawColor() const {
    const double now = Time::RealTime();
    Color c = color_ * tint_.At(now);
    c.a *= alpha_.At(now).a;
    return c;
}

LayoutRect& Graphic::GetLayoutRect() const { return LayoutRect::Of(Owner()); }

void Graphic::OnCreate() { LayoutRect::Of(Owner()).graphic_ = this; }

void Graphic::OnDestroy() {
    if (LayoutRect* rect = LayoutRect::Find(Owner()); rect && rect->graphic_ == this) rect->graphic_ = nullptr;
}

}  // namespace engine
