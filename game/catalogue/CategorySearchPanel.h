#pragma once
// The catalogue's search panel: a text field and the items found for it, shown in the panel's
// list with the catalogue's thumbnails. The search runs as the text changes; below 3 characters
// it finds nothing and the panel asks for more. An item under several matching tags is listed
// once, where its first matching tag puts it. Opening the panel empties the field and gives it
// the keyboard.

#include "engine/core/Object.h"
#include "game/catalogue/CategoryCollection.h"
#include "game/ui/framework/UIPanel.h"

#include <string_view>
#include <vector>

namespace engine {
class TextField;
class TextLabel;
}  // namespace engine

namespace game {

class CategorySystemInfo;

class CategorySearchPanel : public UIPanel {
public:
    static constexpr const char* kTypeMore = "Type 3 letters or more to search";
    static constexpr const char* kNothingFound = "Nothing found";

    // --- Editor values --------------------------------------------------------------------
    engine::Ref<CategorySystemInfo> Catalogue;
    engine::Ref<engine::TextField> SearchField;
    engine::Ref<engine::TextLabel> HintText;

    // Shows the items found for `text`.
    void Search(std::string_view text);
    const std::vector<EntryRef>& Found() const { return _found; }

    void OnStart() override;
    void ActivatePanel(bool ignoreUnityTimeScale) override;

private:
    std::vector<EntryRef> _found;
};

}  // namespace game
