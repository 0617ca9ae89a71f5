#pragma once
// The catalogue screen's layout: a full-screen root with the title, a close button, the
// navigation toggles (New, Free, Favourites) and the search button over the root list; the
// thumbnails two across (a category card with its picture and gold name, or an item card with
// its picture, name, favourite heart, lock and media state); a sub-level panel made for each
// list opened, with a back button; and the search panel with its text field. It starts hidden;
// --show Catalogue opens it over the game with the other-apps catalogue.

namespace game {
class CategorySystemInfo;
}

namespace scenes {

inline constexpr const char* kCatalogueThumbnailTemplate = "UI/CatalogueThumbnail";
inline constexpr const char* kCatalogueSubLevelTemplate = "UI/CatalogueSubLevel";

void RegisterCatalogueTemplates();
game::CategorySystemInfo& BuildCatalogue();

}  // namespace scenes
