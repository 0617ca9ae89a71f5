// The tag index: case does not matter, prefixes match, short texts find nothing.

#include "game/catalogue/CategoryCollection.h"
#include "game/catalogue/SearchManager.h"

#include <gtest/gtest.h>

namespace {

using game::Item;
using game::SearchManager;

TEST(SearchManager, ThreeLettersFindEveryItemWithATagStartingWithThemWhateverTheCase) {
    Item a, b, c;
    a.Tags = "Runner,arcade";
    b.Tags = "runway,,puzzle";
    c.Tags = "";
    SearchManager::SetData({&a, &b, &c}, true);
    EXPECT_TRUE(SearchManager::GetItemForTag("ru").empty());
    const auto run = SearchManager::GetItemForTag("rUn");
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0], &a);  // RUNNER before RUNWAY
    EXPECT_EQ(run[1], &b);
    EXPECT_EQ(SearchManager::GetItemForTag("PUZZLE").size(), 1u);
    EXPECT_TRUE(SearchManager::GetItemForTag("xyz").empty());
    EXPECT_EQ(SearchManager::SearchData().size(), 4u);  // empty parts and untagged items add nothing

    SearchManager::SetData({&c}, true);
    EXPECT_TRUE(SearchManager::GetItemForTag("run").empty());
}

}  // namespace
