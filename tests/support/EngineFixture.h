#pragma once
// The headless engine fixture: a fresh engine per test with a temporary data folder and
// preference store, captured log lines and a scripted input source, stepped by hand.

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Engine& Eng() { return *engine_; }
    engine::World& World() { return engine_->GetWorld(); }
    engine::ScriptedInput& Script() { return script_; }
    engine::CaptureLogSink& Logs() { return *capture_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    void StepFrames(int frames) { engine_->RunFrames(frames); }
    void StepSeconds(double gameSeconds) { engine_->RunSeconds(gameSeconds); }
    // Drops the engine and makes a new one on the same data folder: a restart of the game.
    void Restart();

    engine::EngineOptions options_;

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::ScriptedInput script_;
    engine::CaptureLogSink* capture_ = nullptr;
    std::filesystem::path dataDir_;
};

}  // namespace testing_support
