/*
 * Reads the clicked item's data as an app record and hands its store link to StoreLinks.
 */
#include "game/catalogue/ClickOnAppLinks.h"

#include "game/catalogue/CategoryCollection.h"
#include "game/catalogue/CrossMetaData.h"
#include "game/catalogue/StoreLinks.h"
#include "game/catalogue/ThumbnailHelper.h"

namespace game {

void ClickOnAppLinks::OnClick(CategorySystemInfo&, ThumbnailHelper& clickedOn) {
    if (!clickedOn.Data) return;
    const CrossMetaData::OtherAppsData app = CrossMetaData::OtherAppsData::Read(clickedOn.Data->Data);
    // A record without a link leaves the click without effect.
    if (!app.GooglePlayLink.empty()) StoreLinks::Open(app.GooglePlayLink);
}

}  // namespace game
