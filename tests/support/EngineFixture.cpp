/*
 * Builds and tears down a test's engine around process-wide state: data folder, preferences, log
 * sinks and templates. SetUp prepares that state before creating the engine; Restart swaps engine
 * and reopens preferences, keeping folder, sinks and script.
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/Templates.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsSaver.h"

#include <unistd.h>

namespace testing_support {

void EngineFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running at once out of each other's folders.
    std::string leaf = std::string("zarvo-test-") + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(getpid());
    for (char& ch : leaf) {
        if (ch == '/') ch = '_';  // parameterised test names hold slashes
    }
    _dataDir = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    engine::DataFolder::SetPath(_dataDir);
    engine::Prefs::Open(_dataDir / "prefs.json");
    engine::Log::RemoveAllSinks();
    _capture = static_cast<engine::CaptureLogSink*>(engine::Log::AddSink(std::make_unique<engine::CaptureLogSink>()));
    engine::Log::SetEnabled(true);
    // Options are read here and in Restart, so a later change waits for the next Restart.
    _engine = std::make_unique<engine::Engine>(_options);
    _engine->AddSubsystem<engine::PrefsSaver>();
    _engine->AddInputSource(&_script);
}

void EngineFixture::Restart() {
    _engine.reset();
    engine::Prefs::Close();
    engine::Prefs::Open(_dataDir / "prefs.json");
    _engine = std::make_unique<engine::Engine>(_options);
    _engine->AddSubsystem<engine::PrefsSaver>();
    _engine->AddInputSource(&_script);
}

void EngineFixture::TearDown() {
    // The engine was given a pointer to _script, which as the later member would otherwise be
    // destroyed first.
    _engine.reset();
    engine::Prefs::Close();
    engine::Templates::Clear();
    engine::Log::RemoveAllSinks();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

}  // namespace testing_support
