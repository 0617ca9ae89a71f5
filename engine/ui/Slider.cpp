#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float min) { SetRange(min, max_); }

void Slider::SetMaxValue(float max) { SetRange(min_, max); }

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

float Slider::NormalizedValue() const {
    if (std::fabs(max_ - min_) < 1e-6f) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float normalized) { SetValue(Lerp(min_, max_, Clamp01(normalized))); }

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

LayoutRect* Slider::FillRect() const { return fill_.Get(); }

void Slider::SetFillRect(LayoutRect* fill) {
    fill_ = fill;
    UpdateVisuals();
}

LayoutRect* Slider::HandleRect() const { return handle_.Get(); }

void Slider::SetHandleRect(LayoutRect* handle) {
    handle_ = handle;
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged_.Raise(v);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const float from = Reversed() ? 1.0f - n : 0.0f;
    const float to = Reversed() ? 1.0f : n;
    if (LayoutRect* fill = fill_.Get()) {
        if (Horizontal()) {
            fill->SetAnchors({from, 0}, {to, 1});
        } else {
            fill->SetAnchors({0, from}, {1, to});
        }
    }
    if (LayoutRect* handle = handle_.Get()) {
        const float at = Reversed() ? 1.0f - n : n;
        if (Horizontal()) {
            handle->SetAnchors({at, 0}, {at, 1});
        } else {
            handle->SetAnchors({0, at}, {1, at});
        }
    }
}

LayoutRect* Slider::Area() const {
    if (const LayoutRect* handle = handle_.Get(); handle && handle->ParentRect()) return handle->ParentRect();
    if (const LayoutRect* fill = fill_.Get(); fill && fill->ParentRect()) return fill->ParentRect();
    return LayoutRect::Find(Owner());
}

void Slider::SetFromPointer(Vec2 screen) {
    LayoutRect* area = Area();
    if (!area) return;
    const UiRect& rect = area->Rect();
    const Vec2 local = area->ScreenToLocal(screen);
    const float length = Horizontal() ? rect.size.x : rect.size.y;
    if (length <= 0) return;
    float t = Horizontal() ? (local.x - rect.min.x) / length : (local.y - rect.min.y) / length;
    if (Reversed()) t = 1.0f - t;
    SetNormalizedValue(t - grabOffset_);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    grabOffset_ = 0;
    // Taking the handle keeps the grip: the value does not jump to the pointer.
    if (const LayoutRect* handle = handle_.Get(); handle && handle->ContainsScreenPoint(e.position)) {
        LayoutRect* area = Area();
        const UiRect& rect = area->Rect();
        const Vec2 local = area->ScreenToLocal(e.position);
        const float length = Horizontal() ? rect.size.x : rect.size.y;
        if (length > 0) {
            float t = Horizontal() ? (local.x - rect.min.x) / length : (local.y - rect.min.y) / length;
            if (Reversed()) t = 1.0f - t;
            grabOffset_ = t - NormalizedValue();
        }
        return;
    }
    SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(const PointerEvent& e) {
    // The handle follows the finger from the first pixel.
    e.useDragThreshold = false;
}

void Slider::OnDrag(const PointerEvent& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    SetFromPointer(e.position);
}

void Slider::OnMove(const MoveEvent& e) {
    if (!IsInteractable()) {
        Selectable::OnMove(e);
        return;
    }
    const bool along = Horizontal() ? (e.direction == MoveDirection::Left || e.direction == MoveDirection::Right)
                                    : (e.direction == MoveDirection::Up || e.direction == MoveDirection::Down);
    if (!along) {
        Selectable::OnMove(e);
        return;
    }
    const bool increase = e.direction == MoveDirection::Right || e.direction == MoveDirection::Up;
    const float step = wholeNumbers_ ? 1.0f : (max_ - min_) * 0.1f;
    SetValue(value_ + ((increase != Reversed()) ? step : -step));
}

}  // namespace engine
