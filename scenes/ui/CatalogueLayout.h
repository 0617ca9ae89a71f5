#pragma once
// The catalogue screen's layout: a full-screen panel with a title, four navigation buttons
// (All, New, Free, Favourites), a close button and the scrolling list of item rows (thumbnail,
// name, free or premium, a favourite heart). It starts hidden; --show Catalogue opens it over
// the game with the other-apps catalogue.

namespace game {
class CategoryRoot;
}

namespace scenes {

inline constexpr const char* kCatalogueRowTemplate = "UI/CatalogueRow";

void RegisterCatalogueTemplates();
game::CategoryRoot& BuildCatalogue();

}  // namespace scenes
