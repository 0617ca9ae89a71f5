// The player record and the profile as JSON texts in the local data store.

#include "game/progression/PlayerData.h"
#include "game/run/GameSaveData.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace run_tests {
namespace {

using game::EConsumables;
using game::EPowerUpType;
using game::PlayerData;
using game::GameSaveData::PlayerProfile;

// Turns the player record and the profile into JSON text and back, with exact strings for the
// fresh state and equality for filled ones. Reading works onto an existing object: entries in the
// text replace its values, absent ones keep theirs, and a refused text changes nothing. The
// parameterised test runs that last rule over a list of bad texts. The profile tests add how
// achievement amounts build up.
TEST(PlayerDataJson, ANewRecordIsWrittenWithTheMapsInTheirOrder) {
    EXPECT_EQ(ToJsonText(PlayerData{}),
              R"({"IsWelcomeScreenShown":false,"IsFTUEComplete":false,"HighestRunDistance":0,"Coins":0,)"
              R"("ConsumablesCount":{"ScoreDouble":1,"ExtraLife":1,"HeadStart":1},)"
              R"("PowerUpLevels":{"Shield":0,"Magnet":0,"CoinDouble":0,"Scooter":0}})");
}

TEST(PlayerDataJson, ARecordReadsBackAsItWasWritten) {
    PlayerData record;
    record.IsWelcomeScreenShown = true;
    // Above the 32-bit range, so a coin count narrowed on the way out or in would not compare
    // equal.
    record.Coins = 9'000'000'000;
    record.ConsumablesCount[EConsumables::HeadStart] = 4;
    record.PowerUpLevels[EPowerUpType::Scooter] = 3;
    PlayerData read;
    ASSERT_TRUE(FromJsonText(ToJsonText(record), read));
    EXPECT_EQ(read, record);
}

TEST(PlayerDataJson, StoredEntriesReplaceTheDefaultsInPlaceAndMissingOnesStay) {
    PlayerData read;
    // The text names HeadStart before ExtraLife, the reverse of the map's own order, and leaves
    // out ScoreDouble.
    ASSERT_TRUE(FromJsonText(R"({"Coins":5,"ConsumablesCount":{"HeadStart":0,"ExtraLife":7},"PowerUpLevels":{"Magnet":2}})",
                             read));
    EXPECT_EQ(read.Coins, 5);
    EXPECT_FALSE(read.IsFTUEComplete);
    // Copied into a vector of pairs so that the order is compared too: the map keeps its default
    // order whatever the order in the text, and ScoreDouble keeps its default of 1.
    const std::vector<std::pair<EConsumables, int>> consumables(read.ConsumablesCount.begin(), read.ConsumablesCount.end());
    EXPECT_EQ(consumables, (std::vector<std::pair<EConsumables, int>>{
                               {EConsumables::ScoreDouble, 1}, {EConsumables::ExtraLife, 7}, {EConsumables::HeadStart, 0}}));
    EXPECT_EQ(read.PowerUpLevels.Get(EPowerUpType::Magnet), 2);
    EXPECT_EQ(read.PowerUpLevels.Get(EPowerUpType::Shield), 0);
    // Three of the four levels were not in the text and are still there.
    EXPECT_EQ(read.PowerUpLevels.Size(), 4u);
}

TEST(PlayerDataJson, AnUnknownMapKeyIsDropped) {
    PlayerData read;
    // An unknown name does not fail the read. It is skipped, the map stays at four entries, and
    // the known key beside it is still applied.
    ASSERT_TRUE(FromJsonText(R"({"PowerUpLevels":{"Jetpack":3,"Shield":1}})", read));
    EXPECT_EQ(read.PowerUpLevels.Size(), 4u);
    EXPECT_EQ(read.PowerUpLevels.Get(EPowerUpType::Shield), 1);
}

// An empty fixture that supplies the text under test as its parameter.
class PlayerDataRejectTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PlayerDataRejectTest, ATextThatIsNotARecordLeavesTheRecordAlone) {
    PlayerData read;
    // A value that differs from the default of 0, so that both a partial read and a reset of the
    // record would be noticed.
    read.Coins = 12;
    EXPECT_FALSE(FromJsonText(GetParam(), read));
    EXPECT_EQ(read.Coins, 12);
}

// Covers texts that are not an object, values of the wrong kind, such as a number for a flag, and
// numbers too large for their field. 9999999999 exceeds the 2,147,483,647 that a 32-bit count can
// hold.
INSTANTIATE_TEST_SUITE_P(PlayerDataJson, PlayerDataRejectTest,
                         ::testing::Values("", "not json", "[1,2]", R"({"Coins":"many"})", R"({"IsFTUEComplete":1})",
                                           R"({"ConsumablesCount":{"ExtraLife":"one"}})", R"({"PowerUpLevels":[0,1]})",
                                           R"({"ConsumablesCount":{"ExtraLife":9999999999}})",
                                           // Beyond 64 signed bits: not the negative number its bits make.
                                           R"({"Coins":18446744073709551615})",
                                           R"({"ConsumablesCount":{"ExtraLife":18446744073709551615}})"));

TEST(PlayerProfileJson, SetDataAddsToAnEntryOrAppendsOne) {
    PlayerProfile profile("Guest");
    // The list is absent rather than empty until the first entry is added, and the next test shows
    // it written as null.
    EXPECT_FALSE(profile.AchievementDataList.has_value());
    profile.SetData("Distance", 100);
    profile.SetData("Coins", 5);
    profile.SetData("Distance", 20);
    ASSERT_TRUE(profile.AchievementDataList.has_value());
    // Distance is 100 + 20 = 120 and keeps its first place; the second call adds to the entry
    // instead of appending another.
    EXPECT_EQ(*profile.AchievementDataList,
              (std::vector<game::GameSaveData::ZarvoAchievementData>{{"Distance", 120}, {"Coins", 5}}));
}

TEST(PlayerProfileJson, AProfileReadsBackAsItWasWritten) {
    PlayerProfile profile("Guest");
    EXPECT_EQ(ToJsonText(profile), R"({"PlayerName":"Guest","AchievementDataList":null})");
    profile.SetName("Rin");
    profile.SetData("Slide", 3);
    PlayerProfile read;
    ASSERT_TRUE(FromJsonText(ToJsonText(profile), read));
    EXPECT_EQ(read, profile);
    // A wrong name type refuses the text, and the profile read before it must stay intact.
    EXPECT_FALSE(FromJsonText(R"({"PlayerName":7})", read));
    EXPECT_EQ(read, profile);
}

}  // namespace
}  // namespace run_tests
