// Windowed smoke tests: they open a real window with an OpenGL context, so they only run where
// one opens (a display, or SDL's offscreen surface where there is none) and skip elsewhere. They
// also skip in sanitizer runs (ZR_SANITIZED): the GL driver and the desktop bus SDL talks to keep
// allocations for the life of the process, which the leak checker reports.

#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/support/WindowFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace engine;

namespace {

class FocusProbe : public Component {
public:
    void OnAppFocus(bool focused) override { focus = focused ? 1 : 0; }
    void OnAppPause(bool paused) override { pause = paused ? 1 : 0; }
    int focus = -1;
    int pause = -1;
};

class WindowTest : public testing_support::WindowFixture {
protected:
    static Color Pixel(const Image& image, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
        return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f, image.rgba[i + 3] / 255.0f};
    }

};

}  // namespace

TEST_F(WindowTest, DrawsTheSceneSkyAndOverlayIntoACapturedFrame) {
    ASSERT_FALSE(_renderer->IsHeadless());
    EXPECT_EQ(Eng().Input().ScreenWidth(), static_cast<int>(_window->DrawableSize().x));

    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.Node().SetPosition({0, 2, -5});
    cam.AddComponent<Camera>();
    auto red = Material::Create("Red", Color(1, 0, 0));
    red->SetLit(false);
    SceneObject& box = SceneObject::Create("Box");
    box.Node().SetPosition({0, 2, 5});
    box.Node().SetLocalScale({2, 2, 2});
    box.AddComponent<MeshRenderer>("Box", red);
    _renderer->Settings().fog = false;
    _renderer->AddOverlay(0, [](Batch2D& b) { b.DrawRect({0, 0, 20, 20}, Color::White()); });

    StepFrames(2);
    Image image;
    ASSERT_TRUE(_renderer->CaptureFrame(image));
    ASSERT_EQ(image.width, static_cast<int>(_window->DrawableSize().x));
    ASSERT_EQ(image.height, static_cast<int>(_window->DrawableSize().y));
    const Color center = Pixel(image, image.width / 2, image.height / 2);
    EXPECT_GT(center.r, 0.9f);
    EXPECT_LT(center.g, 0.1f);
    const Color corner = Pixel(image, 5, 5);
    EXPECT_GT(corner.r + corner.g + corner.b, 2.9f);
    const Color sky = Pixel(image, image.width - 5, 30);
    EXPECT_GT(sky.b, sky.r);  // a blue sky overhead
    EXPECT_EQ(_renderer->Stats().meshBatches, 1);

    const std::string path = (DataDir() / "frame.png").string();
    ASSERT_TRUE(_renderer->CaptureFrame(path));
    std::ifstream png(path, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(WindowTest, OsEventsReachTheInputStateAndTheEngine) {
    FocusProbe& probe = SceneObject::Create("Probe").AddComponent<FocusProbe>();

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_PushEvent(&key);
    StepFrames(1);
    EXPECT_TRUE(Eng().Input().GetKey(Key::A));
    EXPECT_FLOAT_EQ(Eng().Input().GetAxis(InputAxis::Horizontal), -1.0f);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    StepFrames(1);
    EXPECT_EQ(probe.focus, 0);
    EXPECT_EQ(probe.pause, 1);
    EXPECT_FALSE(Eng().Input().GetKey(Key::A));  // everything let go
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    StepFrames(1);
    EXPECT_EQ(probe.focus, 1);
    EXPECT_EQ(probe.pause, 0);

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    SDL_PushEvent(&button);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Eng().Input().GetAxis(InputAxis::Horizontal), 1.0f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    StepFrames(1);
    EXPECT_TRUE(Eng().QuitRequested());
}

TEST(WindowOptions, ParsesWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    const Case cases[] = {{"540x960", true, 540, 960}, {"1920X1080", true, 1920, 1080}, {"540", false, 0, 0},
                          {"x960", false, 0, 0},       {"540x", false, 0, 0},          {"5x5", false, 0, 0},
                          {"540x960x2", false, 0, 0},  {"-540x960", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(WindowOptions::ParseSize(c.text, w, h), c.ok) << c.text;
        EXPECT_EQ(w, c.w) << c.text;
        EXPECT_EQ(h, c.h) << c.text;
    }
}

// The default 540x960 with a title bar does not fit a 1024-pixel-high screen: it keeps its shape
// and shrinks; sizes that fit are left alone.
TEST(WindowOptions, FitsTheUsableAreaKeepingTheShape) {
    struct Case {
        int width, height, areaWidth, areaHeight, frame;
        int fitWidth, fitHeight;
    };
    const Case cases[] = {
        {540, 960, 1280, 1024, 40, 540, 960},   // 960 + 40 fits in 1024
        {540, 960, 1280, 994, 40, 537, 954},    // a panel takes 30 pixels: a little smaller
        {540, 960, 1280, 800, 40, 428, 760},    // a small screen: the height sets the scale
        {1080, 1920, 600, 2400, 40, 600, 1067}, // a narrow one: the width does
        {540, 960, 0, 0, 40, 540, 960},         // no area known: as asked
    };
    for (const Case& c : cases) {
        int w = c.width, h = c.height;
        WindowOptions::FitToArea(w, h, c.areaWidth, c.areaHeight, c.frame);
        EXPECT_EQ(w, c.fitWidth) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(h, c.fitHeight) << c.areaWidth << "x" << c.areaHeight;
    }
}
