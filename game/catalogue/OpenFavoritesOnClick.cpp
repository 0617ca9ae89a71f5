/*
 * Forwards the click to the catalogue's root panel and does nothing when there is none.
 */
#include "game/catalogue/OpenFavoritesOnClick.h"

#include "game/catalogue/CategoryRoot.h"
#include "game/catalogue/CategorySystemInfo.h"

namespace game {

void OpenFavoritesOnClick::OnClick(CategorySystemInfo& categoryInfo, ThumbnailHelper&) {
    if (CategoryRoot* root = categoryInfo.Root.Get()) root->PressFav();
}

}  // namespace game
