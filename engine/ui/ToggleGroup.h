#pragma once
// A set of toggles of which at most one is on, like radio buttons. Unless all-off is allowed,
// one stays on: clicking the one that is on does nothing, and when the group starts with none
// on, its first toggle is turned on.
//
// Toggles join through Toggle::SetGroup and count while they are enabled.

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool on);

    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    const std::vector<Toggle*>& Toggles() const { return _toggles; }
    // Turns every toggle off, even where all-off is not allowed.
    void SetAllTogglesOff(bool notify = true);

    void OnStart() override;
    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // `toggle` turned on: the others go off.
    void NotifyToggleOn(Toggle* toggle, bool notify);
    void EnsureValidState();

    bool _allowSwitchOff = false;
    std::vector<Toggle*> _toggles;
};

}  // namespace engine
