// The game's executable as a player's system runs it: every way of ending it keeps the progress,
// a kill at any moment loses no save, and a data folder that cannot keep progress is reported.
// These tests start the real binary on a data folder of their own.

#include "app/GameApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Exit {
    int code = -1;   // the exit code, or -1 when a signal ended the process
    int signal = 0;
    std::string out;  // stdout
    std::string err;  // stderr
};

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("zarvo-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Starts the game with `args`; stdout and stderr go to files of this test.
    pid_t Start(std::vector<std::string> args) {
        const fs::path out = _dir / "out.txt";
        const fs::path err = _dir / "err.txt";
        // Gone before the child starts: what a test reads is this run's output, never the last.
        fs::remove(out);
        fs::remove(err);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, 1);
            ::dup2(e, 2);
            std::vector<char*> argv{const_cast<char*>(ZR_GAME_BINARY)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(ZR_GAME_BINARY, argv.data());
            ::_exit(127);
        }
        return pid;
    }
    Exit Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        Exit e;
        if (WIFEXITED(status)) e.code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
        e.out = ReadFile(_dir / "out.txt");
        e.err = ReadFile(_dir / "err.txt");
        return e;
    }
    Exit Run(std::vector<std::string> args) { return Wait(Start(std::move(args))); }

    // A headless game with the autopilot; info lines go to stderr, the summary to stdout.
    std::vector<std::string> Play(const std::string& seconds) const {
        return {"--headless", "--autoplay", "--summary", "--seconds", seconds, "--data-dir", Data().string()};
    }
    fs::path Data() const { return _dir / "data"; }
    fs::path SaveFile() const { return Data() / "Save" / "VeltraData.veltra"; }

    // The save's sessions count, or -1 when there is no readable save.
    int SavedSessions() const {
        const auto j = nlohmann::json::parse(ReadFile(SaveFile()), nullptr, false);
        return j.is_object() && j.contains("LocalSessions") ? j["LocalSessions"].get<int>() : -1;
    }

    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const fs::path& folder : {Data(), Data() / "Save"}) {
            std::error_code ec;
            for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (name.find(".tmp-") != std::string::npos || name.ends_with(".veltra.bak")) found.push_back(name);
            }
        }
        return found;
    }

    fs::path _dir;
};

// Running out of game seconds and SIGINT or SIGTERM all end the game as a quit: it saves, prints
// its summary and exits with 0, and the next start finds that save.
TEST_F(GameAppTest, EveryWayOfEndingSavesAndExitsCleanly) {
    struct Case {
        const char* what;
        int signal;  // 0: the game seconds run out
    };
    const Case cases[] = {{"--seconds", 0}, {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Data());
        Exit first;
        if (c.signal == 0) {
            first = Run(Play("60"));
        } else {
            const pid_t pid = Start(Play("100000"));
            // Until the local data store has started (it reads the save).
            for (int i = 0; i < 1500 && ReadFile(_dir / "err.txt").find("Save File Path") == std::string::npos; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ::kill(pid, c.signal);
            first = Wait(pid);
        }
        EXPECT_EQ(first.code, 0) << first.err;
        EXPECT_NE(first.out.find("\"game_seconds\""), std::string::npos) << "the summary is printed";
        EXPECT_NE(first.err.find("Save Successful"), std::string::npos);
        EXPECT_EQ(SavedSessions(), 1);

        const Exit second = Run(Play("5"));
        EXPECT_EQ(second.code, 0);
        EXPECT_EQ(second.err.find("Created New Save Data"), std::string::npos) << second.err;
        EXPECT_EQ(SavedSessions(), 2);
        EXPECT_TRUE(Temporaries().empty());
    }
}

TEST_F(GameAppTest, ADataFolderThatIsAFileEndsBeforePlaying) {
    std::ofstream(Data()) << "a file";
    const Exit e = Run(Play("5"));
    EXPECT_EQ(e.code, app::GameApp::kDataFolderIsAFile);
    EXPECT_NE(e.err.find("Progress can't be saved: " + Data().string() + " is not a folder"), std::string::npos) << e.err;
    EXPECT_EQ(e.out, "") << "nothing was played";
    EXPECT_EQ(ReadFile(Data()), "a file");
}

// Kills at random moments, each followed by a start: no start after the first completed save
// begins a new record, the saved session count never goes back, and once the game ends normally
// no temporary file or kept copy is left. The autopilot rarely dies within a second, so the game
// is asked to quit (SIGTERM) at a random moment and killed a random few milliseconds later: the
// kill lands before, in or after the quit's save. ZR_KILL_ROUNDS sets the number of kills (CI
// runs a few; the full check is 1000).
TEST_F(GameAppTest, KillsAtRandomMomentsLoseNoSave) {
    const char* rounds = std::getenv("ZR_KILL_ROUNDS");
    const int count = rounds ? std::atoi(rounds) : 12;
    std::mt19937 rng(15);
    std::uniform_int_distribution<int> moment(0, 1200);
    std::uniform_int_distribution<int> grace(0, 12000);  // microseconds between SIGTERM and SIGKILL
    bool saved = false;  // a save completed in an earlier round
    int killed = 0;      // rounds the kill ended (the others had saved and exited first)
    int sessions = -1;
    int createdAfterASave = 0;
    int backwards = 0;
    for (int round = 0; round < count; ++round) {
        const pid_t pid = Start(Play("100000"));
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(rng)));
        ::kill(pid, SIGTERM);
        std::this_thread::sleep_for(std::chrono::microseconds(grace(rng)));
        ::kill(pid, SIGKILL);
        const Exit e = Wait(pid);
        if (e.signal == SIGKILL) ++killed;
        if (saved && e.err.find("Created New Save Data") != std::string::npos) ++createdAfterASave;
        saved = saved || e.err.find("Save Successful") != std::string::npos;
        const int now = SavedSessions();
        if (now < sessions) ++backwards;
        sessions = std::max(sessions, now);
    }
    const Exit last = Run(Play("5"));
    EXPECT_EQ(last.code, 0);
    if (saved && last.err.find("Created New Save Data") != std::string::npos) ++createdAfterASave;
    EXPECT_EQ(createdAfterASave, 0);
    EXPECT_EQ(backwards, 0);
    EXPECT_GE(SavedSessions(), sessions);
    EXPECT_TRUE(Temporaries().empty()) << Temporaries().front();
    EXPECT_TRUE(saved) << "no round ever completed a save: nothing was tested";
    std::printf("rounds: %d, ended by the kill: %d, last saved session: %d\n", count, killed, sessions);
}

}  // namespace
