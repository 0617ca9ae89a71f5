#pragma once
// The scenery tests' fixture: the headless engine with a renderer (headless it draws nothing but
// keeps the bend and the materials, which is what these tests read), and a main camera for the
// fading tests.

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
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

    // The main camera the fading components measure from.
    void AddMainCamera() {
        _camera = &engine::SceneObject::Create("Main Camera");
        _camera->SetTag("MainCamera");
        _camera->AddComponent<engine::Camera>();
    }
    // Moves the camera to `z` along the track, 3 units up on the centre line, and plays a frame.
    void CameraAt(float z) {
        _camera->Node().SetPosition({0, 3, z});
        StepFrames(1);
    }

    engine::SceneObject* _camera = nullptr;

private:
    engine::Renderer* _renderer = nullptr;
};

}  // namespace scenery_tests
