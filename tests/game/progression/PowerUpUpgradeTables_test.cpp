// The upgrade tables as data: the shipped file is complete and makes every upgrade worth its
// price, a broken file is rejected with a sentence saying where and falls back to the built-in
// tables, and the built-in tables hold to the same rules.

#include "engine/platform/Resources.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/PowerUpUpgradeTables.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace progression_tests {
namespace {

using game::EPowerUpType;
using game::PowerUpUpgradeDetails;
using game::PowerUpUpgradeTables;

// What the game needs of its tables: every power-up once, the same number of levels for all,
// and each level lasting longer and costing more than the one below, with the scooter's
// shortest flight outlasting the landing's 3.5 s lead.
void ExpectPlayable(const std::vector<PowerUpUpgradeDetails>& tables) {
    // ASSERT leaves only this helper, not the test that called it. The size check guards
    // tables.front() below and, with the one-table-per-type count, rules out extra entries such as
    // a table for None.
    ASSERT_EQ(tables.size(), game::kAllPowerUpTypes.size());
    for (EPowerUpType type : game::kAllPowerUpTypes) {
        int found = 0;
        // Counting instead of stopping at the first match lets a duplicate fail as well as a
        // missing table: 0 and 2 are both not 1.
        for (const PowerUpUpgradeDetails& t : tables) found += t.EPowerUpType == type ? 1 : 0;
        EXPECT_EQ(found, 1) << game::ToString(type);
    }
    const size_t levels = tables.front().PowerupUprades.size();
    // With a single level the comparison loop below would run zero times and pass without checking
    // anything.
    EXPECT_GE(levels, 2u);
    for (const PowerUpUpgradeDetails& t : tables) {
        const auto name = game::ToString(t.EPowerUpType);
        // Must be an ASSERT: the loop indexes every table up to the first one's level count, so a
        // shorter table would be read past its end.
        ASSERT_EQ(t.PowerupUprades.size(), levels) << name;
        // Starts at 1 because each level is compared with the one before it. Both comparisons are
        // strict, so two levels with the same duration or price fail.
        for (size_t level = 1; level < levels; ++level) {
            EXPECT_GT(t.PowerupUprades[level].Value, t.PowerupUprades[level - 1].Value) << name << " level " << level;
            EXPECT_GT(t.PowerupUprades[level].Cost, t.PowerupUprades[level - 1].Cost) << name << " level " << level;
        }
        if (t.EPowerUpType == EPowerUpType::Scooter) {
            // Level 0 is the shortest flight, since the loop above requires the values to rise, so
            // checking it covers the higher levels too.
            EXPECT_GT(t.PowerupUprades[0].Value, game::PowerUpManager::kScooterPreDeactivateLead);
        }
    }
}

TEST(PowerUpUpgradeTables, TheShippedTablesAndTheBuiltInOnesArePlayable) {
    // The root is static state that outlives a test, and ResourceTest points it at its own
    // directory, so it is reset here to keep the result independent of test order.
    engine::Resources::SetRoot({});
    const std::optional<std::string> text = engine::Resources::LoadText(PowerUpUpgradeTables::kResourceName);
    ASSERT_TRUE(text.has_value()) << "resources/PowerUpUpgrades.json is missing";
    std::string problem;
    const auto shipped = PowerUpUpgradeTables::Parse(*text, &problem);
    ASSERT_TRUE(shipped.has_value()) << problem;
    ExpectPlayable(*shipped);
    ExpectPlayable(PowerUpUpgradeTables::Defaults());
}

// The entries are deliberately out of enum order and mix both spellings: number 3 comes first and
// must be Scooter at index 0, number 1 comes last and must be CoinDouble at index 3.
TEST(PowerUpUpgradeTables, TypesAreReadByNameOrNumberInFileOrder) {
    const auto tables = PowerUpUpgradeTables::Parse(R"({"PowerUpDetails": [
        {"EPowerUpType": 3, "PowerupUprades": [{"Value": 9, "Cost": 0}, {"Value": 11, "Cost": 70}]},
        {"EPowerUpType": "Magnet", "PowerupUprades": [{"Value": 10, "Cost": 0}, {"Value": 15.5, "Cost": 50}]},
        {"EPowerUpType": "Shield", "PowerupUprades": [{"Value": 8, "Cost": 0}, {"Value": 12, "Cost": 60}]},
        {"EPowerUpType": 1, "PowerupUprades": [{"Value": 7, "Cost": 0}, {"Value": 8, "Cost": 10}]}]})");
    ASSERT_TRUE(tables.has_value());
    ASSERT_EQ(tables->size(), 4u);
    EXPECT_EQ((*tables)[0].EPowerUpType, EPowerUpType::Scooter);
    EXPECT_EQ((*tables)[1].EPowerUpType, EPowerUpType::Magnet);
    // 15.5 has an exact float representation, so comparing with equality is sound.
    EXPECT_EQ((*tables)[1].PowerupUprades[1], (game::PowerUpUpgradeData{15.5f, 50}));
    EXPECT_EQ((*tables)[3].EPowerUpType, EPowerUpType::CoinDouble);
}

// The pointers own nothing. The JSON texts are literals or the namespace-scope strings below,
// which live as long as the tests run.
struct BrokenCase {
    const char* name;
    const char* json;
    const char* problem;  // a fragment of the sentence
};

// The engine fixture is needed for Logs(), where the rejection is checked.
class BrokenTablesTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<BrokenCase> {};

// Three valid tables of two levels each, without the enclosing array or a leading comma, so they
// can follow another entry or stand alone.
constexpr const char* kOthers = R"(
    {"EPowerUpType": "CoinDouble", "PowerupUprades": [{"Value": 10, "Cost": 0}, {"Value": 12, "Cost": 100}]},
    {"EPowerUpType": "Shield", "PowerupUprades": [{"Value": 10, "Cost": 0}, {"Value": 12, "Cost": 100}]},
    {"EPowerUpType": "Scooter", "PowerupUprades": [{"Value": 10, "Cost": 0}, {"Value": 12, "Cost": 100}]})";

// The given entry lands at index 0 and CoinDouble, Shield and Scooter at 1 to 3; the indexes in
// the expected sentences rely on this order.
std::string WithMagnet(const std::string& magnet) { return R"({"PowerUpDetails": [)" + magnet + "," + kOthers + "]}"; }

// The same text goes through both entry points. Parse returns nothing and fills in the reason;
// LoadText must log that very reason with its source label and return the defaults.
TEST_P(BrokenTablesTest, IsRejectedWithAReasonAndTheBuiltInTablesArePlayed) {
    const BrokenCase& c = GetParam();
    std::string problem;
    EXPECT_FALSE(PowerUpUpgradeTables::Parse(c.json, &problem).has_value());
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_EQ(PowerUpUpgradeTables::LoadText(c.json, "test"), PowerUpUpgradeTables::Defaults());
    EXPECT_TRUE(Logs().Contains("PowerUpUpgrades rejected (test): " + problem + "; using the built-in upgrade tables"));
}

const std::string kNegativeCost = WithMagnet(R"({"EPowerUpType": "Magnet", "PowerupUprades": [{"Value": 10, "Cost": 0}, {"Value": 12, "Cost": -500}]})");
const std::string kZeroDuration = WithMagnet(R"({"EPowerUpType": "Magnet", "PowerupUprades": [{"Value": 10, "Cost": 0}, {"Value": 0, "Cost": 100}]})");
// 1e300 fits a double, so it gets through the JSON parser and must be stopped by the duration's
// range check.
const std::string kHugeDuration = WithMagnet(R"({"EPowerUpType": "Magnet", "PowerupUprades": [{"Value": 10, "Cost": 0}, {"Value": 1e300, "Cost": 100}]})");
// 1e400 is too large even for a double, so the JSON parser itself refuses it and the sentence
// names no table or level.
const std::string kBeyondDouble = WithMagnet(R"({"EPowerUpType": "Magnet", "PowerupUprades": [{"Value": 10, "Cost": 0}, {"Value": 1e400, "Cost": 100}]})");
const std::string kFractionCost = WithMagnet(R"({"EPowerUpType": "Magnet", "PowerupUprades": [{"Value": 10, "Cost": 0}, {"Value": 12, "Cost": 99.5}]})");
// One level is accepted for Magnet itself; the mismatch is reported at the next table, CoinDouble,
// which has two.
const std::string kShortTable = WithMagnet(R"({"EPowerUpType": "Magnet", "PowerupUprades": [{"Value": 10, "Cost": 0}]})");
// Shield at index 0 meets the regular Shield at index 2, so the second one is blamed. Magnet is
// absent too, but the duplicate is what gets reported.
const std::string kDuplicate = WithMagnet(R"({"EPowerUpType": "Shield", "PowerupUprades": [{"Value": 10, "Cost": 0}, {"Value": 12, "Cost": 100}]})");
const std::string kNoneType = WithMagnet(R"({"EPowerUpType": "None", "PowerupUprades": [{"Value": 10, "Cost": 0}, {"Value": 12, "Cost": 100}]})");
const std::string kNoLevels = WithMagnet(R"({"EPowerUpType": "Magnet", "PowerupUprades": []})");
// The + 1 skips only the newline that opens the raw literal.
const std::string kMissingType = std::string(R"({"PowerUpDetails": [)") + (kOthers + 1) + "]}";

// Levels count from 0, so "level 1" is the second entry of a table. The case names become part of
// the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    PowerUpUpgradeTables, BrokenTablesTest,
    ::testing::Values(BrokenCase{"NotJson", "{\"PowerUpDetails\": [", "not valid JSON"},
                      BrokenCase{"NoList", R"({"Tables": []})", "no \"PowerUpDetails\" array"},
                      BrokenCase{"NegativeCost", kNegativeCost.c_str(), "PowerUpDetails[0] (Magnet) level 1: \"Cost\""},
                      BrokenCase{"FractionOfACoin", kFractionCost.c_str(), "level 1: \"Cost\" is not a whole number"},
                      BrokenCase{"ZeroDuration", kZeroDuration.c_str(), "level 1: \"Value\" is not a duration"},
                      BrokenCase{"DurationBeyondFloat", kHugeDuration.c_str(), "level 1: \"Value\" is not a duration above 0 and up to 3600 seconds"},
                      BrokenCase{"NumberBeyondDouble", kBeyondDouble.c_str(), "not valid JSON ([json.exception.out_of_range.406]"},
                      BrokenCase{"FewerLevels", kShortTable.c_str(), "PowerUpDetails[1] (CoinDouble): 2 levels where Magnet has 1"},
                      BrokenCase{"TwoShields", kDuplicate.c_str(), "PowerUpDetails[2]: a second table for Shield"},
                      BrokenCase{"NoneIsNoPowerUp", kNoneType.c_str(), "PowerUpDetails[0]: no power-up \"EPowerUpType\""},
                      BrokenCase{"NoLevels", kNoLevels.c_str(), "PowerUpDetails[0] (Magnet): no \"PowerupUprades\""},
                      BrokenCase{"AMissingPowerUp", kMissingType.c_str(), "there is no table for Magnet"}),
    [](const auto& info) { return std::string(info.param.name); });

class ResourceTest : public testing_support::EngineFixture {
protected:
    // Without the reset, later tests would look for resources in this test's data directory.
    void TearDown() override {
        engine::Resources::SetRoot({});
        EngineFixture::TearDown();
    }
};

// Two failures in a row: first the directory has no such file, then it has one with an empty list.
// The second Load must read the file anew for its own reason to appear in the log.
TEST_F(ResourceTest, AMissingOrBrokenFileIsLoggedAndTheBuiltInTablesArePlayed) {
    engine::Resources::SetRoot(DataDir());
    EXPECT_EQ(PowerUpUpgradeTables::Load(), PowerUpUpgradeTables::Defaults());
    EXPECT_TRUE(Logs().Contains("PowerUpUpgrades rejected (resource \"PowerUpUpgrades\"): the resource is missing"));

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(DataDir() / "PowerUpUpgrades.json") << R"({"PowerUpDetails": []})";
    EXPECT_EQ(PowerUpUpgradeTables::Load(), PowerUpUpgradeTables::Defaults());
    // An empty list is valid JSON and has the required array, so it fails for completeness
    // instead. All the tables are absent, yet the sentence names just Magnet.
    EXPECT_TRUE(Logs().Contains("PowerUpUpgrades rejected (resource \"PowerUpUpgrades\"): there is no table for Magnet; "
                                "using the built-in upgrade tables"));
}

}  // namespace
}  // namespace progression_tests
