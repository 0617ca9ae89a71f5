#pragma once
// What the catalogue screen lists, built from its collection: the categories of the top level
// and the one below it, the items of those categories followed by the top-level items (items
// deeper down are browsed, not indexed), newest first by upload date (stable), split into free
// and premium; the items uploaded within the last 7 days; and the player's favourites, kept as
// item UIDs in the save record's FavoriteItems (created empty when missing).
//
// This is the catalogue's model only; CategorySystemInfo shows it.

#include "game/catalogue/CategoryCollection.h"

#include <cstdint>
#include <vector>

namespace game {

struct LocalSaveData;

class CatalogueIndex {
public:
    static constexpr int64_t kNewArrivalSeconds = 7 * 24 * 60 * 60;

    std::vector<const Category*> AllCategories;
    std::vector<const Item*> AllItems;
    std::vector<const Item*> AllFreeItems;
    std::vector<const Item*> AllPremiumItems;
    std::vector<const Item*> FavoriteItems;

    // The collection must outlive the index.
    void Build(const CategoryCollection& collection);
    // Items uploaded less than 7 days before `nowSeconds` (future dates count as new), in
    // AllItems' order.
    std::vector<const Item*> NewArrivals(int64_t nowSeconds) const;
    // A list's entries as shown: categories first, then the items (by PositionInList when
    // `itemPosFromJson`), free items before the others, each group keeping its order.
    static std::vector<EntryRef> Arrange(const std::vector<EntryRef>& entries, bool itemPosFromJson);

    // The favourites from the stored UIDs, in AllItems' order, one item per UID.
    void InitFavoriteItems(LocalSaveData& save);
    // False when the item was a favourite already.
    bool AddFavoriteTag(const Item& item, LocalSaveData& save);
    bool RemoveFavoriteTag(const Item& item, LocalSaveData& save);
};

}  // namespace game
