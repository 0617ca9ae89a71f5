/*
 * The base hook ignores the list it is handed and only logs its owner's name, so a variant has to
 * do all the filling itself.
 */
#include "game/catalogue/CategoryPopulateOverride.h"

#include "engine/core/SceneObject.h"
#include "engine/util/Log.h"
#include "game/catalogue/CategorySystemInfo.h"

namespace game {

CategorySystemInfo* CategoryPopulateOverride::Catalogue() const { return Owner().GetComponent<CategorySystemInfo>(); }

void CategoryPopulateOverride::OverrideCreateAndFill(UIPanel&, const std::string&, std::vector<EntryRef>, bool, bool) {
    engine::Log::Info("Overriding the populate rule for @{}...", Owner().Name());
}

}  // namespace game
