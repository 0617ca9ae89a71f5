// The OpenGL backend draws each material with a program holding only the features it uses; a
// feature at its neutral value (a white texture, a point light out of reach, no blink) must give
// the very pixels of the program without it. Windowed: skips where no OpenGL 3.3 window opens and
// in sanitizer runs (see Window_test.cpp).

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/Window.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace engine;

namespace {

class GlRenderBackendTest : public testing_support::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;

        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.Node().SetPosition({0, 2, -5});
        cam.AddComponent<Camera>();
        SceneObject& sun = SceneObject::Create("Sun");
        sun.Node().SetEulerAngles({50, -35, 0});
        sun.AddComponent<Light>();
        // Turned so that three faces show, glossy so that the highlight is drawn.
        _material = Material::Create("Surface", Color::Hex(0xd9823b));
        _material->SetFloat(MaterialProperty::kSmoothness, 0.6f);
        SceneObject& box = SceneObject::Create("Box");
        box.Node().SetPosition({0, 2, 5});
        box.Node().SetLocalScale({2, 2, 2});
        box.Node().SetEulerAngles({20, 35, 0});
        box.AddComponent<MeshRenderer>("Box", _material);
    }

    Image Capture() {
        StepFrames(1);
        Image image;
        EXPECT_TRUE(_renderer->CaptureFrame(image));
        return image;
    }

    // The centre of the frame is the box's orange, not the sky's blue.
    static bool ShowsTheBox(const Image& image) {
        if (image.rgba.empty()) return false;
        const size_t centre = (static_cast<size_t>(image.height / 2) * static_cast<size_t>(image.width) +
                               static_cast<size_t>(image.width / 2)) * 4;
        return image.rgba[centre] > image.rgba[centre + 2];
    }

    std::shared_ptr<Material> _material;
};

TEST_F(GlRenderBackendTest, AFeatureAtItsNeutralValueDrawsAsTheProgramWithoutIt) {
    const Image plain = Capture();
    ASSERT_TRUE(ShowsTheBox(plain));

    struct Case {
        const char* name;
        std::function<void(Material&)> set;
    };
    const Case cases[] = {
        {"white texture", [](Material& m) { m.SetTexture(MaterialProperty::kBaseMap, TextureFactory::Checker(8, 2, Color::White(), Color::White())); }},
        {"white texture in world coordinates",
         [](Material& m) {
             m.SetTexture(MaterialProperty::kBaseMap, TextureFactory::Checker(8, 2, Color::White(), Color::White()));
             m.SetFloat(MaterialProperty::kWorldUV, 1);
         }},
        {"point light out of reach",
         [](Material&) {
             SceneObject& lamp = SceneObject::Create("Lamp");
             lamp.Node().SetPosition({0, 2, 60});
             Light& light = lamp.AddComponent<Light>();
             light.SetType(LightType::Point);
             light.SetRange(5);
         }},
    };
    for (const Case& c : cases) {
        c.set(*_material);
        const Image drawn = Capture();
        EXPECT_TRUE(drawn.rgba == plain.rgba) << c.name;
    }
}

TEST_F(GlRenderBackendTest, EveryProgramDrawsWithTheViewOfThePassItIsUsedIn) {
    const Image near = Capture();
    ASSERT_TRUE(ShowsTheBox(near));
    // A textured variant built now, after the camera has moved: it must draw with the new view.
    Camera::Main()->Node().SetPosition({0, 2, -9});
    _material->SetTexture(MaterialProperty::kBaseMap, TextureFactory::Checker(8, 2, Color::White(), Color::White()));
    const Image textured = Capture();
    _material->SetTexture(MaterialProperty::kBaseMap, nullptr);
    const Image plain = Capture();
    EXPECT_TRUE(ShowsTheBox(textured));
    EXPECT_FALSE(textured.rgba == near.rgba);
    EXPECT_TRUE(textured.rgba == plain.rgba);
}

}  // namespace
