#pragma once
// The base of the controls a player works: buttons, toggles and sliders.
//
// A selectable is interactable when its own flag is on and every opacity group above it lets
// input through. It shows its state by tinting its target graphic (by default the graphic on
// its own object) with one colour per state, faded over a short time on the real clock:
//   normal, highlighted (the pointer is over it), pressed (held down with the pointer on it),
//   selected (the event system's selection) and disabled (not interactable).
// Pressing it selects it; arrow keys, the d-pad and the stick move the selection to the
// nearest selectable in that direction.
//
// The canvas pass refreshes the shown state each frame, so a panel's group switching input
// off greys its buttons without the buttons being told.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvents.h"
#include "engine/util/Math.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted = Color::Hex(0xf5f5f5);
    Color pressed = Color::Hex(0xc8c8c8);
    Color selected = Color::Hex(0xf5f5f5);
    Color disabled = Color(0.784f, 0.784f, 0.784f, 0.5f);
    float multiplier = 1;
    float fadeSeconds = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition { None, ColorTint };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // The own flag and every opacity group above: whether input is taken now.
    bool IsInteractable() const;

    // The graphic that shows the state (null: the graphic on this object, if any).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    SelectableTransition Transition() const { return _transition; }
    void SetTransition(SelectableTransition transition) { _transition = transition; }

    SelectionState State() const { return _state; }
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }

    // Makes this the event system's selection.
    void Select();

    // The selectable nearest in `direction` from this one (by screen position), or null.
    Selectable* FindSelectable(MoveDirection direction) const;

    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnSelect(const UiEvent& e) override;
    void OnDeselect(const UiEvent& e) override;
    void OnMove(const MoveEvent& e) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the canvas pass with what the opacity groups above allow.
    void RefreshState(bool groupsAllowInput);

protected:
    Selectable() = default;
    // Applies the state's look; `instant` skips the fade (first show, enabling).
    virtual void ApplyState(SelectionState state, bool instant);

private:
    SelectionState ComputeState(bool groupsAllowInput) const;
    Vec2 ScreenCentre() const;

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    bool _targetSet = false;
    ColorBlock _colors;
    SelectableTransition _transition = SelectableTransition::ColorTint;
    SelectionState _state = SelectionState::Normal;
    bool _stateShown = false;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _selected = false;
};

}  // namespace engine
