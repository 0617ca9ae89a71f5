#pragma once
// The game as the executable plays it, for tests that play it whole: a fresh temporary data
// folder and preference store, the log muted (a long session would otherwise keep every line),
// and app::GameSession sessions started and ended by hand, headless with the autopilot unless
// told otherwise (or with the options given). Header-only: only the suites that link the app use it.

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Templates.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

class GameSessionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = std::string("zarvo-session-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(getpid());
        for (char& ch : leaf) {
            if (ch == '/') ch = '_';
        }
        _dataDir = std::filesystem::temp_directory_path() / leaf;
        std::filesystem::remove_all(_dataDir);
        std::filesystem::create_directories(_dataDir);
        engine::DataFolder::SetPath(_dataDir);
        engine::Prefs::Open(_dataDir / "prefs.json");
        engine::Log::RemoveAllSinks();
    }

    void TearDown() override {
        _session.reset();
        engine::Prefs::Close();
        engine::Templates::Clear();
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }

    // Starts a session (ending the one before, as a restart of the game would).
    app::GameSession& Start(uint64_t seed = 1, bool autoplay = true) {
        app::Options options;
        options.headless = true;
        options.autoplay = autoplay;
        options.seed = seed;
        return Start(options);
    }
    app::GameSession& Start(const app::Options& options) {
        _session.reset();
        engine::Templates::Clear();
        engine::Prefs::Close();
        engine::Prefs::Open(_dataDir / "prefs.json");
        _session = std::make_unique<app::GameSession>(options);
        return *_session;
    }
    // Ends the session: the game quits and saves.
    void End() { _session.reset(); }

    app::GameSession& Session() { return *_session; }
    // Plays until `gameSeconds` of game time have passed since the session started.
    void PlayUntil(double gameSeconds) {
        while (_session->GameSeconds() < gameSeconds) _session->RunFrame();
    }
    // Plays frames until `done` says so or `limitSeconds` of game time have passed; false then.
    template <typename Done>
    bool PlayUntil(Done done, double limitSeconds) {
        const double limit = _session->GameSeconds() + limitSeconds;
        while (!done()) {
            if (_session->GameSeconds() >= limit) return false;
            _session->RunFrame();
        }
        return true;
    }

    const std::filesystem::path& DataDir() const { return _dataDir; }

private:
    std::filesystem::path _dataDir;
    std::unique_ptr<app::GameSession> _session;
};

}  // namespace testing_support
