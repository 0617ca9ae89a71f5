#pragma once
// The content catalogue: a configuration entry read as a collection of categories and items,
// shown as thumbnails in scrolling lists. The root list (CategoryContent) shows the top level;
// opening a category makes a sub-level panel from its template, which shows that category's
// entries and is destroyed once it has closed (the panel below it becomes the sub-level again).
// Items click through their content types (an app's store link, its media download), carry a
// favourite toggle kept in the save record, and show their media's download state.
//
// Populating runs as routines on this component, a step per frame, with the loader up while
// they run (ShowLoader). The index it keeps (AllCategories, AllItems newest first, the free and
// premium items, the favourites) points into the collection read, which lives until the next
// Initialize; the lists point into it too, so a list shows the document without copying it.
//
// What it does not do: lay anything out (its panels and thumbnail templates are the layout's),
// or start downloads on its own (a content type's click action does; a thumbnail shows a
// download that is already under way).

#include "engine/core/Channel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/catalogue/CatalogueIndex.h"
#include "game/catalogue/ContentType.h"
#include "game/ui/framework/UIType.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class AudioController;
class CategoryRoot;
class ThumbnailHelper;
class UIPanel;
class UIViewController;

class CategorySystemInfo : public engine::Component {
public:
    static constexpr const char* kFavoritesCategory = "Favorites";
    static constexpr const char* kYourFavorites = "Your Favorites";
    static constexpr const char* kNewArrivals = "New Arrivals";
    static constexpr const char* kFreeForYou = "Free for You";
    static constexpr const char* kMediaPattern = R"(\b(?:https?://|www\.)\S+(\.mp4|.mp3|.png)\b)";
    static constexpr const char* kDownloadFailedKey = "OnDownloadInterrupt";
    static constexpr const char* kDownloadFailedText = "Oops Download failed, please try again.";
    static constexpr float kDownloadToastSeconds = 2.0f;

    // --- Editor values --------------------------------------------------------------------
    engine::Ref<AudioController> Audio;
    engine::Ref<CategoryRoot> Root;
    UIType RootUiType = UIType::BaseView;
    engine::Ref<UIPanel> CategoryContent;
    engine::Ref<UIPanel> SubLevelContent;
    std::string ItemThumbnailTemplate;
    std::string HybridThumbnailTemplate;
    std::string SubLevelPanelTemplate;
    std::string ConfigDataName;
    bool AutoInit = true;
    bool ContainsOnlyItems = false;
    bool HasFavoriteCategory = false;
    std::string FavIconLink;  // the heart picture's URL (a setting)
    bool ShowLoader = true;
    bool AutoActivateFirstContentUI = true;
    bool ItemPosFromJson = false;
    std::vector<ContentType> SupportedContentTypes;
    engine::Channel<> CallBackOnInitialize;
    engine::Channel<> CallBackOnPopulate;

    // --- Run-time state -------------------------------------------------------------------
    const Category* CurrentParent = nullptr;
    const std::vector<const Category*>& AllCategories() const { return _index.AllCategories; }
    const std::vector<const Item*>& AllItems() const { return _index.AllItems; }
    const std::vector<const Item*>& AllFreeItems() const { return _index.AllFreeItems; }
    const std::vector<const Item*>& AllPremiumItems() const { return _index.AllPremiumItems; }
    const std::vector<const Item*>& FavoriteItems() const { return _index.FavoriteItems; }
    const CatalogueIndex& Index() const { return _index; }
    // The collection's top level as last read.
    const std::vector<CatalogueEntry>& Entries() const { return _collection.Collections; }
    // The category the favourites screen is opened with.
    const Category& YourFavoritesCategory() const { return _yourFavorites; }

    // Reads the configuration entry again (or `text` when given, for a catalogue shown from a
    // file of its own) and shows it.
    void Initialize(std::string_view text = {});
    void GetCategoryDetails(std::string_view text = {});
    void AddDataToUI(std::vector<EntryRef> entries);
    engine::Routine PopulateCategory(std::vector<EntryRef> entries, bool updateInBg);
    // `entries` none: a category without a level below, clicked (its content types act).
    engine::Routine PopulateContents(std::optional<std::vector<EntryRef>> entries, bool subLevel, std::string parentName,
                                     bool createNewPanel, const Category* parentData, ThumbnailHelper* parentThumbnail,
                                     bool updateInBg, bool forceBase, bool forceNumberThumbnails);
    void CreateAndFill(UIPanel& panel, const std::string& thumbnailTemplate, std::vector<EntryRef> entries,
                       bool containsOnlyItems, bool forceNumberThumbnails);
    // Shows `entries` in the panel's list with this catalogue's thumbnail template, through the
    // populate override when there is one (and not `forceBase`).
    void Fill(UIPanel& holder, std::vector<EntryRef> entries, bool forceBase, bool forceNumberThumbnails);
    // The fill of one list element: the entry's thumbnail face, its details and its actions.
    void FillElement(EntryRef entry, int index, engine::SceneObject& element, bool containsOnlyItems);
    void CreateSubPanel(std::string_view panelName, const Category* parentData);
    void OnInitialize(const Item& item, ThumbnailHelper& thumbnail);
    void OnClick(EntryRef entry, ThumbnailHelper& thumbnail);
    void InitFavoriteItems();
    void AddFavoriteTag(const Item& item);
    void RemoveFavoriteTag(const Item& item);
    void RefreshCategorySystem();

    // Downloads the item's media (its pictures, videos and sounds, each kind one request) with
    // the thumbnail showing the progress; a download already under way is joined. Nothing
    // without media.
    void DownloadMedia(const Item& item, ThumbnailHelper& thumbnail);
    // The media URLs in the item's data, in order of appearance (found once per item: for the
    // indexed items when the catalogue is populated, for the others when first shown).
    const std::vector<std::string>& MediaUrls(const Item& item);
    bool IsFavorite(const Item& item) const;

    // The view controller of this catalogue's hierarchy (on its root object, added when missing).
    UIViewController& ViewController();
    // Starts a routine on this catalogue (the root panel's presses run here).
    engine::RoutineHandle Run(engine::Routine routine) { return StartRoutine(std::move(routine)); }
    void StartLoader() const;
    void StopLoader() const;

    void OnStart() override;
    void OnEnable() override;

    // Plays an interface sound on the catalogue's audio controller, when it has one.
    void TriggerAudio(std::string_view tag) const;

private:
    std::vector<EntryRef> RootEntries() const;
    void RefreshList(UIPanel* panel) const;

    CategoryCollection _collection;
    CatalogueIndex _index;
    Category _favorites;
    Category _yourFavorites;
    std::unordered_map<const Item*, std::vector<std::string>> _mediaUrls;
    engine::Ref<UIViewController> _viewController;
    bool _initialized = false;
};

}  // namespace game
