/*
 * Turns the configuration text into a tree of categories and items. ReadEntries and ReadEntry call
 * each other down to whatever depth the document has. A failed entry comes back empty and is
 * dropped by its parent's loop, so it costs itself and what lies below it, never its siblings.
 */
#include "game/catalogue/CategoryCollection.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using nlohmann::json;

// A missing or null member succeeds and leaves the default in place; only a value of another type
// fails.
bool Text(const json& j, const char* key, std::string& out) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

std::vector<CatalogueEntry> ReadEntries(const json& array);

std::optional<CatalogueEntry> ReadEntry(const json& j) {
    if (!j.is_object() || j.empty()) return std::nullopt;
    if (const auto data = j.find("Data"); data != j.end()) {
        if (!data->is_object()) return std::nullopt;
        Item item;
        bool ok = Text(j, "Tags", item.Tags) && Text(j, "Name", item.Name) && Text(j, "Thumbnail", item.Thumbnail) &&
                  Text(j, "UploadDate", item.UploadDate) && Text(j, "ContentType", item.ContentType) && Text(j, "UID", item.UID);
        // The type is checked before get runs, and the trailing true keeps the assigned value out
        // of the result; otherwise an IsFree of false would reject the item. Unlike the text
        // members, a null here does reject it.
        if (const auto free = j.find("IsFree"); free != j.end()) ok = ok && free->is_boolean() && (item.IsFree = free->get<bool>(), true);
        if (const auto pos = j.find("PositionInList"); pos != j.end()) {
            ok = ok && pos->is_number_integer() && (item.PositionInList = pos->get<int32_t>(), true);
        }
        if (!ok) return std::nullopt;
        item.Data = data->dump();
        return item;
    }
    Category category;
    if (!Text(j, "Name", category.Name) || !Text(j, "Thumbnail", category.Thumbnail)) return std::nullopt;
    if (const auto children = j.find("CategoryData"); children != j.end() && !children->is_null()) {
        if (!children->is_array()) return std::nullopt;
        // An empty array gives an empty list, whereas a missing or null member leaves the pointer
        // null.
        category.CategoryData = std::make_shared<std::vector<CatalogueEntry>>(ReadEntries(*children));
    }
    return category;
}

std::vector<CatalogueEntry> ReadEntries(const json& array) {
    std::vector<CatalogueEntry> entries;
    for (const json& j : array) {
        if (auto entry = ReadEntry(j)) entries.push_back(std::move(*entry));
    }
    return entries;
}

}  // namespace

int64_t Item::UploadSeconds() const {
    int64_t seconds = 0;
    const char* first = UploadDate.data();
    const char* last = first + UploadDate.size();
    const auto [end, error] = std::from_chars(first, last, seconds);
    // The whole text has to be consumed: "1700000000" is read, while "170x", " 170", an empty text
    // and a number too large for 64 bits all give 0.
    if (error != std::errc() || end != last) return 0;
    return seconds;
}

std::optional<CategoryCollection> CategoryCollection::Read(std::string_view text) {
    // With exceptions switched off, malformed text yields a discarded value, which the object test
    // below turns away.
    const json j = json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto collections = j.find("Collections");
    if (collections == j.end() || !collections->is_array()) return std::nullopt;
    return CategoryCollection{ReadEntries(*collections)};
}

}  // namespace game
