// Reading the catalogue's document: items and categories told apart, unreadable entries
// skipped, and upload dates that are not numbers.

#include "game/catalogue/CategoryCollection.h"

#include <gtest/gtest.h>

namespace {

using game::Category;
using game::CategoryCollection;
using game::Item;

// Three of six entries are kept. A has a Data object and so is an item; B and D have none and are
// categories. The empty object, C with a number for Data and the entry with a number for Name are
// dropped without spoiling the rest.
TEST(CategoryCollection, EntriesAreItemsWithDataCategoriesOtherwiseAndTheRestIsSkipped) {
    const auto c = CategoryCollection::Read(R"({"Collections": [
        {"Name": "A", "Thumbnail": "t", "Data": {}},
        {"Name": "B", "Thumbnail": "t", "CategoryData": []},
        {},
        {"Name": "C", "Data": 3},
        {"Name": 4},
        {"Name": "D", "CategoryData": [{"Name": "E", "UID": "e", "Data": {"x": 1}}]}
    ]})");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->Collections.size(), 3u);
    EXPECT_EQ(std::get<Item>(c->Collections[0]).Name, "A");
    EXPECT_EQ(std::get<Category>(c->Collections[1]).Name, "B");
    const Category& d = std::get<Category>(c->Collections[2]);
    ASSERT_TRUE(d.CategoryData);
    // Data is kept as compact JSON text, so the space of the source is gone.
    EXPECT_EQ(std::get<Item>(d.CategoryData->front()).Data, R"({"x":1})");
    // A bad entry is skipped, but a document whose Collections is not an array, or that is not
    // JSON, gives no collection at all.
    EXPECT_FALSE(CategoryCollection::Read(R"({"Collections": 1})"));
    EXPECT_FALSE(CategoryCollection::Read("not json"));
}

struct DateCase {
    const char* text;
    int64_t seconds;
};

class UploadDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(UploadDateTest, AnUploadDateThatIsNotAWholeNumberReadsAsZero) {
    Item item;
    item.UploadDate = GetParam().text;
    EXPECT_EQ(item.UploadSeconds(), GetParam().seconds);
}

// The whole text has to be a number: "12abc" and "1.5" give 0 and not their leading 12 or 1. A
// minus sign is accepted, and the last value is more than int64_t can hold, so it gives 0 as well.
INSTANTIATE_TEST_SUITE_P(Dates, UploadDateTest,
                         ::testing::Values(DateCase{"1766000000", 1766000000}, DateCase{"", 0}, DateCase{"yesterday", 0},
                                           DateCase{"12abc", 0}, DateCase{"1.5", 0}, DateCase{"-60", -60},
                                           DateCase{"99999999999999999999", 0}));

}  // namespace
