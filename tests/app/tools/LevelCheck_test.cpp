// `zarvo-run --check-level FILE`: the verdict and exit code for a good file, a file with an
// impassable pattern, a file the game would reject, the warnings of what is taken but not laid as
// written, and the files refused unread (a device, a link, one past the size cap).

#include "app/tools/LevelCheck.h"
#include "game/world/LevelDataLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes level JSON to a temporary file, runs the check on it with both output streams captured,
// and compares the exit code and the text. The code is 0 for a file that passes, even with
// warnings, 1 when a pattern has no way through, and 2 when the file is rejected or cannot be
// read. Verdicts and warnings are looked for on stdout, rejections and refusals on stderr.
class LevelCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the file name, so tests run in parallel processes do
        // not overwrite each other's file.
        _path = std::filesystem::temp_directory_path() /
                ("zarvo-level-check-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
    }
    // Removing a path that is already gone is no error, so a test may delete the file itself.
    void TearDown() override { std::filesystem::remove(_path); }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // check opens it.
    void Write(const std::string& text) { std::ofstream(_path) << text; }
    // Replaces both strings on each call, so a second run in one test sees nothing of the first.
    int Run(std::string& out, std::string& err) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = app::RunLevelCheck(_path.string());
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return code;
    }
    // One row of three cells: the middle argument is the cell reported as [1], as in Data[0][1].
    static std::string Row(const char* a, const char* b, const char* c) {
        return std::string("[{\"PatternID\":\"") + a + "\"},{\"PatternID\":\"" + b + "\"},{\"PatternID\":\"" + c + "\"}]";
    }

    std::filesystem::path _path;
};

TEST_F(LevelCheck, TheShippedFilePasses) {
    Write(std::string(game::ShippedLevelDataText()));
    std::string out, err;
    EXPECT_EQ(Run(out, err), 0) << out << err;
    EXPECT_NE(out.find("each with a way through on every segment at every speed from 10 to 25"), std::string::npos) << out;
}

TEST_F(LevelCheck, AnImpassablePatternIsReportedWithItsFirstImpassableRow) {
    const std::string empty = Row("00", "00", "00");
    // Three empty rows come first, so the closed row has index 3, the number the report must give:
    // rows count from 0.
    Write("{\"Levels\":[{\"Name\":\"Fine\",\"Data\":[" + Row("00", "Jump1x1", "00") + "]},{\"Name\":\"Wall\",\"Data\":[" +
          empty + "," + empty + "," + empty + "," + Row("Block1Tile", "0", "Block1Tile") + "]}]}");
    std::string out, err;
    EXPECT_EQ(Run(out, err), 1);
    EXPECT_NE(out.find("Levels[1] \"Wall\" on"), std::string::npos) << out;
    EXPECT_NE(out.find("no way past row 3 at speed 10 from lane 0"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"Fine\""), std::string::npos) << out;
    EXPECT_NE(out.find("1 problem(s) in 2 patterns"), std::string::npos) << out;
}

TEST_F(LevelCheck, WhatTheGameTakesButDoesNotLayAsWrittenIsWarnedOf) {
    const std::string empty = Row("00", "00", "00");
    std::string rows = Row("00", "7", "00");
    // Adds rows 1 to 9 to row 0, ten in all; a segment takes rows 0 to 7, which leaves 8 and 9 for
    // the warning.
    for (int r = 1; r < 10; ++r) rows += "," + empty;
    Write("{\"Levels\":[{\"Name\":\"Long\",\"Data\":[" + rows + "]},{\"Name\":\"Short\",\"Data\":[" + empty + "]}]}");
    std::string out, err;
    EXPECT_EQ(Run(out, err), 0) << out << err;
    EXPECT_NE(out.find("warning: Levels[0] \"Long\" Data[0][1]: PatternID \"7\" is no obstacle type"), std::string::npos)
        << out;
    EXPECT_NE(out.find("warning: Levels[0] \"Long\": rows 8 to 9 are never laid (a segment has 8 tile rows)"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("\"Short\""), std::string::npos) << out;
}

TEST_F(LevelCheck, AFileTheGameWouldRejectSaysWhereAndExitsTwo) {
    // A misspelt name is rejected with code 2, while the "7" of the test before is warned of and
    // still passes.
    Write("{\"Levels\":[{\"Name\":\"Typo\",\"Data\":[" + Row("00", "Jupm1x1", "00") + "]}]}");
    std::string out, err;
    EXPECT_EQ(Run(out, err), 2);
    EXPECT_NE(err.find("rejected: Levels[0] \"Typo\" Data[0][1]: unknown PatternID \"Jupm1x1\""), std::string::npos) << err;
    std::filesystem::remove(_path);
    EXPECT_EQ(Run(out, err), 2);
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
}

TEST(LevelCheckInput, ADeviceALinkOrAnOversizedFileIsRefusedAtOnce) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zarvo-level-check-input";
    // Clears what an interrupted run may have left: creating the link would throw if it already
    // existed.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "level.json") << game::ShippedLevelDataText();
    std::filesystem::create_symlink(dir / "level.json", dir / "link.json");
    // One byte past the cap, the smallest size that must be refused.
    std::ofstream(dir / "large.json") << std::string(game::LevelDataLoader::kMaxFileBytes + 1, ' ');
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    // /dev/zero never ends, so a check that read to the end before looking at the file's type
    // would not return. The link leads to the shipped level text, so its content gives no reason
    // to refuse it.
    const Case cases[] = {
        {"/dev/zero", "is not a regular file"},
        {dir, "is not a regular file"},
        {dir / "link.json", "is a symbolic link"},
        {dir / "large.json", "is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = app::RunLevelCheck(c.path.string());
        ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << c.path;
        EXPECT_EQ(err, c.path.string() + ": cannot be read: " + c.reason + "\n");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
