/*
 * Maps a value in a range to a position along one axis and back. Setters, dragging and arrow keys
 * go through Set, which clamps, ignores an unchanged value, moves the visuals and then raises the
 * event, so listeners see the slider already up to date. The pointer path runs from SetFromPointer
 * through a 0..1 position to SetNormalizedValue. Reversed directions are handled by flipping that
 * position, so the stored value does not depend on the direction.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float min) { SetRange(min, _max); }

void Slider::SetMaxValue(float max) { SetRange(_min, max); }

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    Set(_value, true);
    // Needed even when the value survives: 5 moves from halfway to a quarter when the range goes
    // from 0..10 to 0..20, yet Set returns early.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    // The bounds are sorted first because std::clamp requires low <= high, and a range may be
    // given with its minimum above its maximum.
    float v = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::NormalizedValue() const {
    // Avoids dividing by a range that is practically empty.
    if (std::fabs(_max - _min) < 1e-6f) return 0;
    return Clamp01((_value - _min) / (_max - _min));
}

void Slider::SetNormalizedValue(float normalized) { SetValue(Lerp(_min, _max, Clamp01(normalized))); }

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

LayoutRect* Slider::FillRect() const { return _fill.Get(); }

void Slider::SetFillRect(LayoutRect* fill) {
    _fill = fill;
    UpdateVisuals();
}

LayoutRect* Slider::HandleRect() const { return _handle.Get(); }

void Slider::SetHandleRect(LayoutRect* handle) {
    _handle = handle;
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) _onValueChanged.Raise(v);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, so it grows from the
    // opposite end.
    const float from = Reversed() ? 1.0f - n : 0.0f;
    const float to = Reversed() ? 1.0f : n;
    if (LayoutRect* fill = _fill.Get()) {
        if (Horizontal()) {
            fill->SetAnchors({from, 0}, {to, 1});
        } else {
            fill->SetAnchors({0, from}, {1, to});
        }
    }
    if (LayoutRect* handle = _handle.Get()) {
        const float at = Reversed() ? 1.0f - n : n;
        if (Horizontal()) {
            // Both anchors share one point along the axis and span the full area across it.
            handle->SetAnchors({at, 0}, {at, 1});
        } else {
            handle->SetAnchors({0, at}, {1, at});
        }
    }
}

LayoutRect* Slider::Area() const {
    if (const LayoutRect* handle = _handle.Get(); handle && handle->ParentRect()) return handle->ParentRect();
    if (const LayoutRect* fill = _fill.Get(); fill && fill->ParentRect()) return fill->ParentRect();
    return LayoutRect::Find(Owner());
}

void Slider::SetFromPointer(Vec2 screen) {
    LayoutRect* area = Area();
    if (!area) return;
    const UiRect& rect = area->Rect();
    const Vec2 local = area->ScreenToLocal(screen);
    const float length = Horizontal() ? rect.size.x : rect.size.y;
    // An area without length has no position to measure, and the division below needs a positive
    // length.
    if (length <= 0) return;
    float t = Horizontal() ? (local.x - rect.min.x) / length : (local.y - rect.min.y) / length;
    if (Reversed()) t = 1.0f - t;
    // On an area 200 wide, a pointer 50 from the left gives 0.25. The offset is 0 unless the
    // handle was grabbed; results outside 0..1 are clamped by SetNormalizedValue.
    SetNormalizedValue(t - _grabOffset);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    _grabOffset = 0;
    // Taking the handle keeps the grip: the value does not jump to the pointer.
    if (const LayoutRect* handle = _handle.Get(); handle && handle->ContainsScreenPoint(e.position)) {
        LayoutRect* area = Area();
        const UiRect& rect = area->Rect();
        const Vec2 local = area->ScreenToLocal(e.position);
        const float length = Horizontal() ? rect.size.x : rect.size.y;
        if (length > 0) {
            float t = Horizontal() ? (local.x - rect.min.x) / length : (local.y - rect.min.y) / length;
            if (Reversed()) t = 1.0f - t;
            // With the value at 0.5 and the pointer at 0.53 the offset is 0.03, so dragging to
            // 0.63 gives 0.6.
            _grabOffset = t - NormalizedValue();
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
        // A slider that takes no input still passes the move on, so the selection can leave it.
        Selectable::OnMove(e);
        return;
    }
    const bool along = Horizontal() ? (e.direction == MoveDirection::Left || e.direction == MoveDirection::Right)
                                    : (e.direction == MoveDirection::Up || e.direction == MoveDirection::Down);
    if (!along) {
        Selectable::OnMove(e);
        // Moves across the axis go to a neighbour; those along it stay with the slider, even at
        // the end of its range.
        return;
    }
    const bool increase = e.direction == MoveDirection::Right || e.direction == MoveDirection::Up;
    const float step = _wholeNumbers ? 1.0f : (_max - _min) * 0.1f;
    // Right-to-left, pressing Left gives increase = false against Reversed() = true, so the step
    // is added and the handle moves left.
    SetValue(_value + ((increase != Reversed()) ? step : -step));
}

}  // namespace engine
