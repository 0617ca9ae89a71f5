// The catalogue root's presses: what the new arrivals, the free items and the search list, each
// in a sub-level or panel of its own.

#include "engine/ui/TextField.h"
#include "game/catalogue/CategorySearchPanel.h"
#include "tests/game/catalogue/CatalogueFixture.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using namespace catalogue_test;

class CategoryRootTest : public CatalogueFixture {
protected:
    // PressNew takes no time to compare with, so the dates in the document are set against the
    // real clock.
    static int64_t Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
    static std::string Item(const std::string& name, int64_t uploaded, bool free, const std::string& tags) {
        return R"({"Name": ")" + name + R"(", "UID": ")" + name + R"(", "IsFree": )" + (free ? "true" : "false") +
               R"(, "UploadDate": ")" + std::to_string(uploaded) + R"(", "Tags": ")" + tags + R"(", "Data": {}})";
    }

    // "Fresh" is an hour short of a week, which leaves it new however slowly the test runs. "Week"
    // is a full week old and only gets older, "Future" lies ten minutes ahead, and "Dated" has the
    // date 0.
    void ShowItems() {
        const int64_t week = 7 * 24 * 3600;
        Show(R"({"Collections": [{"Name": "All", "CategoryData": [)" + Item("Fresh", Now() - week + 3600, false, "arcade") + "," +
             Item("Week", Now() - week, true, "Arcane,puzzle") + "," + Item("Future", Now() + 600, true, "racing") + "," +
             Item("Dated", 0, true, "") + "]}]}");
    }

    // Looks up SubLevelContent at each call, because each press opens another sub-level.
    std::vector<std::string> SubLevelNames() { return Names(ListOf(_catalogue->SubLevelContent.Get())); }
};

TEST_F(CategoryRootTest, NewArrivalsAreUnderAWeekOldAndFreeForYouListsTheFreeItems) {
    ShowItems();
    _catalogue->Root->PressNew();
    StepSeconds(1.5);
    EXPECT_EQ(_catalogue->SubLevelContent->PanelTitle->Text(), game::CategorySystemInfo::kNewArrivals);
    // A date ahead of the clock counts as new and sorts first. "Fresh" is listed although it is
    // not free.
    EXPECT_EQ(SubLevelNames(), (std::vector<std::string>{"Future", "Fresh"})) << "6 days 23 hours old is new, 7 days is not";

    // The first sub-level is closed before the next press, so that the second list is read from a
    // panel of its own.
    _catalogue->SubLevelContent->PressBack();
    StepSeconds(1);
    _catalogue->Root->PressFree();
    StepSeconds(1.5);
    EXPECT_EQ(_catalogue->SubLevelContent->PanelTitle->Text(), game::CategorySystemInfo::kFreeForYou);
    // "Fresh" is missing because it is not free, and "Dated" with its 0 comes last.
    EXPECT_EQ(SubLevelNames(), (std::vector<std::string>{"Future", "Week", "Dated"})) << "newest first";
}

TEST_F(CategoryRootTest, SearchFindsNothingBelowThreeLettersAndEveryMatchingItemOnceFromThree) {
    SceneObject& holder = CreateUiObject("Search", &_catalogue->Root->Owner());
    // Wired while inactive like the fixture's panels, then woken under a root that is already
    // running.
    holder.SetActive(false);
    auto& field = CreateUiObject("Field", &holder).AddComponent<engine::TextField>();
    auto& hint = CreateUiObject("Hint", &holder).AddComponent<engine::TextLabel>();
    SceneObject& listObject = CreateUiObject("List", &holder);
    engine::LayoutRect::Of(listObject).Place({0.5f, 0.5f}, {0, 0}, {900, 1800});
    auto& search = holder.AddComponent<game::CategorySearchPanel>();
    search.IsActiveOnStart = false;
    search.ContentHolder = &listObject.AddComponent<engine::ScrollList>();
    search.Catalogue = _catalogue;
    search.SearchField = &field;
    search.HintText = &hint;
    holder.SetActive(true);
    // PressSearch opens the panel through this field, so it is set before the press.
    _catalogue->Root->SearchPanel = &search;
    ShowItems();

    _catalogue->Root->PressSearch();
    StepSeconds(1);
    EXPECT_TRUE(search.IsPanelActive);
    EXPECT_TRUE(field.IsFocused()) << "the field has the keyboard";
    // Reads the item of each result unchecked, which holds because the search gives items and not
    // categories such as "All".
    const auto found = [&search] {
        std::vector<std::string> names;
        for (const game::EntryRef& e : search.Found()) names.push_back(e.item->Name);
        return names;
    };
    // The search runs within SetText, so no time is stepped before the checks. "AR" occurs in two
    // items' tags and still finds nothing, being one letter short.
    field.SetText("AR");
    EXPECT_TRUE(found().empty());
    EXPECT_EQ(hint.Text(), game::CategorySearchPanel::kTypeMore);
    field.SetText("ARC");
    // "arcade" and "Arcane" both contain the text, while "racing" does not.
    EXPECT_EQ(found(), (std::vector<std::string>{"Fresh", "Week"})) << "arcade and arcane, whatever the case";
    EXPECT_EQ(Names(*search.ContentHolder.Get()), found());
    // Three letters are enough to search, so the hint now speaks of the result and no longer asks
    // for more.
    field.SetText("zzz");
    EXPECT_EQ(hint.Text(), game::CategorySearchPanel::kNothingFound);
}

}  // namespace
