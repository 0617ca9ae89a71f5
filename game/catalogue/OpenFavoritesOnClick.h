#pragma once
// The click action of the "Favorites" category the catalogue puts in front of its root list:
// it opens the player's favourites, as the root panel's favourites button does.

#include "engine/core/Component.h"
#include "game/catalogue/ICategoryClickable.h"

namespace game {

class OpenFavoritesOnClick : public engine::Component, public ICategoryClickable {
public:
    void OnClick(CategorySystemInfo& categoryInfo, ThumbnailHelper& clickedOn) override;
};

}  // namespace game
