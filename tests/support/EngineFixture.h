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

    engine::Engine& Eng() { return *_engine; }
    engine::World& World() { return _engine->GetWorld(); }
    engine::ScriptedInput& Script() { return _script; }
    engine::CaptureLogSink& Logs() { return *_capture; }
    const std::filesystem::path& DataDir() const { return _dataDir; }

    void StepFrames(int frames) { _engine->RunFrames(frames); }
    void StepSeconds(double gameSeconds) { _engine->RunSeconds(gameSeconds); }
    // Drops the engine and makes a new one on the same data folder: a restart of the game.
    void Restart();

    engine::EngineOptions _options;

private:
    std::unique_ptr<engine::Engine> _engine;
    engine::ScriptedInput _script;
    engine::CaptureLogSink* _capture = nullptr;
    std::filesystem::path _dataDir;
};

}  // namespace testing_support
