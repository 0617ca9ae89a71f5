// The world's tuning files: the repetition ranges and the pickup weights, what makes them
// unusable, and the defaults the game falls back to.

#include "engine/platform/Resources.h"
#include "game/world/LevelGenerationData.h"
#include "game/world/PowerUpDetails.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace world_tests {
namespace {

using game::EPlatformTypes;
using game::LevelGenerationData;
using game::PowerUpSpawnWeights;

// A type may be given by name or by number, and 1 stands for StationRoofless. The list keeps the
// order of the JSON, which is why the checks can use fixed indices.
TEST(LevelGenerationData, ReadsARangePerTypeByNameOrNumber) {
    const auto data = LevelGenerationData::Parse(R"({"PlatformGenerationDataList":[
        {"EPlatformType":"Station","Repition":{"Min":0,"Max":0}},
        {"EPlatformType":1,"Repition":{"Min":3,"Max":3}},
        {"EPlatformType":"Road","Repition":{"Min":1,"Max":2.5}},
        {"EPlatformType":"Crossing","Repition":{"Min":1,"Max":1}},
        {"EPlatformType":"Highway","Repition":{"Min":2,"Max":4}}]})");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->PlatformGenerationDataList.size(), 5u);
    EXPECT_EQ(data->PlatformGenerationDataList[1].EPlatformType, EPlatformTypes::StationRoofless);
    EXPECT_FLOAT_EQ(data->PlatformGenerationDataList[2].Repition.Max, 2.5f);
    // The draws are random, so each range is tried repeatedly. Equal ends leave one result, 0 or
    // 3, and a maximum of 2.5 still allows only the whole numbers 1 and 2, never 3.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(data->PlatformGenerationDataList[0].Repition.RandomBetweenRangeInInt(), 0);
        EXPECT_EQ(data->PlatformGenerationDataList[1].Repition.RandomBetweenRangeInInt(), 3);
        const int road = data->PlatformGenerationDataList[2].Repition.RandomBetweenRangeInInt();
        EXPECT_TRUE(road == 1 || road == 2) << road;
    }
}

// All five types need an entry, and the message names the absent one. Most cases list only Road,
// yet they expect the complaint about that entry, so a bad entry has to be reported ahead of the
// types that are missing beside it.
TEST(LevelGenerationData, RejectsMissingTypesAndBadRanges) {
    const char* withoutHighway = R"({"PlatformGenerationDataList":[
        {"EPlatformType":"Station","Repition":{"Min":1,"Max":2}},
        {"EPlatformType":"StationRoofless","Repition":{"Min":1,"Max":2}},
        {"EPlatformType":"Road","Repition":{"Min":1,"Max":2}},
        {"EPlatformType":"Crossing","Repition":{"Min":1,"Max":2}}]})";
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"PlatformGenerationDataList":[{"EPlatformType":"Road","Repition":{"Min":1,"Max":1e400}}]})",
         "not valid JSON ([json.exception.out_of_range.406]"},
        {"{}", "no \"PlatformGenerationDataList\""},
        {withoutHighway, "no entry for Highway"},
        {R"({"PlatformGenerationDataList":[{"EPlatformType":"Tunnel","Repition":{"Min":1,"Max":2}}]})",
         "PlatformGenerationDataList[0]: no known \"EPlatformType\""},
        {R"({"PlatformGenerationDataList":[{"EPlatformType":"Road","Repition":{"Min":3,"Max":2}}]})",
         "(Road): the range 3 to 2 is not 0 <= Min <= Max <= 100"},
        // Counts a whole number of segments cannot hold, and one beyond float range.
        {R"({"PlatformGenerationDataList":[{"EPlatformType":"Road","Repition":{"Min":1,"Max":1e30}}]})",
         "(Road): the range 1 to 1e+30 is not"},
        {R"({"PlatformGenerationDataList":[{"EPlatformType":"Road","Repition":{"Min":1e300,"Max":1e301}}]})",
         "(Road): the range 1e+300 to 1e+301 is not"},
        {R"({"PlatformGenerationDataList":[{"EPlatformType":"Road","Repition":{"Min":-1,"Max":2}}]})",
         "(Road): the range -1 to 2 is not"},
        {R"({"PlatformGenerationDataList":[{"EPlatformType":"Road","Repition":{"Min":"1"}}]})",
         "(Road): no \"Repition\" with numbers Min and Max"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each case is judged by its own message.
        std::string problem;
        EXPECT_FALSE(LevelGenerationData::Parse(c.text, &problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// A weight may be 0 to 10 with 10 included: 10 is read, 10.5 is refused. The type can be a name or
// a number, 3 being Scooter, but None is refused because there would be nothing to pick up.
TEST(PowerUpSpawnWeights, ReadsWeightsAndRejectsWhatCannotBeDrawn) {
    const auto weights = PowerUpSpawnWeights::Parse(
        R"({"PowerUpDetails":[{"PowerUpType":"Magnet","SpawnProbability":0.3},{"PowerUpType":3,"SpawnProbability":10}]})");
    ASSERT_TRUE(weights);
    // The size is asserted before the entries are indexed, since a short list would make the next
    // lines read past its end.
    ASSERT_EQ(weights->size(), 2u);
    EXPECT_EQ((*weights)[1].PowerUpType, game::EPowerUpType::Scooter);
    EXPECT_FLOAT_EQ((*weights)[0].SpawnProbability, 0.3f);
    EXPECT_FLOAT_EQ((*weights)[1].SpawnProbability, 10.0f);
    struct Case {
        const char* text;
        const char* problem;
    };
    // Weights turn into draw-list entries: a huge one is a list of millions or a count no int
    // holds, and 1e400 is beyond what the JSON library reads at all.
    const Case cases[] = {
        {R"({"PowerUpDetails":[{"PowerUpType":"None","SpawnProbability":1}]})", "PowerUpDetails[0]: no power-up"},
        {R"({"PowerUpDetails":[{"PowerUpType":"Shield","SpawnProbability":-1}]})",
         "(Shield): \"SpawnProbability\" is not a number from 0 to 10"},
        {R"({"PowerUpDetails":[{"PowerUpType":"Shield","SpawnProbability":10.5}]})", "(Shield): \"SpawnProbability\""},
        {R"({"PowerUpDetails":[{"PowerUpType":"Magnet","SpawnProbability":2e7}]})", "(Magnet): \"SpawnProbability\""},
        {R"({"PowerUpDetails":[{"PowerUpType":"Magnet","SpawnProbability":2.2e8}]})", "(Magnet): \"SpawnProbability\""},
        {R"({"PowerUpDetails":[{"PowerUpType":"Magnet","SpawnProbability":1e400}]})", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(PowerUpSpawnWeights::Parse(c.text, &problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

class TuningLoad : public testing_support::EngineFixture {
protected:
    // Puts the static root back before the base teardown, so that tests run later do not look for
    // their tuning files in this test's directory.
    void TearDown() override {
        engine::Resources::SetRoot({});
        EngineFixture::TearDown();
    }
};

TEST_F(TuningLoad, TheShippedFilesLoadWithoutAComplaint) {
    const LevelGenerationData ranges = LevelGenerationData::Load();
    EXPECT_EQ(ranges.PlatformGenerationDataList.size(), 5u);
    const std::vector<game::PowerUpDetails> weights = PowerUpSpawnWeights::Load();
    EXPECT_EQ(weights.size(), 4u);
    // The empty log is what proves the files were read: the fallbacks also give 5 ranges and 4
    // weights, so the counts alone would pass even if both files had been rejected.
    EXPECT_TRUE(Logs().Lines().empty());
}

// The two files fail at different stages. The first is valid JSON whose list is the number 3
// instead of an array, the second does not parse at all. Each loader falls back on its own, so
// both rejections have to appear in the log.
TEST_F(TuningLoad, BrokenFilesFallBackToTheDefaultsWithALogLine) {
    // Each stream is a temporary that closes at its semicolon, so both files are complete on disk
    // before the loads below.
    std::ofstream(DataDir() / "LevelGeneration.json") << "{\"PlatformGenerationDataList\": 3}";
    std::ofstream(DataDir() / "PowerUpSpawn.json") << "[";
    engine::Resources::SetRoot(DataDir());
    const LevelGenerationData ranges = LevelGenerationData::Load();
    ASSERT_EQ(ranges.PlatformGenerationDataList.size(), 5u);
    // Every type gets the range 1 to 3 when the file is refused, as the log line says; the first
    // entry stands for the rest here.
    EXPECT_FLOAT_EQ(ranges.PlatformGenerationDataList[0].Repition.Min, 1.0f);
    EXPECT_FLOAT_EQ(ranges.PlatformGenerationDataList[0].Repition.Max, 3.0f);
    // The weights are loaded only now, so this call is what writes the PowerUpSpawn line checked
    // at the end.
    EXPECT_EQ(PowerUpSpawnWeights::Load().size(), 4u);
    EXPECT_TRUE(Logs().Contains("LevelGeneration rejected: there is no \"PlatformGenerationDataList\" array; every "
                                "segment type repeats 1 to 3 times"));
    EXPECT_TRUE(Logs().Contains("PowerUpSpawn rejected: not valid JSON"));
}

}  // namespace
}  // namespace world_tests
