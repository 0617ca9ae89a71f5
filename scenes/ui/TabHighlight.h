#pragma once
// Marks a page's tab while the page is up: shows the tab's highlight exactly while the page's
// object is active (the store's "Power-ups" and "Boosters" tabs).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace scenes {

class TabHighlight : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _page;
    engine::Ref<engine::SceneObject> _highlight;

    void OnLateUpdate() override;
};

}  // namespace scenes
