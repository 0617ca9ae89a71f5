#pragma once
// An on/off control: clicking or submitting it flips it (if interactable), which raises its
// value-changed channel with the new value. Its check graphic is shown while it is on (faded in
// and out).
//
// In a toggle group it behaves as a radio button: turning one on turns the others of the group
// off, and unless the group allows all off, the one that is on cannot be clicked off.

#include "engine/core/Channel.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool IsOn() const { return _isOn; }
    // Sets the value and raises the channel when it changed (the group may keep it on).
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Channel<bool>& OnValueChanged() { return _onValueChanged; }

    // The check mark: shown while on.
    Graphic* CheckGraphic() const;
    void SetCheckGraphic(Graphic* graphic);

    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit(const UiEvent& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    // Changes the value without asking the group.
    void Apply(bool on, bool notify);
    void ShowCheck(bool instant);
    void Flip();

    bool _isOn = false;
    Ref<Graphic> _check;
    Ref<ToggleGroup> _group;
    Channel<bool> _onValueChanged;
};

}  // namespace engine
