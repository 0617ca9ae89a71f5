#pragma once
// The click action of an item with media (pictures, videos, sounds named in its data): a click
// on an item whose media is not in the download cache starts the download, the thumbnail
// showing its progress; downloads switched off in the save record (AllowContentDownload) or a
// locked item start nothing. Media already cached is the item's other content types' to use.

#include "engine/core/Component.h"
#include "game/catalogue/ICategoryClickable.h"

namespace game {

class DownloadMediaOnClick : public engine::Component, public ICategoryClickable {
public:
    void OnClick(CategorySystemInfo& categoryInfo, ThumbnailHelper& clickedOn) override;
};

}  // namespace game
