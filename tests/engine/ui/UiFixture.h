#pragma once
// A headless engine with an event system and helpers to build interface objects and to press
// the screen. The screen is 1080 x 1920 pixels, the canvases' reference size, so one canvas unit
// is one pixel unless a test resizes the screen.

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiImage.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

class UiFixture : public testing_support::EngineFixture {
protected:
    using When = engine::ScriptedInput::When;

    void SetUp() override {
        EngineFixture::SetUp();
        Eng().Input().SetScreenSize(1080, 1920);
        engine::SceneObject& es = engine::SceneObject::Create("EventSystem");
        _events = &es.AddComponent<engine::EventSystem>();
    }

    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::SceneObject& o = engine::CreateUiObject(name, nullptr);
        engine::Canvas& canvas = o.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A pointer-catching image at `position` (its centre, canvas units from the parent's centre).
    engine::SceneObject& MakeBox(const std::string& name, engine::SceneObject& parent, engine::Vec2 position,
                                 engine::Vec2 size = {200, 100}) {
        engine::SceneObject& o = engine::CreateUiObject(name, &parent);
        engine::LayoutRect::Of(o).Place({0.5f, 0.5f}, position, size);
        o.AddComponent<engine::UiImage>();
        return o;
    }

    // Screen pixels of a point given from the screen's centre (y up).
    static engine::Vec2 Screen(engine::Vec2 fromCentre) { return {540 + fromCentre.x, 960 + fromCentre.y}; }

    // A finger tap: down in the next frame, up in the one after.
    void Tap(engine::Vec2 fromCentre) {
        Script().Tap(When::Now(), Screen(fromCentre));
        StepFrames(2);
    }

    void MouseTo(engine::Vec2 fromCentre) {
        Script().MouseMove(When::Now(), Screen(fromCentre));
        StepFrames(1);
    }
    void MouseButton(bool down, engine::Vec2 fromCentre) {
        Script().MouseButtonEvent(When::Now(), engine::MouseButton::Left, down, Screen(fromCentre));
        StepFrames(1);
    }

    engine::EventSystem* _events = nullptr;
};
