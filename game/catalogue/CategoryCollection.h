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

struct CategoryCollection {
    std::vector<CatalogueEntry> Collections;

    // The collection of a configuration text; nothing when the text is not an object with a
    // "Collections" array.
    static std::optional<CategoryCollection> Read(std::string_view text);
};

}  // namespace game
