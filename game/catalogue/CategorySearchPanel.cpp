/*
 * Rebuilds the result list on each text change: Search looks the text up by tag, collects the
 * items without repeats, sets the hint and hands the results to the catalogue's Fill.
 */
#include "game/catalogue/CategorySearchPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextLabel.h"
#include "game/catalogue/CategorySystemInfo.h"
#include "game/catalogue/SearchManager.h"

#include <algorithm>

namespace game {

void CategorySearchPanel::OnStart() {
    if (engine::TextField* field = SearchField.Get()) {
        field->OnValueChanged().Subscribe([this](std::string_view text) { Search(text); });
    }
}

void CategorySearchPanel::ActivatePanel(bool ignoreUnityTimeScale) {
    UIPanel::ActivatePanel(ignoreUnityTimeScale);
    if (engine::TextField* field = SearchField.Get()) {
        field->SetText("", false);
        field->Select();
    }
    // Run here directly, so the old results and hint go whether or not the emptied field reports a
    // change.
    Search("");
}

void CategorySearchPanel::Search(std::string_view text) {
    _found.clear();
    for (const TaggedElement* element : SearchManager::GetItemForTag(text)) {
        const Item* item = element->GetData();
        if (!item) continue;
        // Compared by address, so an item reached through several tags matches itself; the first
        // hit keeps its place.
        if (std::none_of(_found.begin(), _found.end(), [item](const EntryRef& e) { return e.item == item; })) {
            _found.push_back({nullptr, item});
        }
    }
    if (engine::TextLabel* hint = HintText.Get()) {
        const bool tooShort = text.size() < SearchManager::kMinSearchLength;
        hint->SetText(tooShort ? kTypeMore : _found.empty() ? kNothingFound : "");
    }
    if (CategorySystemInfo* catalogue = Catalogue.Get()) catalogue->Fill(*this, _found, false, false);
}

}  // namespace game
