#pragma once
// A list of item ids the player has tagged (the content catalogue's favourites), kept in the
// save record.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct TaggedItemInfo {
    std::vector<std::string> TagItemList;

    // Appends the id unless it is already in the list.
    void AddItem(std::string_view id);
    // Removes every entry equal to the id.
    void RemoveItem(std::string_view id);

    bool operator==(const TaggedItemInfo&) const = default;
};

}  // namespace game
