// `zarvo-run --check-level FILE`: the verdict and exit code for a good file, a file with an
// impassable pattern, and a file the game would reject.

#include "app/tools/LevelCheck.h"
#include "game/world/LevelDataLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class LevelCheck : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() /
                ("zarvo-level-check-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
    }
    void TearDown() override { std::filesystem::remove(path_); }

    void Write(const std::string& text) { std::ofstream(path_) << text; }
    int Run(std::string& out, std::string& err) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = app::RunLevelCheck(path_.string());
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return code;
    }
    static std::string Row(const char* a, const char* b, const char* c) {
        return std::string("[{\"PatternID\":\"") + a + "\"},{\"PatternID\":\"" + b + "\"},{\"PatternID\":\"" + c + "\"}]";
    }

    std::filesystem::path path_;
};

TEST_F(LevelCheck, TheShippedFilePasses) {
    Write(std::string(game::ShippedLevelDataText()));
    std::string out, err;
    EXPECT_EQ(Run(out, err), 0) << out << err;
    EXPECT_NE(out.find("each with a way through on every segment at every speed from 10 to 25"), std::string::npos) << out;
}

TEST_F(LevelCheck, AnImpassablePatternIsReportedWithItsFirstImpassableRow) {
    const std::string empty = Row("00", "00", "00");
    Write("{\"Levels\":[{\"Name\":\"Fine\",\"Data\":[" + Row("00", "Jump1x1", "00") + "]},{\"Name\":\"Wall\",\"Data\":[" +
          empty + "," + empty + "," + empty + "," + Row("Block1Tile", "0", "Block1Tile") + "]}]}");
    std::string out, err;
    EXPECT_EQ(Run(out, err), 1);
    EXPECT_NE(out.find("Levels[1] \"Wall\" on"), std::string::npos) << out;
    EXPECT_NE(out.find("no way past row 3 at speed 10 from lane 0"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"Fine\""), std::string::npos) << out;
    EXPECT_NE(out.find("1 problem(s) in 2 patterns"), std::string::npos) << out;
}

TEST_F(LevelCheck, AFileTheGameWouldRejectSaysWhereAndExitsTwo) {
    Write("{\"Levels\":[{\"Name\":\"Typo\",\"Data\":[" + Row("00", "Jupm1x1", "00") + "]}]}");
    std::string out, err;
    EXPECT_EQ(Run(out, err), 2);
    EXPECT_NE(err.find("rejected: Levels[0] \"Typo\" Data[0][1]: unknown PatternID \"Jupm1x1\""), std::string::npos) << err;
    std::filesystem::remove(path_);
    EXPECT_EQ(Run(out, err), 2);
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
}

}  // namespace
