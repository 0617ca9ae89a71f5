#include "tests/support/EngineFixture.h"

#include "engine/core/Templates.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsSaver.h"

#include <unistd.h>

namespace testing_support {

void EngineFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string("zarvo-test-") + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(getpid());
    for (char& ch : leaf) {
        if (ch == '/') ch = '_';  // parameterised test names hold slashes
    }
    dataDir_ = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::DataFolder::SetPath(dataDir_);
    engine::Prefs::Open(dataDir_ / "prefs.json");
    engine::Log::RemoveAllSinks();
    capture_ = static_cast<engine::CaptureLogSink*>(engine::Log::AddSink(std::make_unique<engine::CaptureLogSink>()));
    engine::Log::SetEnabled(true);
    engine_ = std::make_unique<engine::Engine>(options_);
    engine_->AddSubsystem<engine::PrefsSaver>();
    engine_->AddInputSource(&script_);
}

void EngineFixture::Restart() {
    engine_.reset();
    engine::Prefs::Close();
    engine::Prefs::Open(dataDir_ / "prefs.json");
    engine_ = std::make_unique<engine::Engine>(options_);
    engine_->AddSubsystem<engine::PrefsSaver>();
    engine_->AddInputSource(&script_);
}

void EngineFixture::TearDown() {
    engine_.reset();
    engine::Prefs::Close();
    engine::Templates::Clear();
    engine::Log::RemoveAllSinks();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

}  // namespace testing_support
