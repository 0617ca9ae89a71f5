#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {
constexpr float kCheckFadeSeconds = 0.1f;
}  // namespace

Graphic* Toggle::CheckGraphic() const { return check_.Get(); }

void Toggle::SetCheckGraphic(Graphic* graphic) {
    check_ = graphic;
    ShowCheck(true);
}

ToggleGroup* Toggle::Group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    // The one toggle that is on in a group without all-off stays on.
    if (grouped && !on && isOn_ && !group->AllowSwitchOff()) {
        bool otherOn = false;
        for (const Toggle* t : group->Toggles()) otherOn = otherOn || (t != this && t->isOn_);
        if (!otherOn) return;
    }
    if (on == isOn_) return;
    Apply(on, notify);
    if (grouped && on) group->NotifyToggleOn(this, notify);
}

void Toggle::Apply(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheck(false);
    if (notify) onValueChanged_.Raise(on);
}

void Toggle::ShowCheck(bool instant) {
    if (Graphic* check = check_.Get()) check->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : kCheckFadeSeconds);
}

void Toggle::Flip() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    Flip();
}

void Toggle::OnSubmit(const UiEvent&) { Flip(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.Get()) {
        group->Register(this);
        if (isOn_ && group->IsActiveAndEnabled()) group->NotifyToggleOn(this, true);
    }
    ShowCheck(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = group_.Get()) group->Unregister(this);
    Selectable::OnDisable();
}

}  // namespace engine
