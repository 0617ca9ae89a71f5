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
        renderer_ = &Eng().AddSubsystem<engine::Renderer>();
    }

    engine::Renderer& Render() { return *renderer_; }

private:
    engine::Renderer* renderer_ = nullptr;
};

}  // namespace scenery_tests
