/*
 * Turns clicks and submits into changes of an on/off value, with the check graphic and the toggle
 * group following along. A change runs through Set, which lets the group refuse a switch-off, then
 * Apply, which stores the value, fades the check and raises the channel. The group calls Apply
 * directly on its members, so its own changes skip that refusal.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {
constexpr float kCheckFadeSeconds = 0.1f;
}  // namespace

Graphic* Toggle::CheckGraphic() const { return _check.Get(); }

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _check = graphic;
    ShowCheck(true);
}

ToggleGroup* Toggle::Group() const { return _group.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving comes before joining, so setting the same group again on an enabled toggle moves it
    // to the end of the group's list.
    if (ToggleGroup* old = _group.Get()) old->Unregister(this);
    _group = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        if (_isOn) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = _group.Get();
    const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    // The one toggle that is on in a group without all-off stays on.
    if (grouped && !on && _isOn && !group->AllowSwitchOff()) {
        bool otherOn = false;
        for (const Toggle* t : group->Toggles()) otherOn = otherOn || (t != this && t->_isOn);
        if (!otherOn) return;
    }
    if (on == _isOn) return;
    Apply(on, notify);
    // Runs after Apply, so this toggle's listeners are called while the previously chosen one is
    // still on.
    if (grouped && on) group->NotifyToggleOn(this, notify);
}

void Toggle::Apply(bool on, bool notify) {
    if (on == _isOn) return;
    _isOn = on;
    ShowCheck(false);
    if (notify) _onValueChanged.Raise(on);
}

void Toggle::ShowCheck(bool instant) {
    if (Graphic* check = _check.Get()) check->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : kCheckFadeSeconds);
}

void Toggle::Flip() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    Flip();
}

void Toggle::OnSubmit(const UiEvent&) { Flip(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = _group.Get()) {
        group->Register(this);
        if (_isOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(this, true);
    }
    ShowCheck(true);
}

void Toggle::OnDisable() {
    // The value is kept, so OnEnable can report it to the group again.
    if (ToggleGroup* group = _group.Get()) group->Unregister(this);
    Selectable::OnDisable();
}

}  // namespace engine
