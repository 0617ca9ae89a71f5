#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::SetAllowSwitchOff(bool on) {
    allowSwitchOff_ = on;
    if (!on) EnsureValidState();
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (size_t i = 0; i < toggles_.size(); ++i) toggles_[i]->Apply(false, notify);
}

void ToggleGroup::OnStart() { EnsureValidState(); }

void ToggleGroup::OnDestroy() {
    for (Toggle* t : toggles_) t->group_.Reset();
    toggles_.clear();
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), toggle), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Listeners may turn toggles on or off; index the list and re-read it.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* other = toggles_[i];
        if (other != toggle && other->IsOn()) other->Apply(false, notify);
    }
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_ || toggles_.empty() || AnyTogglesOn()) return;
    toggles_.front()->Apply(true, true);
}

}  // namespace engine
