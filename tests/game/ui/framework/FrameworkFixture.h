/*
 * Gives panel tests a running engine in which the shared pop-up, loader and toast can be built
 * without the game's scenes. `SetUp` starts the engine and then registers a small factory under
 * each class's `kResourcePath`; `TearDown` removes the factories before the engine goes. Panels of
 * a test's own come from `MakePanel`, which keeps the object inactive until its fields are filled.
 * Showing and hiding take time, so tests call `Settle` between an action and the check of its
 * result.
 */
#pragma once
// Panels in a headless engine: a panel class with nothing of its own, made on an object that
// comes to life once its fields are set, and the pop-up box, loader and toast templates in their
// smallest form (the game's layouts are in scenes/ui).

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/ui/framework/UILoader.h"
#include "game/ui/framework/UIPanel.h"
#include "game/ui/framework/UIPopupBox.h"
#include "game/ui/framework/UIToastNotification.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>

namespace testing_support {

// The default type for `MakePanel`: it overrides nothing, so what a test sees is the behaviour of
// `UIPanel` itself.
class PlainPanel : public game::UIPanel {};

class FrameworkFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The factory hangs its root under the parent it is given and returns that root, with the
        // panel component on it. The loader and toast factories below follow the same pattern.
        engine::Templates::Register(game::UIPopupBox::kResourcePath, [](engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = engine::CreateUiObject("Box", parent);
            root.AddComponent<engine::Canvas>();
            // Builds one button as a child of the root, with its image and `Button` on the same
            // object. The box holds the object itself, not the `Button` component.
            auto button = [&root](const char* name) {
                engine::SceneObject& o = engine::CreateUiObject(name, &root);
                o.AddComponent<engine::UiImage>();
                o.AddComponent<engine::Button>();
                return engine::Ref<engine::SceneObject>(&o);
            };
            engine::SceneObject& frame = engine::CreateUiObject("ContainerPanel", &root);
            engine::SceneObject& text = engine::CreateUiObject("Description", &root);
            auto& box = root.AddComponent<game::UIPopupBox>();
            // Getting the box through `Instance()` must not count as showing it; tests read
            // `IsPanelActive` to tell whether a question was really asked.
            box.IsActiveOnStart = false;
            box.OKButton = button("OK");
            box.YesButton = button("Yes");
            box.NoButton = button("No");
            box.CloseButton = button("Close");
            box.ContainerPanel = &engine::LayoutRect::Of(frame);
            // Tests read the question back through this label, so it has to be a real one even
            // though nothing is drawn.
            box.Description = &text.AddComponent<engine::TextLabel>();
            return root;
        });
        engine::Templates::Register(game::UILoader::kResourcePath, [](engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = engine::CreateUiObject("Loader", parent);
            root.AddComponent<engine::Canvas>();
            engine::SceneObject& spinner = engine::CreateUiObject("Spinner", &root);
            auto& loader = root.AddComponent<game::UILoader>();
            loader.IsActiveOnStart = false;
            loader.Spinner = &spinner.AddComponent<engine::UiImage>();
            return root;
        });
        engine::Templates::Register(game::UIToastNotification::kResourcePath,
                                    [](engine::SceneObject* parent) -> engine::SceneObject& {
                                        engine::SceneObject& root = engine::CreateUiObject("Toast", parent);
                                        root.AddComponent<engine::Canvas>();
                                        auto& toast = root.AddComponent<game::UIToastNotification>();
                                        toast.IsActiveOnStart = false;
                                        // The label sits on the toast's root, with no child of its
                                        // own as in the pop-up box.
                                        toast._toastText = &root.AddComponent<engine::TextLabel>();
                                        return root;
                                    });
    }

    void TearDown() override {
        // The registry is reached through static calls and is not part of this fixture, so it is
        // emptied here for the next test. A test may have cleared it already to make a template
        // unavailable, so clearing twice has to work.
        engine::Templates::Clear();
        EngineFixture::TearDown();
    }

    // A panel under `parent` whose fields `configure` sets before it comes to life.
    template <typename T = PlainPanel>
    T& MakePanel(const std::string& name, engine::SceneObject* parent = nullptr,
                 const std::function<void(T&)>& configure = {}) {
        engine::SceneObject& o = engine::CreateUiObject(name, parent);
        // The object is made inactive before the component is added. On an active object the panel
        // could start with its default fields, before `configure` had set them.
        o.SetActive(false);
        T& panel = o.template AddComponent<T>();
        // The default is an empty function, and calling an empty `std::function` throws, so it is
        // checked first.
        if (configure) configure(panel);
        // From here the panel starts up, with its parent and fields already set.
        o.SetActive(true);
        return panel;
    }

    // Long enough for any fade of the framework (0.2 s) and its completion.
    void Settle() { StepSeconds(0.5); }
};

}  // namespace testing_support
