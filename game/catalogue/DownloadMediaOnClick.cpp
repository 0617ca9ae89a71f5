/*
 * Starts the download of a clicked item's media, provided the thumbnail has data, is not yet
 * downloaded and the save record allows downloads.
 */
#include "game/catalogue/DownloadMediaOnClick.h"

#include "game/catalogue/CategorySystemInfo.h"
#include "game/catalogue/ThumbnailHelper.h"
#include "game/foundation/LocalDataManager.h"

namespace game {

void DownloadMediaOnClick::OnClick(CategorySystemInfo& categoryInfo, ThumbnailHelper& clickedOn) {
    if (!clickedOn.Data || clickedOn.IsDownloaded()) return;
    if (!LocalDataManager::Instance().SaveData.AllowContentDownload) return;
    categoryInfo.DownloadMedia(*clickedOn.Data, clickedOn);
}

}  // namespace game
