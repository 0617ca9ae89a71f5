// Reading the level data: what a cell's PatternID means, what makes a file unusable (with the
// pattern and cell named), and the fallback to the level data the game was built with.

#include "engine/platform/Resources.h"
#include "game/world/EObstacleTypes.h"
#include "game/world/LevelDataLoader.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace world_tests {
namespace {

using game::EObstacleTypes;
using game::LevelDataLoader;

// Parsing and knowing a type are separate steps: ParseObstacleType gives a value for 7 although no
// type has that number, while a name has to match exactly. Code that needs a real type must ask
// IsKnownObstacleType as well.
TEST(PatternId, NamesAndNumbersParseAndTheEmptyCellIsNoType) {
    struct Case {
        const char* id;
        std::optional<EObstacleTypes> type;
    };
    // "00" and "0" differ although both read as zero: the first is the empty cell and gives no
    // type, the second is Block1Tile, so the text has to be told apart before it becomes a number.
    // Numbers too big for an int stop at its limits, 99999999999 at the maximum, instead of
    // failing. Empty text and a leading space give no type.
    const Case cases[] = {
        {"00", std::nullopt},
        {"0", EObstacleTypes::Block1Tile},
        {"Block1Tile", EObstacleTypes::Block1Tile},
        {"Jump1x2", EObstacleTypes::Jump1x2},
        {"5", EObstacleTypes::SlideOnly},
        {"SlideOnly", EObstacleTypes::SlideOnly},
        {"7", static_cast<EObstacleTypes>(7)},
        {"99999999999", static_cast<EObstacleTypes>(std::numeric_limits<int>::max())},
        {"-99999999999", static_cast<EObstacleTypes>(std::numeric_limits<int>::min())},
        {"Jump3x3", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const Case& c : cases) {
        // The id is quoted in the message so that the empty and the space-led case can still be
        // read when they fail.
        EXPECT_EQ(game::ParseObstacleType(c.id), c.type) << '"' << c.id << '"';
    }
    EXPECT_FALSE(game::IsKnownObstacleType(static_cast<EObstacleTypes>(7)));
}

// The id is pasted in without JSON escaping, so it must hold no quote or backslash. Each cell gets
// the same CellPos of 0, 0, so a cell's place in a parsed grid can only come from where it stands
// in the nested arrays.
std::string Cell(const char* id) { return std::string(R"({"PatternID":")") + id + R"(","CellPos":{"Row":0,"Coulmn":0}})"; }

// The outer array gives the rows and each inner one a row's columns, so At(1, 0) is the first cell
// of the second inner array, "4". PatternID stays the text that was read: "0" and "SlideOnly" are
// not turned into types here.
TEST(LevelDataParse, ReadsRowsColumnsAndNames) {
    const std::string text = R"({"Levels":[{"Name":"First","UID":"a","Data":[[)" + Cell("00") + "," + Cell("0") + "," +
                             Cell("Jump1x1") + "],[" + Cell("4") + "," + Cell("00") + "," + Cell("SlideOnly") + "]]}]}";
    std::string problem;
    const std::optional<game::LevelData> data = LevelDataLoader::Parse(text, &problem);
    // A failed parse gives an empty optional, so the test has to stop here, with the reason
    // printed, before data is dereferenced.
    ASSERT_TRUE(data) << problem;
    ASSERT_EQ(data->Levels.size(), 1u);
    const game::ObstacleData& p = data->Levels[0];
    EXPECT_EQ(p.Name, "First");
    EXPECT_EQ(p.UID, "a");
    ASSERT_EQ(p.Data.Rows(), 2);
    ASSERT_EQ(p.Data.Columns(), 3);
    EXPECT_EQ(p.Data.At(0, 1).PatternID, "0");
    EXPECT_EQ(p.Data.At(1, 0).PatternID, "4");
    EXPECT_EQ(p.Data.At(1, 2).PatternID, "SlideOnly");
}

// Rows must be exactly three cells wide, and the position named is the first cell that is missing
// or too many: a row of 2 is reported at index 2, a row of 4 at index 3. The pattern's name
// follows its index only when there is one, as Levels[1] "Short" against plain Levels[0] shows.
TEST(LevelDataParse, RejectsWhatTheGameCannotLayAndSaysWhere) {
    const std::string good = "[" + Cell("00") + "," + Cell("00") + "," + Cell("00") + "]";
    struct Case {
        std::string text;
        std::string where;  // a fragment the problem must contain
    };
    const Case cases[] = {
        {"{\"Levels\": [", "not valid JSON"},
        // Beyond double range: the JSON library's out-of-range error, not a syntax error.
        {R"({"Levels":[{"Data":[[)" + Cell("00") + "," + Cell("00") + "," + Cell("00") + R"(]],"Weight":1e400}]})",
         "not valid JSON ([json.exception.out_of_range.406] number overflow parsing '1e400')"},
        {"[]", "\"Levels\""},
        {R"({"Levels":[]})", "holds no pattern"},
        {R"({"Levels":[{"Name":"A","Data":[)" + good + R"(]},{"Name":"Short","Data":[)" + good + ",[" + Cell("00") + "," +
             Cell("00") + "]]}]}",
         "Levels[1] \"Short\" Data[1][2]: the row has 2 cells"},
        {R"({"Levels":[{"Data":[[)" + Cell("00") + "," + Cell("00") + "," + Cell("00") + "," + Cell("00") + "]]}]}",
         "Levels[0] Data[0][3]: the row has 4 cells"},
        {R"({"Levels":[{"Name":"Odd","Data":[)" + good + ",[" + Cell("00") + "," + Cell("Jump3x3") + "," + Cell("00") +
             "]]}]}",
         "Levels[0] \"Odd\" Data[1][1]: unknown PatternID \"Jump3x3\""},
        {R"({"Levels":[{"Data":[[)" + Cell("00") + "," + Cell("Nine") + "," + Cell("00") + "]]}]}",
         "Data[0][1]: unknown PatternID \"Nine\""},
        {R"({"Levels":[{"Data":[[)" + Cell("00") + R"(,{"CellPos":{}},)" + Cell("00") + "]]}]}",
         "Levels[0] Data[0][1]: the cell has no PatternID"},
        {R"({"Levels":[{"Name":"NoGrid"}]})", "Levels[0] \"NoGrid\": the pattern has no \"Data\""},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that a message left by the case before cannot satisfy the search
        // below.
        std::string problem;
        EXPECT_FALSE(LevelDataLoader::Parse(c.text, &problem)) << c.text;
        EXPECT_NE(problem.find(c.where), std::string::npos) << "problem: " << problem << "\nwanted: " << c.where;
    }
}

// Unlike an unknown name, a number outside 0 to 5 does not reject the data. Comparing the whole
// list pins both count and order: nothing for the first pattern, then "9" and "-2" from left to
// right.
TEST(LevelDataParse, ANumberThatIsNoTypeIsTakenWithOneWarningNamingTheCell) {
    const std::string text = R"({"Levels":[{"Name":"A","Data":[[)" + Cell("00") + "," + Cell("1") + "," + Cell("00") +
                             R"(]]},{"Name":"Odd","Data":[[)" + Cell("00") + "," + Cell("00") + "," + Cell("00") + "],[" +
                             Cell("9") + "," + Cell("00") + "," + Cell("-2") + "]]}]}";
    std::string problem;
    std::vector<std::string> warnings;
    const std::optional<game::LevelData> data = LevelDataLoader::Parse(text, &problem, &warnings);
    ASSERT_TRUE(data) << problem;
    // The grid keeps the odd id as written; the warning does not replace it with a type.
    EXPECT_EQ(data->Levels[1].Data.At(1, 0).PatternID, "9");
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Levels[1] \"Odd\" Data[1][0]: PatternID \"9\" is no obstacle type (0 to 5); the default "
                            "type is laid there",
                            "Levels[1] \"Odd\" Data[1][2]: PatternID \"-2\" is no obstacle type (0 to 5); the default "
                            "type is laid there"}));
}

// The fallback rests on this text parsing, and ShippedCount reads its result unchecked. 40 is a
// floor, so patterns can be added without touching the test.
TEST(LevelDataParse, TheShippedLevelDataIsValidAndRich) {
    std::string problem;
    const std::optional<game::LevelData> data = LevelDataLoader::Parse(game::ShippedLevelDataText(), &problem);
    ASSERT_TRUE(data) << problem;
    EXPECT_GE(data->Levels.size(), 40u);
}

class LevelDataLoad : public testing_support::EngineFixture {
protected:
    // The root is set through a static call and would outlast the test, pointing later ones at
    // this test's directory, so it is cleared before the base fixture is torn down.
    void TearDown() override {
        engine::Resources::SetRoot({});
        EngineFixture::TearDown();
    }
    // Counts by parsing the built-in text directly, without going through Load, so the expected
    // value does not depend on the code path under test.
    size_t ShippedCount() const { return LevelDataLoader::Parse(game::ShippedLevelDataText())->Levels.size(); }
};

// One misspelled name costs the whole file, not just its cell. Comparing counts is enough to tell
// the sources apart: the edited file holds one pattern, the shipped data at least 40.
TEST_F(LevelDataLoad, ABrokenFileIsRejectedWithALogLineAndTheShippedDataIsPlayed) {
    const std::string broken = R"({"Levels":[{"Name":"Edited","Data":[[)" + Cell("00") + "," + Cell("Jum1x1") + "," +
                               Cell("00") + "]]}]}";
    {
        // The unnamed stream is destroyed at the semicolon, which flushes and closes the file
        // before Load opens it.
        std::ofstream(DataDir() / "LevelData.json") << broken;
    }
    engine::Resources::SetRoot(DataDir());
    const game::LevelData data = LevelDataLoader::Load();
    EXPECT_EQ(data.Levels.size(), ShippedCount());
    ASSERT_EQ(Logs().Lines().size(), 1u);
    EXPECT_EQ(Logs().Lines()[0],
              "LevelData rejected (resource \"LevelData\"): Levels[0] \"Edited\" Data[0][1]: unknown PatternID \"Jum1x1\" "
              "(\"00\" or an obstacle type's name or number 0 to 5); playing the shipped level data instead");
}

TEST_F(LevelDataLoad, AValidFileIsPlayedAsItIs) {
    {
        std::ofstream(DataDir() / "LevelData.json")
            << R"({"Levels":[{"Name":"Only","Data":[[)" + Cell("00") + "," + Cell("1") + "," + Cell("00") + "]]}]}";
    }
    engine::Resources::SetRoot(DataDir());
    const game::LevelData data = LevelDataLoader::Load();
    ASSERT_EQ(data.Levels.size(), 1u);
    EXPECT_EQ(data.Levels[0].Name, "Only");
    EXPECT_TRUE(Logs().Lines().empty());
}

// The loader keeps what it parsed across scene loads; an edit between loads must still be
// played, and a broken edit must not bring the previous file's records back.
TEST_F(LevelDataLoad, EachLoadPlaysTheFileAsItIsNow) {
    // Opening an ofstream this way truncates, so each call replaces the whole file. The name goes
    // into the JSON unescaped.
    const auto write = [&](const std::string& name) {
        std::ofstream(DataDir() / "LevelData.json")
            << R"({"Levels":[{"Name":")" + name + R"(","Data":[[)" + Cell("00") + "," + Cell("1") + "," + Cell("00") + "]]}]}";
    };
    engine::Resources::SetRoot(DataDir());
    write("First");
    EXPECT_EQ(LevelDataLoader::Load().Levels.at(0).Name, "First");
    EXPECT_EQ(LevelDataLoader::Load().Levels.at(0).Name, "First");
    // Same length as before: only the text tells the two files apart.
    write("Other");
    EXPECT_EQ(LevelDataLoader::Load().Levels.at(0).Name, "Other");
    {
        std::ofstream(DataDir() / "LevelData.json") << "{";
    }
    EXPECT_EQ(LevelDataLoader::Load().Levels.size(), ShippedCount());
    // The same text as before the broken edit: a rejection must not stick, and the loader has to
    // come back to the file once it is valid.
    write("Other");
    const game::LevelData& again = LevelDataLoader::Load();
    ASSERT_EQ(again.Levels.size(), 1u);
    EXPECT_EQ(again.Levels[0].Name, "Other");
    EXPECT_EQ(Logs().Lines().size(), 1u);  // the broken file's rejection, nothing else
}

// LoadText takes the text itself, so no file or root is needed, and its second argument is the
// label the log shows in parentheses. A double ends near 1.8e308, so 1e400 fails the whole parse
// although it sits in a field beside the PatternID.
TEST_F(LevelDataLoad, ANumberBeyondDoubleRangeFallsBackToTheShippedData) {
    const game::LevelData data = LevelDataLoader::LoadText(R"({"Levels":[{"Data":[[{"PatternID":"00","Row":1e400}]]}]})", "test");
    EXPECT_EQ(data.Levels.size(), ShippedCount());
    ASSERT_EQ(Logs().Lines().size(), 1u);
    EXPECT_TRUE(Logs().Contains("LevelData rejected (test): not valid JSON ([json.exception.out_of_range.406]"));
}

// The same warning text that Parse collects, here logged behind the source label while the pattern
// is still played.
TEST_F(LevelDataLoad, AnUnknownTypeNumberIsPlayedWithOneWarning) {
    const game::LevelData data =
        LevelDataLoader::LoadText(R"({"Levels":[{"Name":"P","Data":[[)" + Cell("7") + "," + Cell("00") + "," + Cell("00") + "]]}]}",
                                  "test");
    ASSERT_EQ(data.Levels.size(), 1u);
    EXPECT_EQ(Logs().Lines(), (std::vector<std::string>{"LevelData (test): Levels[0] \"P\" Data[0][0]: PatternID \"7\" is no "
                                                        "obstacle type (0 to 5); the default type is laid there"}));
}

TEST_F(LevelDataLoad, AResourceThatIsALinkOrTooLargeIsRefusedAndTheShippedDataIsPlayed) {
    const std::string valid = R"({"Levels":[{"Name":"Only","Data":[[)" + Cell("00") + "," + Cell("1") + "," + Cell("00") + "]]}]}";
    // The link's target is valid level data outside the root, so the link itself is the only
    // ground for refusal.
    std::ofstream(DataDir() / "elsewhere.json") << valid;
    std::filesystem::create_directories(DataDir() / "resources");
    std::filesystem::create_symlink(DataDir() / "elsewhere.json", DataDir() / "resources" / "LevelData.json");
    engine::Resources::SetRoot(DataDir() / "resources");
    EXPECT_EQ(LevelDataLoader::Load().Levels.size(), ShippedCount());
    EXPECT_TRUE(Logs().Contains("LevelData.json: is a symbolic link; playing the shipped level data instead"));

    Logs().Clear();
    // The link has to go first: opening it for writing would follow it, overwrite elsewhere.json
    // and leave a link in place for the second load.
    std::filesystem::remove(DataDir() / "resources" / "LevelData.json");
    std::string large = valid;
    // Trailing spaces are legal JSON whitespace, so the text stays valid and only its size can be
    // refused. It exceeds the limit by the length of the valid text.
    large.append(LevelDataLoader::kMaxFileBytes, ' ');
    std::ofstream(DataDir() / "resources" / "LevelData.json") << large;
    EXPECT_EQ(LevelDataLoader::Load().Levels.size(), ShippedCount());
    EXPECT_TRUE(Logs().Contains("LevelData.json: is larger than 1048576 bytes; playing the shipped level data instead"));
}

TEST_F(LevelDataLoad, AMissingResourceFallsBackToo) {
    engine::Resources::SetRoot(DataDir());
    EXPECT_EQ(LevelDataLoader::Load().Levels.size(), ShippedCount());
    EXPECT_TRUE(Logs().Contains("the resource is missing; playing the shipped level data instead"));
}

}  // namespace
}  // namespace world_tests
