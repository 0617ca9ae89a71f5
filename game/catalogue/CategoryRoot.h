#pragma once
// The catalogue's screen: the items of a catalogue configuration entry in one scrolling list,
// with its navigation: everything (newest first), "New Arrivals" (uploaded in the last 7 days),
// "Free for You" and the player's favourites. Each row shows the item's thumbnail from the
// download cache, its name and whether it is free; tapping a row opens the item's store link
// (https or the store's own links only); its heart marks it a favourite, kept in the save record.
//
// Rows are recycled by the list (only those in view exist) and refilled as they scroll in.
// Categories are not opened as sub-panels here and there is no search field: the screen lists
// items only (see the report of the catalogue's state).

#include "engine/ui/Button.h"
#include "game/catalogue/CatalogueIndex.h"
#include "game/ui/framework/UIPanel.h"

#include <string>
#include <vector>

namespace engine {
class ScrollList;
class TextLabel;
}  // namespace engine

namespace game {

class CategoryRoot : public UIPanel {
public:
    // --- Editor values --------------------------------------------------------------------
    std::string ConfigDataName = "OtherAppsData";
    std::string RowTemplate;  // a registered template with "Name", "Info", "Thumbnail", "Favorite"
    engine::Ref<engine::ScrollList> List;
    engine::Ref<engine::TextLabel> Title;

    // Reads the configuration (or `text` when given) and shows everything.
    void Initialize(std::string_view text = {});
    void PressAll();
    void PressNew();
    void PressFree();
    void PressFav();

    const CatalogueIndex& Index() const { return _index; }
    const std::vector<const Item*>& Shown() const { return _shown; }

private:
    void Show(std::string_view title, std::vector<const Item*> items);
    void Fill(const std::vector<const Item*>& items, int index, engine::SceneObject& row);

    CategoryCollection _collection;
    CatalogueIndex _index;
    std::vector<const Item*> _shown;
};

}  // namespace game
