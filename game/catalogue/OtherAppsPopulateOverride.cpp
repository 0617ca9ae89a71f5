/*
 * Refills a catalogue list so that item thumbnails show the picture from their other-apps record.
 * The base class fills the panel first, then the scroll list gets its own fill function, which
 * sends categories back to the catalogue and sets up items here. Both the advance reading and the
 * fill function go through AppData, so they share one cache of parsed records.
 */
#include "game/catalogue/OtherAppsPopulateOverride.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollList.h"
#include "game/catalogue/CategorySystemInfo.h"
#include "game/catalogue/ThumbnailHelper.h"
#include "game/catalogue/ThumbnailHybrid.h"
#include "game/ui/framework/UIPanel.h"

namespace game {

const CrossMetaData::OtherAppsData& OtherAppsPopulateOverride::AppData(const Item& item) {
    auto it = _apps.find(&item);
    // The cache is keyed by the item's address and is not refreshed: a later change to Data goes
    // unnoticed, and an item must stay at its address while its record is in use.
    if (it == _apps.end()) it = _apps.emplace(&item, CrossMetaData::OtherAppsData::Read(item.Data)).first;
    return it->second;
}

void OtherAppsPopulateOverride::OverrideCreateAndFill(UIPanel& panel, const std::string& thumbnailTemplate,
                                                      std::vector<EntryRef> entries, bool containsOnlyItems,
                                                      bool forceNumberThumbnail) {
    // The base takes its entries by value, so this list is still whole for the loop and the move
    // below.
    CategoryPopulateOverride::OverrideCreateAndFill(panel, thumbnailTemplate, entries, containsOnlyItems, forceNumberThumbnail);
    CategorySystemInfo* catalogue = Catalogue();
    engine::ScrollList* list = panel.ContentHolder.Get();
    if (!catalogue || !list) return;
    // Every record read now, not when its thumbnail first scrolls into view.
    for (const EntryRef& entry : entries) {
        if (entry.item) AppData(*entry.item);
    }
    list->SetContent<EntryRef>(
        thumbnailTemplate, std::move(entries),
        [this, catalogue, containsOnlyItems](const std::vector<EntryRef>& shown, int index, engine::SceneObject& element) {
            const EntryRef entry = shown[static_cast<size_t>(index)];
            if (entry.category) {
                catalogue->FillElement(entry, index, element, containsOnlyItems);
                return;
            }
            ThumbnailHybrid* hybrid = element.GetComponent<ThumbnailHybrid>();
            // In an items-only list the element itself carries the ThumbnailHelper; in a mixed
            // list the hybrid switches to its item form. An element with neither is left unfilled.
            ThumbnailHelper* thumbnail = containsOnlyItems ? element.GetComponent<ThumbnailHelper>()
                                         : hybrid           ? hybrid->ShowOnly(ThumbnailTypes::Item)
                                                            : nullptr;
            if (!thumbnail) return;
            const Item* item = entry.item;
            // The catalogue must be set before SetContentType, which finds the content icon
            // through it, and before SetDetails, which takes the toggle group from it.
            thumbnail->Catalogue = catalogue;
            thumbnail->SetContentType(ThumbnailTypes::Item, item->ContentType);
            const std::string& appImage = AppData(*item).AppImage;
            thumbnail->SetDetails(
                item->Name, appImage.empty() ? item->Thumbnail : appImage, [catalogue, item, thumbnail] { catalogue->OnInitialize(*item, *thumbnail); },
                [catalogue, entry, thumbnail] { catalogue->OnClick(entry, *thumbnail); }, {}, std::nullopt);
        });
}

}  // namespace game
