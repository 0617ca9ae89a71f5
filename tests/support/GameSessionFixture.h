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
        dataDir_ = std::filesystem::temp_directory_path() / leaf;
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::DataFolder::SetPath(dataDir_);
        engine::Prefs::Open(dataDir_ / "prefs.json");
        engine::Log::RemoveAllSinks();
    }

    void TearDown() override {
        session_.reset();
        engine::Prefs::Close();
        engine::Templates::Clear();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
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
        session_.reset();
        engine::Templates::Clear();
        engine::Prefs::Close();
        engine::Prefs::Open(dataDir_ / "prefs.json");
        session_ = std::make_unique<app::GameSession>(options);
        return *session_;
    }
    // Ends the session: the game quits and saves.
    void End() { session_.reset(); }

    app::GameSession& Session() { return *session_; }
    // Plays until `gameSeconds` of game time have passed since the session started.
    void PlayUntil(double gameSeconds) {
        while (session_->GameSeconds() < gameSeconds) session_->RunFrame();
    }
    // Plays frames until `done` says so or `limitSeconds` of game time have passed; false then.
    template <typename Done>
    bool PlayUntil(Done done, double limitSeconds) {
        const double limit = session_->GameSeconds() + limitSeconds;
        while (!done()) {
            if (session_->GameSeconds() >= limit) return false;
            session_->RunFrame();
        }
        return true;
    }

    const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<app::GameSession> session_;
};

}  // namespace testing_support
