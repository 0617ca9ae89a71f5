/*
 * Polls the toggle late in each frame and switches the pictures only when its state differs from
 * _shown, whose starting -1 forces the first switch.
 */
#include "scenes/ui/ToggleIcons.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace scenes {

void ToggleIcons::OnLateUpdate() {
    const engine::Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    const int on = toggle->IsOn() ? 1 : 0;
    if (on == _shown) return;
    _shown = on;
    if (engine::SceneObject* o = _on.Get()) o->SetActive(on == 1);
    if (engine::SceneObject* o = _off.Get()) o->SetActive(on == 0);
}

}  // namespace scenes
