#pragma once
// The catalogue's document: a configuration entry whose "Collections" array holds categories
// and items, told apart when read. An entry with a "Data" member is an item ("Data" must be an
// object); any other non-empty object is a category, whose "CategoryData" (an array, or
// missing) holds the next level's entries. Entries that cannot be read as their kind are
// skipped. An item's UploadDate is Unix time in seconds as decimal text; text that is not a
// whole number reads as 0 (uploaded long ago), so one bad date never sinks the catalogue.

#include "game/catalogue/TaggedElement.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

class Item final : public TaggedElement {
public:
    std::string Name;
    std::string Thumbnail;
    bool IsFree = false;
    std::string UploadDate;
    std::string ContentType;
    std::string UID;
    int32_t PositionInList = 0;
    std::string Data;  // the item's own payload, as JSON text

    const Item* GetData() const override { return this; }
    // UploadDate as seconds; 0 when it is not a whole number.
    int64_t UploadSeconds() const;
};

struct Category;
using CatalogueEntry = std::variant<Category, Item>;

struct Category {
    std::string Name;
    std::string Thumbnail;
    // The next level, or none (a category without "CategoryData").
    std::shared_ptr<std::vector<CatalogueEntry>> CategoryData;
};

// One entry of a shown list, pointing into a collection (or at a category the catalogue makes
// itself): exactly one of the two is set. Lists hold these, so a list of the free items and a
// level of the document are shown alike, and nothing is copied while a list scrolls.
struct EntryRef {
    const Category* category = nullptr;
    const Item* item = nullptr;

    static EntryRef Of(const CatalogueEntry& entry) {
        if (const Category* c = std::get_if<Category>(&entry)) return {c, nullptr};
        return {nullptr, &std::get<Item>(entry)};
    }
    static std::vector<EntryRef> Of(const std::vector<CatalogueEntry>& entries) {
        std::vector<EntryRef> refs;
        refs.reserve(entries.size());
        for (const CatalogueEntry& entry : entries) refs.push_back(Of(entry));
        return refs;
    }
    static std::vector<EntryRef> Of(const std::vector<const Item*>& items) {
        std::vector<EntryRef> refs;
        refs.reserve(items.size());
        for (const Item* item : items) refs.push_back({nullptr, item});
        return refs;
    }
};

struct CategoryCollection {
    std::vector<CatalogueEntry> Collections;

    // The collection of a configuration text; nothing when the text is not an object with a
    // "Collections" array.
    static std::optional<CategoryCollection> Read(std::string_view text);
};

}  // namespace game
