/*
 * Switches the other toggles of a set off when one turns on, and turns the first one on where
 * all-off is not allowed and none is. Toggles register themselves while enabled and report through
 * NotifyToggleOn. Changes made here go through Toggle::Apply, which does not itself call back into
 * the group.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::SetAllowSwitchOff(bool on) {
    _allowSwitchOff = on;
    if (!on) EnsureValidState();
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : _toggles) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (size_t i = 0; i < _toggles.size(); ++i) _toggles[i]->Apply(false, notify);
}

void ToggleGroup::OnStart() { EnsureValidState(); }

void ToggleGroup::OnDestroy() {
    for (Toggle* t : _toggles) t->_group.Reset();
    _toggles.clear();
}

void ToggleGroup::Register(Toggle* toggle) {
    // SetGroup and OnEnable can both register the same toggle; the search keeps it in the list
    // once.
    if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    _toggles.erase(std::remove(_toggles.begin(), _toggles.end(), toggle), _toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Listeners may turn toggles on or off; index the list and re-read it.
    for (size_t i = 0; i < _toggles.size(); ++i) {
        Toggle* other = _toggles[i];
        if (other != toggle && other->IsOn()) other->Apply(false, notify);
    }
}

void ToggleGroup::EnsureValidState() {
    if (_allowSwitchOff || _toggles.empty() || AnyTogglesOn()) return;
    // No other member is on at this point, so Apply is enough and NotifyToggleOn is not needed.
    _toggles.front()->Apply(true, true);
}

}  // namespace engine
