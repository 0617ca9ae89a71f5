// The catalogue over a small document: the root list and the sub-levels a click opens (and
// destroys when they close), favourites with their "Favorites" category and their way through
// a restart, the click actions of the content types, and the media downloads a thumbnail shows.

#include "engine/platform/Resources.h"
#include "engine/platform/SystemBrowser.h"
#include "game/foundation/LocalDataManager.h"
#include "tests/game/catalogue/CatalogueFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace catalogue_test;
using engine::SceneObject;
using game::CategorySystemInfo;
using game::EntryRef;
using game::ThumbnailHelper;

using CategorySystemInfoTest = CatalogueFixture;

// A click action that counts what it was told.
class CountClicks : public engine::Component, public game::ICategoryClickable {
public:
    void OnClick(CategorySystemInfo&, ThumbnailHelper& clickedOn) override {
        ++clicks;
        last = &clickedOn;
    }
    int clicks = 0;
    ThumbnailHelper* last = nullptr;
};
// A type of its own, so that the action for "Empty" can be told from the one for "Racer".
class CountOtherClicks : public CountClicks {};

TEST_F(CategorySystemInfoTest, EachCategoryOpensASubLevelThatIsDestroyedOnceItCloses) {
    Show();
    engine::ScrollList& root = ListOf(_catalogue->CategoryContent.Get());
    // The document has Games, Locked, Free, Plain, Empty. "Locked" has the latest date of all but
    // goes last, as it is not free.
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Games", "Empty", "Free", "Plain", "Locked"})) << "categories, then free items first";
    // Locked, Free and Plain from the root, Racer from Games and Deep from Puzzles.
    EXPECT_EQ(_catalogue->AllItems().size(), 5u) << "items of a sub-category are indexed too";

    Click(root, 0);
    game::UIPanel* games = _catalogue->SubLevelContent.Get();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->PanelTitle->Text(), "Games");
    EXPECT_EQ(Names(ListOf(games)), (std::vector<std::string>{"Puzzles", "Racer"}));
    EXPECT_EQ(_catalogue->CurrentParent->Name, "Games");

    Click(ListOf(games), 0);
    // A Ref tests false once its object is destroyed, which is what the checks after closing rely
    // on. A plain pointer could not show it.
    const engine::Ref<game::UIPanel> puzzles = _catalogue->SubLevelContent;
    ASSERT_TRUE(puzzles && puzzles.Get() != games);
    EXPECT_EQ(Names(ListOf(puzzles.Get())), (std::vector<std::string>{"Deep"}));

    // Taken while the panel is still alive, for the same check on Games further down.
    const engine::Ref<game::UIPanel> gamesRef = games;
    puzzles->PressBack();
    // The closed panel is destroyed only after its closing has run, so time has to pass before the
    // Ref is read.
    StepSeconds(1);
    EXPECT_FALSE(puzzles) << "a closed sub-level is gone";
    ASSERT_TRUE(gamesRef) << "the one it was opened over stays";
    EXPECT_EQ(_catalogue->SubLevelContent.Get(), gamesRef.Get());
    EXPECT_TRUE(gamesRef->IsPanelActive) << "and is shown again";

    gamesRef->PressBack();
    StepSeconds(1);
    EXPECT_FALSE(gamesRef);
    EXPECT_FALSE(_catalogue->SubLevelContent);
    EXPECT_TRUE(_catalogue->CategoryContent->IsPanelActive);
}

TEST_F(CategorySystemInfoTest, FavouritesGoInFrontOfTheRootAndLastThroughARestart) {
    Show();
    int populated = 0;
    // Subscribed after Show, so the first population is not counted and a 1 means exactly one
    // more.
    _catalogue->CallBackOnInitialize.Subscribe([&populated] { ++populated; });
    engine::ScrollList& root = ListOf(_catalogue->CategoryContent.Get());
    // Index 2 in Games, Empty, Free, Plain, Locked.
    Thumbnail(root, 2).FavToggle->SetIsOn(true);  // "Free"
    StepSeconds(1.5);
    // The first favourite brings the Favorites category into being at index 0, which moves every
    // other entry down by one.
    EXPECT_EQ(Names(root).front(), CategorySystemInfo::kFavoritesCategory);
    EXPECT_EQ(populated, 1);
    // A reference into the save record, so the later checks see each change without fetching the
    // list again.
    const auto& stored = game::LocalDataManager::Instance().SaveData.FavoriteItems->TagItemList;
    EXPECT_EQ(stored, (std::vector<std::string>{"free"}));

    Thumbnail(root, 5).FavToggle->SetIsOn(true);  // "Locked", one further down now
    StepSeconds(1.5);
    EXPECT_EQ(populated, 1) << "a second favourite does not populate again";
    EXPECT_EQ(stored, (std::vector<std::string>{"free", "locked"}));
    // The index still holds, because the second favourite added no entry to the root. The record
    // follows the toggle at once, with no time stepped.
    Thumbnail(root, 5).FavToggle->SetIsOn(false);
    EXPECT_EQ(stored, (std::vector<std::string>{"free"}));

    // The Favorites category opens the favourites, titled as its own.
    _catalogue->Root->PressFav();
    StepSeconds(1.5);
    EXPECT_EQ(_catalogue->SubLevelContent->PanelTitle->Text(), CategorySystemInfo::kYourFavorites);
    EXPECT_EQ(Names(ListOf(_catalogue->SubLevelContent.Get())), (std::vector<std::string>{"Free"}));
    _catalogue->SubLevelContent->PressBack();  // closing a sub-level saves
    StepSeconds(1);

    Restart();
    // The old scene is gone with the restart, so the catalogue is built again and can know its
    // favourites only from what was saved.
    Build();
    Show();
    // One and not two, since "locked" was switched off before the save.
    ASSERT_EQ(_catalogue->FavoriteItems().size(), 1u);
    EXPECT_EQ(_catalogue->FavoriteItems().front()->UID, "free");
    EXPECT_TRUE(ListOf(_catalogue->CategoryContent.Get()).Entries<EntryRef>()->front().category);
}

// The opener is a plain function with no state of its own, so the links go into a global that the
// test clears before use.
std::vector<std::string> gOpened;
bool RecordOpened(const char* url) {
    gOpened.emplace_back(url);
    return true;
}

TEST_F(CategorySystemInfoTest, AClickActsThroughEveryContentTypeItMatches) {
    // "Racer" now matches twice, by its content type "App" and by this name, so a single click
    // should run both actions.
    _catalogue->SupportedContentTypes.push_back({"Racer", {}, true, game::ClickActionTemplate::Of<CountClicks>()});
    _catalogue->SupportedContentTypes.push_back({"Empty", {}, false, game::ClickActionTemplate::Of<CountOtherClicks>()});
    gOpened.clear();
    engine::SystemBrowser::SetOpener(RecordOpened);
    Show();

    engine::ScrollList& root = ListOf(_catalogue->CategoryContent.Get());
    Click(root, 0);
    engine::ScrollList& games = ListOf(_catalogue->SubLevelContent.Get());
    // The same thumbnail is looked at after each click, which works as long as the Games sub-level
    // stays open.
    ThumbnailHelper& racer = Thumbnail(games, 1);
    Click(games, 1);
    EXPECT_EQ(gOpened, (std::vector<std::string>{"https://store.invalid/racer"})) << "by its content type, the app's link";
    // The click put the action on the thumbnail's own object as a component, so it can be found
    // there.
    auto* counter = racer.Owner().GetComponent<CountClicks>();
    ASSERT_NE(counter, nullptr) << "by its name, the action added to the thumbnail";
    EXPECT_EQ(counter->clicks, 1);

    // The 1.5 seconds of the last Click have passed, so the first press counts. The second follows
    // at once and is dropped. Clicks and opened links therefore both go from 1 to 2.
    racer.Owner().GetComponent<engine::Button>()->Press();
    racer.Owner().GetComponent<engine::Button>()->Press();
    StepSeconds(0.1);
    EXPECT_EQ(counter->clicks, 2) << "the action is kept, and a click within the reset time is ignored";
    EXPECT_EQ(gOpened.size(), 2u);
    std::vector<CountClicks*> counters;
    racer.Owner().GetComponents(counters);
    // The second counted click reused the component and did not add another.
    EXPECT_EQ(counters.size(), 1u);

    // A category with no level below acts through the content type of its name.
    _catalogue->SubLevelContent->PressBack();
    StepSeconds(1);
    // Index 1 of the root is "Empty". Its thumbnail can be reached again now that the sub-level
    // over it is closed.
    ThumbnailHelper& empty = Thumbnail(root, 1);
    Click(root, 1);
    auto* other = empty.Owner().GetComponent<CountOtherClicks>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->clicks, 1);

    // A locked item opens nothing (there is no store action here); a link that is not https is
    // refused.
    Click(root, 4);
    // Checked before the next click, so that the refusal found further down must come from
    // "Plain". "Locked" has an https link, so an attempt to open it would show in gOpened.
    EXPECT_FALSE(Logs().Contains("Link refused"));
    Click(root, 3);
    // Still the two openings of "Racer"; neither "Locked" nor "Plain" added one.
    EXPECT_EQ(gOpened.size(), 2u);
    EXPECT_TRUE(Logs().Contains("Link refused"));
    // The opener is set for the whole process and would stay in place for later tests.
    engine::SystemBrowser::SetOpener(nullptr);
}

TEST_F(CategorySystemInfoTest, AnItemsMediaDownloadsWithItsProgressAndAFailureLeavesItNotDownloaded) {
    namespace fs = std::filesystem;
    // Only art.png is put in the content folder, under the same path as in its link. The host can
    // never be reached, as names under .invalid do not resolve, so "Art" succeeds from this folder
    // and "Gone" fails.
    const fs::path bundled = DataDir() / "bundled";
    fs::create_directories(bundled / "media");
    fs::copy_file(fs::path(ZR_SOURCE_DIR) / "content/media/catalogue/wallpaper_small.png", bundled / "media/art.png");
    engine::Resources::SetContentRoot(bundled);
    Show(R"({"Collections": [
        {"Name": "Art", "UID": "art", "IsFree": true, "ContentType": "Media",
         "Data": {"Picture": "https://content.zarvo.invalid/media/art.png", "Note": "https://content.zarvo.invalid/a.txt"}},
        {"Name": "Gone", "UID": "gone", "IsFree": true, "ContentType": "Media",
         "Data": {"Picture": "https://content.zarvo.invalid/media/gone.png"}}]})");
    // Neither item has a date, and "Art" comes first as in the document.
    const game::Item& art = *_catalogue->AllItems()[0];
    // The text file under Note is also a link but does not count as media.
    EXPECT_EQ(_catalogue->MediaUrls(art), (std::vector<std::string>{"https://content.zarvo.invalid/media/art.png"}));

    engine::ScrollList& root = ListOf(_catalogue->CategoryContent.Get());
    ThumbnailHelper& artThumb = Thumbnail(root, 0);
    EXPECT_FALSE(artThumb.IsDownloaded());
    EXPECT_TRUE(artThumb.DownloadIcon->ActiveSelf());
    std::vector<float> progress;
    // Subscribed before the press, so that no step of the progress is missed.
    artThumb.Downloading.Subscribe([&progress](float p) { progress.push_back(p); });
    artThumb.Owner().GetComponent<engine::Button>()->Press();
    StepSeconds(1.5);
    EXPECT_TRUE(artThumb.IsDownloaded());
    EXPECT_TRUE(artThumb.PlayIcon->ActiveSelf());
    EXPECT_FALSE(artThumb.DownloadIcon->ActiveSelf());
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    ThumbnailHelper& goneThumb = Thumbnail(root, 1);
    goneThumb.Owner().GetComponent<engine::Button>()->Press();
    StepSeconds(1.5);
    // Matched letter for letter with the logged text, so its spelling matters here.
    EXPECT_TRUE(Logs().Contains("file Retrival error!!"));
    EXPECT_FALSE(goneThumb.IsDownloaded());
    EXPECT_TRUE(goneThumb.DownloadIcon->ActiveSelf());
    // Were the click still marked as taken after a failure, the next press would be ignored.
    EXPECT_FALSE(goneThumb.AlreadyClicked()) << "it can be tried again";
}

}  // namespace
