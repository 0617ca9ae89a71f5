#pragma once
// The catalogue's tag index: each upper-case tag with the items that carry it. A search text is
// upper-cased and matches every tag that starts with it; below 3 characters it finds nothing.
// Results come tag by tag in the index's order, so an item under two matching tags is listed
// under each.

#include "game/catalogue/TaggedElement.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SearchManager {
public:
    static constexpr size_t kMinSearchLength = 3;

    static void SetData(const std::vector<const TaggedElement*>& elements, bool clearPreviousData);
    static std::vector<const TaggedElement*> GetItemForTag(std::string_view input);
    static const std::map<std::string, std::vector<const TaggedElement*>, std::less<>>& SearchData();
};

}  // namespace game
