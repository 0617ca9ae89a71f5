#pragma once
// Something the catalogue's search can find: it carries comma-separated tags.

#include <string>

namespace game {

class Item;

class TaggedElement {
public:
    virtual ~TaggedElement() = default;
    std::string Tags;
    // The element's own data: an item returns itself.
    virtual const Item* GetData() const = 0;
};

}  // namespace game
