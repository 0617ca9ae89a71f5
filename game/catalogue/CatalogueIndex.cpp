/*
 * Flattens the collection into lists of pointers, then keeps the player's favourites in step with
 * the save record. Build comes first, since InitFavoriteItems looks the stored UIDs up in
 * AllItems; Build itself does not touch FavoriteItems. Adding or removing a favourite changes the
 * list and the record together, with the UID deciding identity.
 */
#include "game/catalogue/CatalogueIndex.h"

#include "engine/util/Log.h"
#include "game/foundation/LocalSaveData.h"

#include <algorithm>

namespace game {

namespace {

void CollectItems(const std::vector<CatalogueEntry>& entries, std::vector<const Item*>& out) {
    for (const CatalogueEntry& entry : entries) {
        if (const Item* item = std::get_if<Item>(&entry)) out.push_back(item);
    }
}

// Creates the record on first use, even when the caller only means to read it.
TaggedItemInfo& Favorites(LocalSaveData& save) {
    if (!save.FavoriteItems) save.FavoriteItems = TaggedItemInfo{};
    return *save.FavoriteItems;
}

}  // namespace

void CatalogueIndex::Build(const CategoryCollection& collection) {
    AllCategories.clear();
    AllItems.clear();
    std::vector<const Item*> topItems;
    for (const CatalogueEntry& entry : collection.Collections) {
        if (const Category* category = std::get_if<Category>(&entry)) AllCategories.push_back(category);
    }
    // The count is taken before the loop because the loop appends to the same vector. With 2 top
    // categories holding 3 and 1 subcategories, it stops after index 1 and leaves 6 categories,
    // the 4 new ones unexpanded. Indexing also survives the reallocation that push_back may cause,
    // where an iterator would not.
    const size_t top = AllCategories.size();
    for (size_t i = 0; i < top; ++i) {
        if (!AllCategories[i]->CategoryData) continue;
        for (const CatalogueEntry& entry : *AllCategories[i]->CategoryData) {
            if (const Category* sub = std::get_if<Category>(&entry)) AllCategories.push_back(sub);
        }
    }
    for (const Category* category : AllCategories) {
        if (category->CategoryData) CollectItems(*category->CategoryData, AllItems);
    }
    CollectItems(collection.Collections, AllItems);
    // An unreadable date counts as 0, so such an item sinks below the dated ones. Equal dates keep
    // the order of collection.
    std::stable_sort(AllItems.begin(), AllItems.end(),
                     [](const Item* a, const Item* b) { return a->UploadSeconds() > b->UploadSeconds(); });
    AllFreeItems.clear();
    AllPremiumItems.clear();
    // Splitting after the sort lets both lists inherit its order.
    for (const Item* item : AllItems) (item->IsFree ? AllFreeItems : AllPremiumItems).push_back(item);
}

std::vector<const Item*> CatalogueIndex::NewArrivals(int64_t nowSeconds) const {
    std::vector<const Item*> fresh;
    for (const Item* item : AllItems) {
        // The limit is 604800 seconds: an item 604799 seconds old is still in, one of exactly
        // 604800 is out.
        if (nowSeconds - item->UploadSeconds() < kNewArrivalSeconds) fresh.push_back(item);
    }
    return fresh;
}

std::vector<EntryRef> CatalogueIndex::Arrange(const std::vector<EntryRef>& entries, bool itemPosFromJson) {
    std::vector<EntryRef> categories, items;
    // An entry without a category is taken for an item, and its item pointer is followed below, so
    // it must be set.
    for (const EntryRef& entry : entries) (entry.category ? categories : items).push_back(entry);
    if (itemPosFromJson) {
        std::stable_sort(items.begin(), items.end(),
                         [](const EntryRef& a, const EntryRef& b) { return a.item->PositionInList < b.item->PositionInList; });
    }
    // Runs after the sort and is stable, so positions still hold inside each group: paid 1, free
    // 2, free 3 becomes free 2, free 3, paid 1.
    std::stable_partition(items.begin(), items.end(), [](const EntryRef& e) { return e.item->IsFree; });
    categories.insert(categories.end(), items.begin(), items.end());
    return categories;
}

void CatalogueIndex::InitFavoriteItems(LocalSaveData& save) {
    const std::vector<std::string>& stored = Favorites(save).TagItemList;
    if (stored.empty()) {
        engine::Log::Info("No Favorite items");
        return;
    }
    FavoriteItems.clear();
    for (const std::string& uid : stored) {
        // The first match wins, which is the newest item if two share a UID. A stored UID with no
        // item is left out of the list but stays in the save record.
        const auto it = std::find_if(AllItems.begin(), AllItems.end(), [&uid](const Item* item) { return item->UID == uid; });
        if (it != AllItems.end()) FavoriteItems.push_back(*it);
    }
    // In AllItems' order.
    std::stable_sort(FavoriteItems.begin(), FavoriteItems.end(), [this](const Item* a, const Item* b) {
        return std::find(AllItems.begin(), AllItems.end(), a) < std::find(AllItems.begin(), AllItems.end(), b);
    });
}

bool CatalogueIndex::AddFavoriteTag(const Item& item, LocalSaveData& save) {
    const bool known = std::any_of(FavoriteItems.begin(), FavoriteItems.end(), [&item](const Item* f) { return f->UID == item.UID; });
    if (known) return false;
    // Appended at the end, so AllItems' order returns only with the next InitFavoriteItems. The
    // pointer is kept, so the item must outlive the list.
    FavoriteItems.push_back(&item);
    Favorites(save).AddItem(item.UID);
    return true;
}

bool CatalogueIndex::RemoveFavoriteTag(const Item& item, LocalSaveData& save) {
    engine::Log::Info("Removing");
    const auto it = std::find_if(FavoriteItems.begin(), FavoriteItems.end(), [&item](const Item* f) { return f->UID == item.UID; });
    // An item that is not in the list leaves the save record untouched.
    if (it == FavoriteItems.end()) return false;
    FavoriteItems.erase(it);
    Favorites(save).RemoveItem(item.UID);
    return true;
}

}  // namespace game
