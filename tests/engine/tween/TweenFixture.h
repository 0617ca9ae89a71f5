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
        engine::TweenManager::SetCurrent(&_manager);
        engine::Log::RemoveAllSinks();
        _logs = static_cast<engine::CaptureLogSink*>(
            engine::Log::AddSink(std::make_unique<engine::CaptureLogSink>()));
        engine::Log::SetEnabled(true);
    }
    void TearDown() override {
        engine::TweenManager::SetCurrent(nullptr);
        engine::Log::RemoveAllSinks();
    }

    // `frames` frames of `seconds` each, on both clocks.
    void Frames(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) _manager.Advance(seconds, seconds);
    }
    void Frame(float seconds) { _manager.Advance(seconds, seconds); }

    auto Get() {
        return [this] { return _value; };
    }
    auto Set() {
        return [this](float v) { _value = v; };
    }
    // A linear float tween of _value to `end`.
    engine::TweenHandle Linear(float end, float duration) {
        return engine::Tweens::To(Get(), Set(), end, duration).SetEase(engine::Ease::Linear);
    }

    engine::TweenManager _manager;
    engine::CaptureLogSink* _logs = nullptr;
    float _value = 0;
};

}  // namespace tween_test
