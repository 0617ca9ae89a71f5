/*
 * Keeps one process-wide index from upper-case tag to elements, filled by SetData and queried by
 * prefix through GetItemForTag. It holds bare pointers, so elements must outlive their entries,
 * which go away only when SetData is told to clear.
 */
#include "game/catalogue/SearchManager.h"

#include <cctype>

namespace game {

namespace {

std::map<std::string, std::vector<const TaggedElement*>, std::less<>>& Index() {
    static std::map<std::string, std::vector<const TaggedElement*>, std::less<>> index;
    return index;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    // toupper is undefined for negative values, which a plain char can hold for non-ASCII text,
    // hence the cast.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const std::map<std::string, std::vector<const TaggedElement*>, std::less<>>& SearchManager::SearchData() { return Index(); }

void SearchManager::SetData(const std::vector<const TaggedElement*>& elements, bool clearPreviousData) {
    if (clearPreviousData) Index().clear();
    for (const TaggedElement* element : elements) {
        if (!element || element->Tags.empty()) continue;
        std::string_view tags = element->Tags;
        while (!tags.empty()) {
            const size_t comma = tags.find(',');
            const std::string_view part = tags.substr(0, comma);
            // Empty parts are skipped but spaces are kept: "red,,Sport car" is indexed under "RED"
            // and "SPORT CAR".
            if (!part.empty()) Index()[Upper(part)].push_back(element);
            if (comma == std::string_view::npos) break;
            tags.remove_prefix(comma + 1);
        }
    }
}

std::vector<const TaggedElement*> SearchManager::GetItemForTag(std::string_view input) {
    std::vector<const TaggedElement*> found;
    const std::string key = Upper(input);
    if (key.size() < kMinSearchLength || Index().empty()) return found;
    // The map is sorted, so tags sharing a prefix lie side by side: "CAR" visits "CAR", "CARD" and
    // "CART" and stops at "CAT".
    for (auto it = Index().lower_bound(key); it != Index().end() && it->first.starts_with(key); ++it) {
        found.insert(found.end(), it->second.begin(), it->second.end());
    }
    return found;
}

}  // namespace game
