#pragma once
// The click action of an other-apps item: opens the app's store link (GooglePlayLink of its
// record) in the system browser, when there is one. Links come from remote configuration, so
// only https and the store's own links are opened (StoreLinks); others are refused and logged.

#include "engine/core/Component.h"
#include "game/catalogue/ICategoryClickable.h"

namespace game {

class ClickOnAppLinks : public engine::Component, public ICategoryClickable {
public:
    void OnClick(CategorySystemInfo& categoryInfo, ThumbnailHelper& clickedOn) override;
};

}  // namespace game
