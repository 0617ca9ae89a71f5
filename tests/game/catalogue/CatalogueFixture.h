/*
 * Builds a working catalogue from scene objects and templates, so that tests can drive it by
 * presses and read back what its lists show. Build registers the two templates, puts the root
 * together while it is inactive, then wakes it and steps one frame. Show passes a document to
 * Initialize and steps time until the lists can be read. From there a test starts at _catalogue,
 * reads a panel through ListOf and Names, and presses elements through Thumbnail and Click. Build
 * has to run before the others; SetUp sees to the first time, and a test that restarts the engine
 * calls it again.
 */
#pragma once
// A catalogue laid out in code for the catalogue's tests: a root panel over a root list, the
// hybrid thumbnail (a category face, an item face with its heart, media state and lock) and the
// sub-level panel as templates, and a small document to show.

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "game/catalogue/CategoryListPanel.h"
#include "game/catalogue/CategoryRoot.h"
#include "game/catalogue/CategorySystemInfo.h"
#include "game/catalogue/ClickOnAppLinks.h"
#include "game/catalogue/DownloadMediaOnClick.h"
#include "game/catalogue/ThumbnailHelper.h"
#include "game/catalogue/ThumbnailHybrid.h"
#include "game/ui/framework/UIViewController.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace catalogue_test {

using engine::CreateUiObject;
using engine::SceneObject;
using game::CategorySystemInfo;
using game::EntryRef;
using game::ThumbnailHelper;

inline constexpr const char* kThumbnail = "Test/CatalogueThumbnail";
inline constexpr const char* kSubLevel = "Test/CatalogueSubLevel";

// A face of the hybrid; an item's has the lock of premium content.
inline ThumbnailHelper& Face(SceneObject& parent, const char* name, bool item) {
    SceneObject& face = CreateUiObject(name, &parent);
    engine::LayoutRect::Of(face).FillParent();
    face.AddComponent<engine::UiImage>();
    face.AddComponent<engine::Button>();
    auto& title = CreateUiObject("Title", &face).AddComponent<engine::TextLabel>();
    auto& heart = CreateUiObject("Favorite", &face).AddComponent<engine::Toggle>();
    SceneObject& media = CreateUiObject("Media", &face);
    auto& group = media.AddComponent<engine::OpacityGroup>();
    auto& ring = CreateUiObject("Progress", &media).AddComponent<engine::UiImage>();
    SceneObject& play = CreateUiObject("Play", &media);
    SceneObject& download = CreateUiObject("Download", &media);
    // The helper's fields are set after it is added. That works because BuildThumbnail keeps the
    // cell inactive meanwhile, so nothing comes to life half wired.
    auto& helper = face.AddComponent<ThumbnailHelper>();
    // Only an item's face gets this panel. A category's face leaves the field unset, so code that
    // shows the lock has to allow for that.
    if (item) helper.PremiumPanel = &CreateUiObject("Premium", &face);
    helper.TitleText = &title;
    helper.FavToggle = &heart;
    helper.LoaderGroup = &group;
    helper.LoaderImage = &ring;
    helper.PlayIcon = &play;
    helper.DownloadIcon = &download;
    return helper;
}

// Builder behind kThumbnail. The cell carries both faces, and the hybrid picks the one to show
// once it has an entry.
inline SceneObject& BuildThumbnail(SceneObject* parent) {
    SceneObject& cell = CreateUiObject("Thumbnail", parent);
    engine::LayoutRect::Of(cell).Place({0, 1}, {0, 0}, {400, 300});
    // Inactive until both face fields are set, since the hybrid needs them when it wakes.
    cell.SetActive(false);
    auto& hybrid = cell.AddComponent<game::ThumbnailHybrid>();
    // The hybrid takes the face objects and not their helpers, hence Owner().
    hybrid.CategoryThumbnail = &Face(cell, "Category", false).Owner();
    hybrid.ItemThumbnail = &Face(cell, "Item", true).Owner();
    cell.SetActive(true);
    return cell;
}

// Turns an object into a full-size list panel with a title. It serves the root content and the
// sub-levels alike. Both callers pass an object that is inactive, itself or through its parent, so
// the fields below are set before the panel wakes.
inline game::CategoryListPanel& ListPanel(SceneObject& object) {
    engine::LayoutRect::Of(object).FillParent();
    // Room for every test entry: each one's element is shown.
    SceneObject& listObject = CreateUiObject("List", &object);
    engine::LayoutRect::Of(listObject).Place({0.5f, 0.5f}, {0, 0}, {900, 1800});
    auto& list = listObject.AddComponent<engine::ScrollList>();
    auto& title = CreateUiObject("Title", &object).AddComponent<engine::TextLabel>();
    auto& panel = object.AddComponent<game::CategoryListPanel>();
    // Left closed at start, so an open panel in a test was opened by the catalogue.
    panel.IsActiveOnStart = false;
    panel.ContentHolder = &list;
    panel.PanelTitle = &title;
    return panel;
}

// Builder behind kSubLevel. Unlike BuildThumbnail it returns its object still inactive, and waking
// it is left to the code that uses the template.
inline SceneObject& BuildSubLevel(SceneObject* parent) {
    SceneObject& holder = CreateUiObject("SubLevel", parent);
    holder.SetActive(false);
    ListPanel(holder);
    return holder;
}

// Items show a favourite toggle only where they carry media (their download state goes with it).
inline const char* kDocument = R"({"Collections": [
    {"Name": "Games", "Thumbnail": "", "CategoryData": [
        {"Name": "Puzzles", "Thumbnail": "", "CategoryData": [
            {"Name": "Deep", "UID": "deep", "IsFree": true, "UploadDate": "3", "ContentType": "App", "Data": {}}]},
        {"Name": "Racer", "UID": "racer", "IsFree": true, "UploadDate": "2", "ContentType": "App",
         "Data": {"GooglePlayLink": "https://store.invalid/racer"}}]},
    {"Name": "Locked", "UID": "locked", "IsFree": false, "UploadDate": "5", "ContentType": "App",
     "Data": {"AppImage": "https://content.zarvo.invalid/locked.png", "GooglePlayLink": "https://store.invalid/locked"}},
    {"Name": "Free", "UID": "free", "IsFree": true, "UploadDate": "4", "ContentType": "App",
     "Data": {"AppImage": "https://content.zarvo.invalid/free.png"}},
    {"Name": "Plain", "UID": "plain", "IsFree": true, "UploadDate": "1", "ContentType": "App",
     "Data": {"GooglePlayLink": "http://store.invalid/plain"}},
    {"Name": "Empty", "Thumbnail": ""}]})";

// Each test starts with a built catalogue that has no document yet and calls Show itself. This
// leaves room to add content types or a search panel first.
class CatalogueFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Build();
    }

    // Kept apart from SetUp so that a test can call it again after Restart, when the scene and the
    // templates have to be made anew.
    void Build() {
        // A portrait screen that the 900 by 1800 lists of ListPanel fit into.
        Eng().Input().SetScreenSize(1080, 1920);
        SceneObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        engine::Templates::Register(kThumbnail, BuildThumbnail);
        engine::Templates::Register(kSubLevel, BuildSubLevel);
        SceneObject& root = CreateUiObject("Catalogue", nullptr);
        // Everything below is added and wired while the root is inactive. Woken earlier, the
        // components would start with empty fields.
        root.SetActive(false);
        root.AddComponent<engine::Canvas>();
        root.AddComponent<game::UIViewController>();
        _catalogue = &root.AddComponent<CategorySystemInfo>();
        SceneObject& rootPanel = CreateUiObject("Root", &root);
        engine::LayoutRect::Of(rootPanel).FillParent();
        auto& rootUi = rootPanel.AddComponent<game::CategoryRoot>();
        rootUi.IsActiveOnStart = false;
        rootUi.Catalogue = _catalogue;
        SceneObject& content = CreateUiObject("Content", &rootPanel);
        // The root panel and the catalogue point at each other, and both links have to be in place
        // before the root is activated.
        _catalogue->Root = &rootUi;
        _catalogue->CategoryContent = &ListPanel(content);
        _catalogue->HybridThumbnailTemplate = kThumbnail;
        _catalogue->SubLevelPanelTemplate = kSubLevel;
        // With this off the lists stay empty until Show calls Initialize.
        _catalogue->AutoInit = false;
        _catalogue->ShowLoader = false;
        _catalogue->HasFavoriteCategory = true;
        // The type an item names in its ContentType decides what a click does: "App" opens a link
        // and "Media" downloads. Tests append further types, which can also match by an entry's
        // name.
        _catalogue->SupportedContentTypes = {{"App", {}, false, game::ClickActionTemplate::Of<game::ClickOnAppLinks>()},
                                             {"Media", {}, false, game::ClickActionTemplate::Of<game::DownloadMediaOnClick>()}};
        root.SetActive(true);
        // One frame for the new components to start in before a test calls Initialize.
        StepFrames(1);
    }

    // The default document is kDocument. The wait lets the root panel open and its list lay out,
    // so tests read the list straight afterwards.
    void Show(const std::string& document = kDocument) {
        _catalogue->Initialize(document);
        StepSeconds(1.5);
    }

    // Reads the entries behind the list and not its elements, so the order is that of the data. An
    // entry holds a category or an item, and the item is read only when there is no category.
    static std::vector<std::string> Names(const engine::ScrollList& list) {
        std::vector<std::string> names;
        for (const EntryRef& e : *list.Entries<EntryRef>()) names.push_back(e.category ? e.category->Name : e.item->Name);
        return names;
    }
    static engine::ScrollList& ListOf(game::UIPanel* panel) { return *panel->ContentHolder.Get(); }

    // The shown face of a list's element.
    static ThumbnailHelper& Thumbnail(engine::ScrollList& list, int index) {
        // The index counts entries from 0 in shown order, so it shifts when an entry is put in
        // front.
        SceneObject* element = list.ElementFor(index);
        EXPECT_NE(element, nullptr);
        std::vector<ThumbnailHelper*> faces;
        element->GetComponentsInChildren(faces);
        // The cell has two faces and the unused one is inactive, so the search should meet just
        // one. Two would mean that the hybrid had not chosen.
        EXPECT_EQ(faces.size(), 1u) << "one face shown";
        return *faces.front();
    }

    // The wait covers the opening of a sub-level. It also outlasts the reset time in which a
    // second press is ignored, so two Clicks in a row both count.
    void Click(engine::ScrollList& list, int index) {
        Thumbnail(list, index).Owner().GetComponent<engine::Button>()->Press();
        StepSeconds(1.5);
    }

    // Points into the scene and does not own it. After Restart it is good again only once Build
    // has set it.
    CategorySystemInfo* _catalogue = nullptr;
};

}  // namespace catalogue_test
