/*
 * Keeps ids in the order they were added, using a linear search to avoid duplicates.
 */
#include "game/foundation/TaggedItemInfo.h"

#include <algorithm>

namespace game {

void TaggedItemInfo::AddItem(std::string_view id) {
    if (std::find(TagItemList.begin(), TagItemList.end(), id) == TagItemList.end()) TagItemList.emplace_back(id);
}

void TaggedItemInfo::RemoveItem(std::string_view id) { std::erase(TagItemList, id); }

}  // namespace game
