/*
 * Connects the root panel's toggles and search button to the catalogue. Each press checks that the
 * catalogue is there and starts a routine, which gathers pointers to items and has the catalogue
 * show them, or hands them to the search. While enabled, the panel also listens to the content
 * panel, so that the navigation toggles are switched off when that panel reports it is ready to
 * activate.
 */
#include "game/catalogue/CategoryRoot.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/catalogue/CategorySystemInfo.h"
#include "game/catalogue/SearchManager.h"
#include "game/ui/framework/UIViewController.h"

#include <chrono>

namespace game {

namespace {

// The new arrivals are picked out a slice of items per frame, so a long catalogue neither
// stalls a frame nor keeps the player waiting a frame per item.
constexpr size_t kItemsPerFrame = 64;

// Wall-clock time, because upload dates are Unix seconds and a steady clock could not be compared
// with them.
int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

void CategoryRoot::OnEnable() {
    UIPanel::OnEnable();
    CategorySystemInfo* catalogue = Catalogue.Get();
    UIPanel* content = catalogue ? catalogue->CategoryContent.Get() : nullptr;
    if (!content) return;
    // Remembered so that OnDisable unsubscribes from this very panel, even if the catalogue's
    // content reference has changed by then.
    _navResetOn = content;
    _navReset = content->CallBackOnReadyToActivate.Subscribe([this] { SwitchNavigationOff(); });
}

void CategoryRoot::OnDisable() {
    if (UIPanel* content = _navResetOn.Get()) content->CallBackOnReadyToActivate.Unsubscribe(_navReset);
    _navResetOn = nullptr;
    UIPanel::OnDisable();
}

void CategoryRoot::OnStart() {
    const auto listen = [this](engine::Ref<engine::Toggle>& toggle, void (CategoryRoot::*press)()) {
        engine::Toggle* t = toggle.Get();
        if (!t) return;
        // Clearing first drops whatever handlers the toggle had, leaving this one alone.
        t->OnValueChanged().Clear();
        // The press is captured by value since the handler outlives this call. Only switching on
        // counts, so a toggle going off does not open its list.
        t->OnValueChanged().Subscribe([this, press](bool on) {
            if (on) (this->*press)();
        });
    };
    listen(NewButton, &CategoryRoot::PressNew);
    listen(FreeButton, &CategoryRoot::PressFree);
    listen(FavButton, &CategoryRoot::PressFav);
    if (engine::Button* search = SearchButton.Get()) {
        search->OnClick().Clear();
        search->OnClick().Subscribe([this] { PressSearch(); });
    }
}

void CategoryRoot::SwitchNavigationOff() {
    if (engine::ToggleGroup* group = NavGroup.Get()) group->SetAllTogglesOff(false);
}

void CategoryRoot::PressNew() {
    if (CategorySystemInfo* catalogue = Catalogue.Get()) StartRoutine(NewArrivals(*catalogue));
}

void CategoryRoot::PressFree() {
    if (CategorySystemInfo* catalogue = Catalogue.Get()) StartRoutine(FreeForYou(*catalogue));
}

void CategoryRoot::PressFav() {
    if (CategorySystemInfo* catalogue = Catalogue.Get()) StartRoutine(Favorites(*catalogue));
}

void CategoryRoot::PressSearch() {
    if (CategorySystemInfo* catalogue = Catalogue.Get()) StartRoutine(Search(*catalogue));
}

engine::Routine CategoryRoot::NewArrivals(CategorySystemInfo& catalogue) {
    catalogue.StartLoader();
    // Read once, so all items are measured against the same moment although the walk spans frames.
    const int64_t now = NowSeconds();
    // A copy: the index may be built again (a first favourite) while the walk waits a frame.
    const std::vector<const Item*> all = catalogue.AllItems();
    std::vector<const Item*> fresh;
    for (size_t i = 0; i < all.size(); ++i) {
        if (now - all[i]->UploadSeconds() < CatalogueIndex::kNewArrivalSeconds) fresh.push_back(all[i]);
        // With 200 items the walk pauses three times, after the 64th, 128th and 192nd.
        if ((i + 1) % kItemsPerFrame == 0) co_await engine::NextFrame();
    }
    // The test is on the whole catalogue, not on the arrivals: with items but no recent ones, an
    // empty list is still shown.
    if (!all.empty()) {
        co_await catalogue.PopulateContents(EntryRef::Of(fresh), true, CategorySystemInfo::kNewArrivals, true, nullptr, nullptr,
                                            false, false, false);
    }
    catalogue.StopLoader();
    co_await engine::EndOfFrame();
}

engine::Routine CategoryRoot::FreeForYou(CategorySystemInfo& catalogue) {
    // EntryRef::Of builds its own list of pointers, so a later rebuild of the index does not
    // disturb the one being shown.
    co_await catalogue.PopulateContents(EntryRef::Of(catalogue.AllFreeItems()), true, CategorySystemInfo::kFreeForYou, true,
                                        nullptr, nullptr, false, false, false);
    co_await engine::EndOfFrame();
}

engine::Routine CategoryRoot::Favorites(CategorySystemInfo& catalogue) {
    catalogue.StartLoader();
    co_await catalogue.PopulateContents(EntryRef::Of(catalogue.FavoriteItems()), true, "", true,
                                        &catalogue.YourFavoritesCategory(), nullptr, false, false, false);
    co_await engine::EndOfFrame();
    // Stopped after the end-of-frame wait, so the loader covers the filling and the rest of that
    // frame.
    catalogue.StopLoader();
}

engine::Routine CategoryRoot::Search(CategorySystemInfo& catalogue) {
    const std::vector<const Item*>& items = catalogue.AllItems();
    // The search gets its data before its panel is activated. The pointers are copied into a new
    // vector here, and the reference to the index's list is not used again after the wait.
    SearchManager::SetData(std::vector<const TaggedElement*>(items.begin(), items.end()), true);
    co_await engine::EndOfFrame();
    if (UIPanel* search = SearchPanel.Get()) catalogue.ViewController().Activate(*search, UIType::NormalView);
}

}  // namespace game
