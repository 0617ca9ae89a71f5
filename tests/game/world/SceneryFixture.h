#pragma once
// The scenery tests' fixture: the headless engine with a renderer (headless it draws nothing but
// keeps the bend and the materials, which is what these tests read).

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

namespace scenery_tests {

class SceneryFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _renderer = &Eng().AddSubsystem<engine::Renderer>();
    }

    engine::Renderer& Render() { return *_renderer; }

private:
    engine::Renderer* _renderer = nullptr;
};

}  // namespace scenery_tests
