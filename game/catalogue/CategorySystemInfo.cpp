/*
 * Reads a collection from configuration text, indexes it, fills scrolling lists with its
 * categories and items, and routes the clicks on them. GetCategoryDetails replaces the collection
 * and AddDataToUI starts PopulateCategory, which builds the index and the favourites, then waits
 * for PopulateContents to fill a panel. Clicking a category with a level below runs
 * PopulateContents again on a new sub-level panel; other clicks reach OnClick and the content
 * types' actions. List entries, index and media cache refer to objects of _collection by address,
 * so a new read must replace them all.
 */
#include "game/catalogue/CategorySystemInfo.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Log.h"
#include "engine/util/Regex.h"
#include "game/catalogue/CategoryPopulateOverride.h"
#include "game/catalogue/CategoryRoot.h"
#include "game/catalogue/ThumbnailHelper.h"
#include "game/catalogue/ThumbnailHybrid.h"
#include "game/content/FileManager.h"
#include "game/content/LocalizedText.h"
#include "game/foundation/LocalDataManager.h"
#include "game/services/AudioController.h"
#include "game/ui/framework/UILoader.h"
#include "game/ui/framework/UIPanel.h"
#include "game/ui/framework/UIToastNotification.h"
#include "game/ui/framework/UIViewController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {

namespace {

constexpr float kPopulateDelay = 0.3f;
// Counted from the end of the fill. PopulateCategory waits for it too, so populating the root
// takes at least 0.3 + 0.5 = 0.8 seconds, plus the frames waited for.
constexpr float kLoaderHoldSeconds = 0.5f;

bool InStack(const UIViewController& controller, const UIPanel& panel) {
    return std::any_of(controller.mPanelStack.begin(), controller.mPanelStack.end(),
                       [&panel](const ViewInformation& view) { return view.mPanel.Get() == &panel; });
}

}  // namespace

void CategorySystemInfo::OnStart() {
    // GetCategoryDetails sets _initialized, so a catalogue that was given its own text through
    // Initialize before this point is not overwritten by the configured entry.
    if (AutoInit && !_initialized) GetCategoryDetails();
}

void CategorySystemInfo::OnEnable() {
    RefreshList(SubLevelContent ? SubLevelContent.Get() : CategoryContent.Get());
}

void CategorySystemInfo::Initialize(std::string_view text) { GetCategoryDetails(text); }

void CategorySystemInfo::GetCategoryDetails(std::string_view text) {
    // Set before the read, so a failed read counts as well and OnStart does not try again.
    _initialized = true;
    const std::string config =
        text.empty() ? LocalDataManager::Instance().GetConfigJson(ConfigDataName) : std::string(text);
    std::optional<CategoryCollection> collection = CategoryCollection::Read(config);
    if (!collection) {
        // No entry (or one that is not a collection): nothing is shown.
        engine::Log::Warning("No catalogue in \"{}\"", ConfigDataName);
        return;
    }
    // Pointers into the previous collection are dead from here on. The index and the media cache
    // are emptied below for that reason: the cache is keyed by item address, and a new item could
    // land on an old address and be given the old item's URLs.
    _collection = std::move(*collection);
    _favorites = Category{kFavoritesCategory, FavIconLink, nullptr};
    _yourFavorites = Category{kYourFavorites, FavIconLink, nullptr};
    _index = CatalogueIndex{};
    _mediaUrls.clear();
    AddDataToUI(EntryRef::Of(_collection.Collections));
}

void CategorySystemInfo::AddDataToUI(std::vector<EntryRef> entries) {
    if (CategoryRoot* root = Root.Get()) ViewController().Activate(*root, RootUiType);
    // The flag is passed inverted: with AutoActivateFirstContentUI set, updateInBg is false and
    // the filled root list is also activated; without it the list is filled where it is.
    StartRoutine(PopulateCategory(std::move(entries), !AutoActivateFirstContentUI));
}

engine::Routine CategorySystemInfo::PopulateCategory(std::vector<EntryRef> entries, bool updateInBg) {
    co_await engine::EndOfFrame();
    if (ShowLoader) StartLoader();
    co_await engine::WaitForSeconds(kPopulateDelay);
    engine::Log::Info("populating: {}", Owner().Name());
    if (!entries.empty()) {
        _index.Build(_collection);
        // Each item's media found now, not when its thumbnail first scrolls into view.
        for (const Item* item : _index.AllItems) MediaUrls(*item);
        co_await engine::EndOfFrame();
    }
    engine::Log::Info("Data is set");
    // Needs the index built above, and has to come before the callback and the test below, which
    // may both depend on the favourites.
    InitFavoriteItems();
    SafeInvoke(CallBackOnInitialize);
    // The entry points at the member _favorites, not at a local, because the list keeps the
    // pointer after this routine has ended.
    if (HasFavoriteCategory && !_index.FavoriteItems.empty()) entries.insert(entries.begin(), EntryRef{&_favorites, nullptr});
    co_await engine::WaitFor(StartRoutine(PopulateContents(std::move(entries), false, "", false, nullptr, nullptr, updateInBg, false, false)));
    co_await engine::EndOfFrame();
    if (ShowLoader) StopLoader();
}

engine::Routine CategorySystemInfo::PopulateContents(std::optional<std::vector<EntryRef>> entries, bool subLevel,
                                                     std::string parentName, bool createNewPanel, const Category* parentData,
                                                     ThumbnailHelper* parentThumbnail, bool updateInBg, bool forceBase,
                                                     bool forceNumberThumbnails) {
    // No entries and an empty vector differ: none means a category without a level below, whose
    // click is handed to the content types, while an empty vector goes on and shows an empty list.
    if (!entries) {
        if (parentData && parentThumbnail) OnClick(EntryRef{parentData, nullptr}, *parentThumbnail);
        co_return;
    }
    std::vector<EntryRef> arranged = CatalogueIndex::Arrange(*entries, ItemPosFromJson);
    CurrentParent = parentData;
    if (createNewPanel) CreateSubPanel(parentData ? std::string_view(parentData->Name) : std::string_view(parentName), parentData);
    // Picked after CreateSubPanel, which points SubLevelContent at the new panel. It is held as a
    // Ref and looked up again after the frame wait, since the panel may be destroyed in between.
    const engine::Ref<UIPanel> holderRef = subLevel ? SubLevelContent : CategoryContent;
    co_await engine::EndOfFrame();
    UIPanel* holder = holderRef.Get();
    if (!holder) co_return;
    // With updateInBg the list is refilled without bringing its panel forward; AddFavoriteTag and
    // RefreshCategorySystem use this so the player stays on the panel that is open.
    if (!updateInBg) {
        ViewController().Activate(*holder, UIType::NormalView, [this] {
            if (ShowLoader) StartLoader();
        });
    }
    Fill(*holder, std::move(arranged), forceBase, forceNumberThumbnails);
    SafeInvoke(CallBackOnPopulate);
    co_await engine::WaitForSeconds(kLoaderHoldSeconds);
    if (ShowLoader) StopLoader();
}

void CategorySystemInfo::CreateSubPanel(std::string_view panelName, const Category* /*parentData*/) {
    CategoryRoot* root = Root.Get();
    engine::SceneObject* made = engine::Templates::Instantiate(SubLevelPanelTemplate, root ? &root->Owner() : &Owner());
    if (!made) return;
    made->SetActive(true);
    UIPanel* panel = made->GetComponent<UIPanel>();
    if (!panel) return;
    // The sub-level it was opened over comes back when it closes.
    const engine::Ref<UIPanel> below = SubLevelContent;
    SubLevelContent = panel;
    if (engine::LayoutRect* rect = engine::LayoutRect::Find(*made)) rect->SetAnchoredPosition({0, 0});
    if (engine::TextLabel* title = panel->PanelTitle.Get()) title->SetText(panelName);
    // Clears whatever the instance arrived with, so the handlers subscribed here are the first
    // ones on the new panel.
    panel->CallBackOnActivate.Clear();
    panel->CallBackOnDeactivate.Clear();
    panel->CallBackOnReadyToDeactivate.Clear();
    // Before the panel leaves, the save record is stored and the favourites are taken from it
    // again, so the root list refreshed here shows the toggles changed in this panel.
    panel->CallBackOnReadyToDeactivate.Subscribe([this] {
        LocalDataManager::Instance().Save();
        InitFavoriteItems();
        RefreshList(CategoryContent.Get());
    });
    // Hidden by a sub-level opened over it, it stays (it comes back on back); closed, it goes,
    // so browsing makes no panel that outlives its use.
    panel->CallBackOnDeactivate.Subscribe([this, panel, below] {
        // Deactivation alone does not tell hidden from closed; the stack does. A panel still in it
        // has only been covered and must be kept.
        if (InStack(ViewController(), *panel)) return;
        // Steps back only if this panel is still the current sub-level. If B was opened over A,
        // closing B makes A current again, and closing A then restores what was there before A.
        // Being a Ref, a panel below that has been destroyed reads as null, which RefreshList
        // accepts.
        if (SubLevelContent.Get() == panel) SubLevelContent = below;
        RefreshList(below.Get());
        engine::Destroy(&panel->Owner());
    });
}

void CategorySystemInfo::Fill(UIPanel& holder, std::vector<EntryRef> entries, bool forceBase, bool forceNumberThumbnails) {
    const std::string& thumbnailTemplate = ContainsOnlyItems ? ItemThumbnailTemplate : HybridThumbnailTemplate;
    CategoryPopulateOverride* populateOverride = Owner().GetComponent<CategoryPopulateOverride>();
    // The override is looked up at each fill, and forceBase goes past it. forceNumberThumbnails
    // matters only to the override, as CreateAndFill ignores it.
    if (populateOverride && !forceBase) {
        populateOverride->OverrideCreateAndFill(holder, thumbnailTemplate, std::move(entries), ContainsOnlyItems,
                                                forceNumberThumbnails);
    } else {
        CreateAndFill(holder, thumbnailTemplate, std::move(entries), ContainsOnlyItems, false);
    }
}

void CategorySystemInfo::CreateAndFill(UIPanel& panel, const std::string& thumbnailTemplate, std::vector<EntryRef> entries,
                                       bool containsOnlyItems, bool /*forceNumberThumbnails*/) {
    engine::ScrollList* list = panel.ContentHolder.Get();
    if (!list) return;
    // The list takes over the entries and passes them back with an index for each element to fill.
    // The callback holds this catalogue's address, so the catalogue must live as long as the list
    // can still fill elements.
    list->SetContent<EntryRef>(thumbnailTemplate, std::move(entries),
                               [this, containsOnlyItems](const std::vector<EntryRef>& shown, int index, engine::SceneObject& element) {
                                   FillElement(shown[static_cast<size_t>(index)], index, element, containsOnlyItems);
                               });
}

void CategorySystemInfo::FillElement(EntryRef entry, int index, engine::SceneObject& element, bool containsOnlyItems) {
    ThumbnailHybrid* hybrid = element.GetComponent<ThumbnailHybrid>();
    if (const Category* category = entry.category) {
        // A category can be shown only by a template with a ThumbnailHybrid; on a plain item
        // thumbnail its element is left as it is.
        if (!hybrid) return;
        ThumbnailHelper* thumbnail = hybrid->ShowOnly(ThumbnailTypes::Category);
        if (!thumbnail) return;
        thumbnail->Catalogue = this;
        thumbnail->SetContentType(ThumbnailTypes::Category, "");
        // Positions are passed counting from 1, so the entry at index 0 gets 1. The click captures
        // the category's address, which holds until the next read of the collection.
        thumbnail->SetDetails(
            category->Name, category->Thumbnail, {},
            [this, category, thumbnail] {
                std::optional<std::vector<EntryRef>> children;
                // Without CategoryData, children stays unset and PopulateContents turns the click
                // into OnClick instead of opening a panel.
                if (category->CategoryData) children = EntryRef::Of(*category->CategoryData);
                StartRoutine(PopulateContents(std::move(children), true, category->Name, true, category, thumbnail, false, false, false));
            },
            {}, index + 1);
        return;
    }
    const Item* item = entry.item;
    // An items-only template carries the ThumbnailHelper on the element itself, while a hybrid one
    // has to be switched to its item face first. With neither there is nothing to fill.
    ThumbnailHelper* thumbnail = containsOnlyItems ? element.GetComponent<ThumbnailHelper>()
                                 : hybrid           ? hybrid->ShowOnly(ThumbnailTypes::Item)
                                                    : nullptr;
    if (!thumbnail) return;
    thumbnail->Catalogue = this;
    thumbnail->SetContentType(ThumbnailTypes::Item, item->ContentType);
    thumbnail->SetDetails(
        item->Name, item->Thumbnail, [this, item, thumbnail] { OnInitialize(*item, *thumbnail); },
        [this, entry, thumbnail] { OnClick(entry, *thumbnail); }, {}, index + 1);
}

// Cached by the item's address. The reference returned stays valid while other items are added, as
// unordered_map does not move its elements on a rehash, but not past the clear in
// GetCategoryDetails.
const std::vector<std::string>& CategorySystemInfo::MediaUrls(const Item& item) {
    auto it = _mediaUrls.find(&item);
    if (it == _mediaUrls.end()) {
        // Searched in the data laid out one member per line: URLs in the compact text stand
        // shoulder to shoulder, and a match of one would run on into the next.
        const nlohmann::json data = nlohmann::json::parse(item.Data, nullptr, false);
        // The parse is told not to throw: data that is not valid JSON comes back discarded and is
        // searched as it stands.
        const std::string text = data.is_discarded() ? item.Data : data.dump(1);
        it = _mediaUrls.emplace(&item, engine::Regex::FindAll(kMediaPattern, text, {.ignoreCase = true, .multiLine = true})).first;
    }
    return it->second;
}

bool CategorySystemInfo::IsFavorite(const Item& item) const {
    // Matched by UID and not by address, so a second record of the same item under another
    // category counts as a favourite too.
    return std::any_of(_index.FavoriteItems.begin(), _index.FavoriteItems.end(),
                       [&item](const Item* favorite) { return favorite->UID == item.UID; });
}

void CategorySystemInfo::OnInitialize(const Item& item, ThumbnailHelper& thumbnail) {
    const std::vector<std::string>& urls = MediaUrls(item);
    // An item without media gets no download state and no favourite handler here; only its data
    // and its free mark are set.
    if (!urls.empty()) {
        thumbnail.SetThumbnailState(FileManager::Instance().IsFileDownloaded(urls), true, IsFavorite(item),
                                    [this, &item](bool on) {
                                        if (on) {
                                            AddFavoriteTag(item);
                                        } else {
                                            RemoveFavoriteTag(item);
                                        }
                                    });
        // Comes after the state is set, so joining a running download has the last word on how the
        // thumbnail looks.
        if (FileManager::Instance().IsDownloadInitiated(urls)) DownloadMedia(item, thumbnail);
    }
    thumbnail.SetRelatedData(&item);
    const bool premiumUser = LocalDataManager::Instance().SaveData.IsPremiumUser;
    // For a premium user every item is marked free, whatever its own IsFree says.
    thumbnail.SetFreeContent(item.IsFree || premiumUser);
}

void CategorySystemInfo::DownloadMedia(const Item& item, ThumbnailHelper& thumbnail) {
    const std::vector<std::string>& urls = MediaUrls(item);
    if (urls.empty()) return;
    std::vector<std::string> images, videos, audio;
    for (const std::string& url : urls) {
        if (url.find(".png") != std::string::npos) images.push_back(url);
        if (url.find(".mp4") != std::string::npos) videos.push_back(url);
        if (url.find(".mp3") != std::string::npos) audio.push_back(url);
    }
    // The number of kinds present, 1 to 3 once zero is ruled out. Each request's progress is
    // divided by it: with pictures and sounds the factor is 2, so a request at 80 percent is shown
    // as 40.
    const float factor = static_cast<float>(!images.empty() + !videos.empty() + !audio.empty());
    if (factor == 0) return;
    thumbnail.IsDownloading = true;
    // The requests can outlive the thumbnail, so the callbacks hold a Ref and skip the display
    // once it is gone; the failure toast is shown either way.
    const engine::Ref<ThumbnailHelper> shown(&thumbnail);
    const auto progress = [shown, factor](float percent) {
        if (ThumbnailHelper* t = shown.Get()) t->ShowProgress(percent / factor);
    };
    const auto failed = [shown] {
        engine::Log::Warning("file Retrival error!!");
        const std::optional<std::string> text = LocalizedText::GetLocalizedText(kDownloadFailedKey);
        UIToastNotification::TriggerToast(text ? *text : std::string(kDownloadFailedText), kDownloadToastSeconds);
        if (ThumbnailHelper* t = shown.Get()) t->SetThumbnailState(false, false, false, {});
    };
    const auto completed = [shown] {
        if (ThumbnailHelper* t = shown.Get()) t->SetThumbnailState(true, false, false, {});
    };
    FileManager& files = FileManager::Instance();
    if (!images.empty()) {
        files.GetImage([completed](const std::vector<std::shared_ptr<engine::Texture>>&) { completed(); }, this, failed, progress,
                       false, std::move(images));
    }
    if (!videos.empty()) {
        files.GetVideo([completed](const std::vector<std::string>&) { completed(); }, this, failed, progress, false, std::move(videos));
    }
    if (!audio.empty()) {
        files.GetAudio([completed](const std::vector<std::shared_ptr<engine::AudioClip>>&) { completed(); }, this, failed, progress,
                       false, std::move(audio));
    }
}

// Runs the action of each content type that matches the entry, in list order, so one click can
// trigger several. The action component is looked for on the thumbnail's object and added only if
// missing, and later clicks find it there.
void CategorySystemInfo::OnClick(EntryRef entry, ThumbnailHelper& thumbnail) {
    // Cleared before the actions run, because one that calls DownloadMedia sets it again.
    thumbnail.IsDownloading = false;
    engine::SceneObject& object = thumbnail.Owner();
    const engine::Ref<ThumbnailHelper> clicked(&thumbnail);
    for (const ContentType& content : SupportedContentTypes) {
        if (!content.ActionOnClick) continue;
        ICategoryClickable* action = nullptr;
        if (entry.category && entry.category->Name == content.Name) {
            action = content.ActionOnClick.Find(object);
            // With MatchWithName off, a type named "App" acts on items whose ContentType is "App",
            // whatever they are called; with it on, only on an item named "App".
            if (!action) action = &content.ActionOnClick.Add(object);
        } else if (const Item* item = entry.item;
                   item && (content.MatchWithName ? item->Name == content.Name : item->ContentType == content.Name)) {
            if (ICategoryClickable* present = content.ActionOnClick.Find(object)) {
                present->OnClick(*this, thumbnail);
                // The thumbnail may have been destroyed by the action, and object with it, so the
                // loop must not go on to the next type.
                if (!clicked) return;
                continue;
            }
            action = &content.ActionOnClick.Add(object);
        }
        if (action) action->OnClick(*this, thumbnail);
        // An action may close the list the thumbnail was in.
        if (!clicked) return;
    }
}

void CategorySystemInfo::InitFavoriteItems() { _index.InitFavoriteItems(LocalDataManager::Instance().SaveData); }

void CategorySystemInfo::AddFavoriteTag(const Item& item) {
    if (!_index.AddFavoriteTag(item, LocalDataManager::Instance().SaveData)) return;
    // A count of 1 means this was the first favourite, so the root list has no Favorites category
    // yet and is populated again to get one. At 2 or more, no new entry is needed.
    if (_index.FavoriteItems.size() == 1 && HasFavoriteCategory) StartRoutine(PopulateCategory(RootEntries(), true));
}

void CategorySystemInfo::RemoveFavoriteTag(const Item& item) { _index.RemoveFavoriteTag(item, LocalDataManager::Instance().SaveData); }

void CategorySystemInfo::RefreshCategorySystem() {
    // Must come before the lists are refreshed, since their thumbnails take the favourite state
    // from the index.
    InitFavoriteItems();
    if (_index.FavoriteItems.size() == 1 && HasFavoriteCategory) StartRoutine(PopulateCategory(RootEntries(), true));
    RefreshList(CategoryContent.Get());
    RefreshList(SubLevelContent.Get());
}

// Leaves out the Favorites category, which PopulateCategory puts in front by itself; an entry for
// it here would show it twice.
std::vector<EntryRef> CategorySystemInfo::RootEntries() const { return EntryRef::Of(_collection.Collections); }

void CategorySystemInfo::RefreshList(UIPanel* panel) const {
    // Callers pass panels that may be unset, such as the sub-level before one is opened.
    if (!panel) return;
    if (engine::ScrollList* list = panel->ContentHolder.Get()) list->Refresh();
}

UIViewController& CategorySystemInfo::ViewController() {
    // The controller is searched for once and then reused while it lives; if it is destroyed, the
    // next call climbs to the root object again.
    if (UIViewController* controller = _viewController.Get()) return *controller;
    engine::SceneObject* root = &Owner();
    while (root->Parent()) root = root->Parent();
    UIViewController* controller = root->GetComponent<UIViewController>();
    if (!controller) controller = &root->AddComponent<UIViewController>();
    _viewController = controller;
    return *controller;
}

void CategorySystemInfo::StartLoader() const {
    if (UILoader* loader = UILoader::Instance()) loader->StartLoader();
}

void CategorySystemInfo::StopLoader() const {
    if (UILoader* loader = UILoader::Instance()) loader->StopLoader(true);
}

void CategorySystemInfo::TriggerAudio(std::string_view tag) const {
    if (AudioController* audio = Audio.Get()) audio->TriggerAudio(tag);
}

}  // namespace game
