#include "engine/util/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The log file of a long-lived data folder stays bounded: past its size it becomes "<path>.1",
// replacing the one before, and a new file starts; a file already too large rotates at opening.
TEST(LogTest, TheLogFileRotatesPastItsSize) {
    const fs::path dir = fs::temp_directory_path() / ("zarvo-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "log.txt";
    Log::RemoveAllSinks();
    Log::AddSink(Log::MakeFileSink(file.string(), 200));
    for (int i = 0; i < 12; ++i) Log::Info("line {} of a session that logs a lot", i);
    Log::RemoveAllSinks();
    EXPECT_LE(fs::file_size(file), 200u + 80u);
    EXPECT_LE(fs::file_size(file.string() + ".1"), 200u + 80u);
    EXPECT_NE((Read(file.string() + ".1") + Read(file)).find("line 11 "), std::string::npos);
    EXPECT_EQ((Read(file.string() + ".1") + Read(file)).find("line 0 "), std::string::npos)
        << "older lines went with the older file";

    std::ofstream(file) << std::string(500, '#') << "\n";
    Log::AddSink(Log::MakeFileSink(file.string(), 200));
    Log::Info("first line of the next start");
    Log::RemoveAllSinks();
    EXPECT_EQ(Read(file).find('#'), std::string::npos);
    EXPECT_NE(Read(file.string() + ".1").find(std::string(500, '#')), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
