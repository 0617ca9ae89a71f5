#pragma once
// Shows one of two objects by a toggle's state: the "on" picture while it is on, the "off"
// picture otherwise (the sound switch: a speaker with waves, or a crossed-out one).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

namespace scenes {

class ToggleIcons : public engine::Component {
public:
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::SceneObject> _on;
    engine::Ref<engine::SceneObject> _off;

    void OnLateUpdate() override;

private:
    int _shown = -1;
};

}  // namespace scenes
