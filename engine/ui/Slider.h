#pragma once
// A slider: a value between a minimum and a maximum (optionally whole numbers only), shown by
// a fill rectangle that grows from one end and a handle at the value's place. Pressing or
// dragging along the slider's area sets the value under the pointer (grabbing the handle keeps
// the grip where it was taken); arrow keys step it by a tenth of the range (or by 1 for whole
// numbers). Changes raise the value-changed channel.
//
// The fill rectangle and the handle are children of the slider's area; the slider drives their
// anchors, so their own anchors are overwritten.

#include "engine/core/Channel.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class LayoutRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool on);

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as 0..1 of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);

    LayoutRect* FillRect() const;
    void SetFillRect(LayoutRect* fill);
    LayoutRect* HandleRect() const;
    void SetHandleRect(LayoutRect* handle);

    Channel<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnInitializePotentialDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnMove(const MoveEvent& e) override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
    // The rectangle pointer positions are measured in: the handle's parent, else the fill's,
    // else the slider's own.
    LayoutRect* Area() const;
    bool Horizontal() const { return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft; }
    bool Reversed() const { return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom; }

    float _min = 0;
    float _max = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<LayoutRect> _fill;
    Ref<LayoutRect> _handle;
    float _grabOffset = 0;  // pointer minus value, in 0..1, when the handle was grabbed
    Channel<float> _onValueChanged;
};

}  // namespace engine
