#pragma once
// A different way of filling the catalogue's lists, on the catalogue's object: when present, the
// catalogue hands it each list to fill instead of filling it itself. The base only says so in
// the log; a variant derives from it.

#include "engine/core/Component.h"
#include "game/catalogue/CategoryCollection.h"

#include <string>
#include <vector>

namespace game {

class CategorySystemInfo;
class UIPanel;

class CategoryPopulateOverride : public engine::Component {
public:
    virtual void OverrideCreateAndFill(UIPanel& panel, const std::string& thumbnailTemplate, std::vector<EntryRef> entries,
                                       bool containsOnlyItems, bool forceNumberThumbnail);

protected:
    CategorySystemInfo* Catalogue() const;
};

}  // namespace game
