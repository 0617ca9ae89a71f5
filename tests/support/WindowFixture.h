#pragma once
// An engine with a small real window and its renderer, for the tests that draw and read back
// pixels. Skips where no OpenGL 3.3 window opens, and in the sanitized run, where the display
// stack's own allocations read as leaks.

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace testing_support {

class WindowFixture : public EngineFixture {
protected:
    void SetUp() override {
        if (std::getenv("ZR_SANITIZED")) GTEST_SKIP() << "the display stack's allocations read as leaks";
        EngineFixture::SetUp();
        engine::WindowOptions options;
        options.width = 270;
        options.height = 480;
        options.vsync = false;
        _window = &Eng().AddSubsystem<engine::Window>(options);
        if (!_window->IsOpen()) GTEST_SKIP() << "no OpenGL 3.3 window could be opened";
        _renderer = &Eng().AddSubsystem<engine::Renderer>(_window);
    }

    engine::Window* _window = nullptr;
    engine::Renderer* _renderer = nullptr;
};

}  // namespace testing_support
