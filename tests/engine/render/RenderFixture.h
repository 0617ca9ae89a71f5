#pragma once
// A headless engine with a renderer on the null backend and a main camera at (0, 2, -5) looking
// along +z, for tests of what the renderer would draw.

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>

class RenderFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _renderer = &Eng().AddSubsystem<engine::Renderer>();
        engine::SceneObject& cam = engine::SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.Node().SetPosition({0, 2, -5});
        _camera = &cam.AddComponent<engine::Camera>();
    }

    engine::MeshRenderer& AddRenderer(const char* mesh, std::shared_ptr<engine::Material> material, engine::Vec3 position) {
        engine::SceneObject& o = engine::SceneObject::Create(mesh);
        o.Node().SetPosition(position);
        return o.AddComponent<engine::MeshRenderer>(mesh, std::move(material));
    }

    const engine::RenderStats& Draw() {
        _renderer->DrawFrame();
        return _renderer->Stats();
    }

    engine::Renderer* _renderer = nullptr;
    engine::Camera* _camera = nullptr;
};
