#pragma once
// The other-apps variant of the catalogue's lists: an item's thumbnail shows the app's own
// picture (AppImage of its other-apps record; the item's Thumbnail for an item that is no app)
// and no number. Categories (the app genres of
// this game's catalogue) are filled as the catalogue fills them, so the genres stay browsable.
//
// The records are read once per item and kept, so refilling a thumbnail while the list scrolls
// reads nothing.

#include "game/catalogue/CategoryPopulateOverride.h"
#include "game/catalogue/CrossMetaData.h"

#include <unordered_map>

namespace game {

class Item;

class OtherAppsPopulateOverride : public CategoryPopulateOverride {
public:
    void OverrideCreateAndFill(UIPanel& panel, const std::string& thumbnailTemplate, std::vector<EntryRef> entries,
                               bool containsOnlyItems, bool forceNumberThumbnail) override;

    // The item's other-apps record.
    const CrossMetaData::OtherAppsData& AppData(const Item& item);

private:
    std::unordered_map<const Item*, CrossMetaData::OtherAppsData> _apps;
};

}  // namespace game
