#pragma once
// A tween manager of its own, made current for the test, stepped by hand, with captured logs.

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <memory>

namespace tween_test {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TweenManager::SetCurrent(&manager_);
        engine::Log::RemoveAllSinks();
        logs_ = static_cast<engine::CaptureLogSink*>(
            engine::Log::AddSink(std::make_unique<engine::CaptureLogSink>()));
        engine::Log::SetEnabled(true);
    }
    void TearDown() override {
        engine::TweenManager::SetCurrent(nullptr);
        engine::Log::RemoveAllSinks();
    }

    // `frames` frames of `seconds` each, on both clocks.
    void Frames(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) manager_.Advance(seconds, seconds);
    }
    void Frame(float seconds) { manager_.Advance(seconds, seconds); }

    auto Get() {
        return [this] { return value_; };
    }
    auto Set() {
        return [this](float v) { value_ = v; };
    }
    // A linear float tween of value_ to `end`.
    engine::TweenHandle Linear(float end, float duration) {
        return engine::Tweens::To(Get(), Set(), end, duration).SetEase(engine::Ease::Linear);
    }

    engine::TweenManager manager_;
    engine::CaptureLogSink* logs_ = nullptr;
    float value_ = 0;
};

}  // namespace tween_test
