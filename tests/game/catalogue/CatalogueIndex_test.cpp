// What the catalogue lists: the two indexed levels, newest first, new arrivals, the shown order
// of a list, and favourites kept by UID in the save record.

#include "game/catalogue/CatalogueIndex.h"
#include "game/foundation/LocalSaveData.h"

#include <gtest/gtest.h>

namespace {

using game::CatalogueIndex;
using game::CategoryCollection;
using game::Item;

// A fixed time, handed to NewArrivals, so that ages do not depend on the day the test runs.
constexpr int64_t kNow = 1800000000;
constexpr int64_t kDay = 24 * 60 * 60;

// The UID doubles as the name. The upload date is written as text and the position as a number,
// and the Data object, though empty, is what makes the entry an item and not a category.
std::string ItemJson(const std::string& uid, int64_t uploaded, bool free, int position = 0) {
    return R"({"Name": ")" + uid + R"(", "UID": ")" + uid + R"(", "UploadDate": ")" + std::to_string(uploaded) +
           R"(", "IsFree": )" + (free ? "true" : "false") + R"(, "PositionInList": )" + std::to_string(position) +
           R"(, "Data": {}})";
}

// "top" lies at the root, "fresh" and "week" in Games, "sub" in Games/Sub and "deep" in
// Games/Sub/Deep. "fresh" is 6 days 23 hours old and "week" exactly 7 days, one on each side of
// the limit for new arrivals.
CategoryCollection Catalogue() {
    const std::string text = R"({"Collections": [)" + ItemJson("top", kNow - 10 * kDay, true) +
                             R"(, {"Name": "Games", "CategoryData": [)" + ItemJson("fresh", kNow - 6 * kDay - 23 * 3600, false) +
                             "," + ItemJson("week", kNow - 7 * kDay, true) + R"(, {"Name": "Sub", "CategoryData": [)" +
                             ItemJson("sub", kNow, true) + R"(, {"Name": "Deep", "CategoryData": [)" + ItemJson("deep", kNow, true) +
                             "]}]}]}]}";
    return *CategoryCollection::Read(text);
}

std::vector<std::string> Uids(const std::vector<const Item*>& items) {
    std::vector<std::string> out;
    for (const Item* item : items) out.push_back(item->UID);
    return out;
}

TEST(CatalogueIndex, TwoLevelsAreIndexedNewestFirstAndNewArrivalsAreUnderSevenDaysOld) {
    const CategoryCollection collection = Catalogue();
    CatalogueIndex index;
    index.Build(collection);
    EXPECT_EQ(index.AllCategories.size(), 2u);  // Games and Sub; Deep, two levels down, is browsed only
    // By age: "sub" 0 days, "fresh" just under 7, "week" 7 and "top" 10. "deep" is as new as "sub"
    // but is left out with its category.
    EXPECT_EQ(Uids(index.AllItems), (std::vector<std::string>{"sub", "fresh", "week", "top"}));
    EXPECT_EQ(Uids(index.AllFreeItems), (std::vector<std::string>{"sub", "week", "top"}));
    EXPECT_EQ(Uids(index.AllPremiumItems), (std::vector<std::string>{"fresh"}));
    // At exactly 7 * kDay "week" is already too old, so the limit itself is not included.
    EXPECT_EQ(Uids(index.NewArrivals(kNow)), (std::vector<std::string>{"sub", "fresh"}));
}

TEST(CatalogueIndex, AListShowsCategoriesThenItemsByPositionWithTheFreeOnesFirst) {
    // The document order is two, one, Cat, three, which differs from the expected one, so the
    // order has to come from Arrange.
    const auto c = *CategoryCollection::Read(R"({"Collections": [)" + ItemJson("two", 0, true, 2) + "," +
                                             ItemJson("one", 0, false, 1) + "," + R"({"Name": "Cat"},)" +
                                             ItemJson("three", 0, true, 3) + "]}");
    const auto shown = CatalogueIndex::Arrange(game::EntryRef::Of(c.Collections), true);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[0].category);
    EXPECT_EQ(shown[1].item->UID, "two");
    EXPECT_EQ(shown[2].item->UID, "three");
    // "one" has the lowest position, 1, and still comes last because it is not free. Position only
    // decides among the free ones, 2 before 3.
    EXPECT_EQ(shown[3].item->UID, "one");
}

TEST(CatalogueIndex, FavouritesAreStoredByUidAndFoundAgainFromTheSaveRecord) {
    const CategoryCollection collection = Catalogue();
    game::LocalSaveData save;
    CatalogueIndex index;
    index.Build(collection);
    index.InitFavoriteItems(save);
    ASSERT_TRUE(save.FavoriteItems);  // made empty when missing
    // AllItems is newest first, so index 2 is "week" and index 0 is "sub".
    EXPECT_TRUE(index.AddFavoriteTag(*index.AllItems[2], save));
    EXPECT_TRUE(index.AddFavoriteTag(*index.AllItems[0], save));
    EXPECT_FALSE(index.AddFavoriteTag(*index.AllItems[0], save));
    // The record keeps the order of adding, and the refused second "sub" left no duplicate.
    EXPECT_EQ(save.FavoriteItems->TagItemList, (std::vector<std::string>{"week", "sub"}));

    CatalogueIndex restarted;
    restarted.Build(collection);
    restarted.InitFavoriteItems(save);
    // The record says week, sub, yet the restored favourites come newest first.
    EXPECT_EQ(Uids(restarted.FavoriteItems), (std::vector<std::string>{"sub", "week"}));
    EXPECT_TRUE(restarted.RemoveFavoriteTag(*restarted.AllItems[0], save));
    // Removing what is no longer a favourite reports false and leaves the record alone.
    EXPECT_FALSE(restarted.RemoveFavoriteTag(*restarted.AllItems[0], save));
    EXPECT_EQ(save.FavoriteItems->TagItemList, (std::vector<std::string>{"week"}));
}

}  // namespace
