/*
 * Checks which objects live through a scene load and how a second one of the same name is dealt
 * with. The fixture registers three scenes that each build a fresh main camera, and Load switches
 * between them, so a test creates objects, loads and looks at what the world still holds. The
 * keep-alive components remember what they keep in static lists, which is why every test starts by
 * resetting them. SystemRetainer is kept as well, but is switched on or off by the scene that was
 * loaded.
 */
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/DontDestroyOnLoad.h"
#include "game/foundation/GenericDontDestroyOnLoad.h"
#include "game/foundation/SystemRetainer.h"

#include "tests/game/foundation/FoundationFixture.h"

#include <gtest/gtest.h>

namespace keep_alive_test {
class Overlay : public game::GenericDontDestroyOnLoad<Overlay> {};
}  // namespace keep_alive_test

namespace {

using game::EScenes;
using game::SystemRetainer;
using keep_alive_test::Overlay;

class KeepAliveTest : public foundation_test::FoundationFixture {
protected:
    void SetUp() override {
        FoundationFixture::SetUp();
        // These lists belong to the process, not to the engine of one test: an Overlay left in
        // them would make the next test's first Overlay look like a duplicate.
        Overlay::ResetLists();
        SystemRetainer::ResetLists();
        // Each scene brings its own main camera.
        for (EScenes s : {EScenes::Splash, EScenes::MainMenu, EScenes::Game}) {
            Eng().Scenes().Register(std::string(game::Description(s)), [] {
                auto& camera = engine::SceneObject::Create("Main Camera");
                camera.SetTag("MainCamera");
                camera.AddComponent<engine::Camera>();
            });
        }
    }
    void Load(EScenes scene) {
        Eng().Scenes().LoadScene(game::Description(scene));
        StepFrames(1);
    }
};

TEST_F(KeepAliveTest, SceneNamesAreTheDescriptions) {
    const std::pair<EScenes, const char*> names[] = {{EScenes::Splash, "Splash"}, {EScenes::MainMenu, "MainMenu"},
                                                      {EScenes::Store, "Store"},   {EScenes::Game, "Game"},
                                                      {EScenes::Tutorial, "Tutorial"}, {EScenes::Map, "Map"},
                                                      {EScenes::MapTutorial, "MapTutorial"}};
    for (const auto& [scene, name] : names) EXPECT_EQ(game::Description(scene), name);
}

TEST_F(KeepAliveTest, DontDestroyOnLoadKeepsItsObject) {
    Load(EScenes::Splash);
    engine::SceneObject::Create("Music").AddComponent<game::DontDestroyOnLoad>();
    engine::SceneObject::Create("Scenery").AddComponent<Overlay>();
    // Plain is the control: it has no keep-alive component, so its loss shows that the load really
    // cleared the scene.
    engine::SceneObject::Create("Plain");
    Load(EScenes::Game);
    EXPECT_NE(World().Find("Music"), nullptr);
    EXPECT_NE(World().Find("Scenery"), nullptr);
    EXPECT_EQ(World().Find("Plain"), nullptr);
}

TEST_F(KeepAliveTest, ALaterObjectOfTheSameNameIsADuplicate) {
    auto& first = engine::SceneObject::Create("Overlay").AddComponent<Overlay>();
    EXPECT_TRUE(Logs().Contains("Generic Don't Destroy Object: " + first.Uid()));
    EXPECT_EQ(first.Uid(), game::VxUtilities::GetUniqueId("Overlay"));

    // Duplicates are told apart by Uid, which comes from the object's name alone. The second
    // Overlay is already destroyed when AddComponent returns, with no frame stepped between.
    auto& copy = engine::SceneObject::Create("Overlay").AddComponent<Overlay>();
    const int copyId = copy.InstanceId();
    EXPECT_TRUE(copy.IsDestroyed());
    EXPECT_TRUE(Logs().Contains("Deleting duplicate @Overlay, IID: " + std::to_string(copyId)));

    // Another name, or the same name once the first is gone, is kept.
    auto& other = engine::SceneObject::Create("Other").AddComponent<Overlay>();
    EXPECT_FALSE(other.IsDestroyed());
    // Destroying the first must free its name at once, since the next Overlay is created without a
    // frame in between.
    engine::DestroyImmediate(&first.Owner());
    auto& again = engine::SceneObject::Create("Overlay").AddComponent<Overlay>();
    EXPECT_FALSE(again.IsDestroyed());
}

TEST_F(KeepAliveTest, AfterQuitNothingIsCompared) {
    engine::SceneObject::Create("Overlay").AddComponent<Overlay>();
    Eng().Shutdown();
    auto& late = engine::SceneObject::Create("Overlay").AddComponent<Overlay>();
    EXPECT_FALSE(late.IsDestroyed());
}

TEST_F(KeepAliveTest, SystemRetainerIsActiveOnlyInItsScenes) {
    Load(EScenes::Splash);
    auto& loaderObject = engine::SceneObject::Create("Loader");
    auto& canvas = loaderObject.AddComponent<engine::Canvas>();
    auto& retainer = loaderObject.AddComponent<SystemRetainer>();
    retainer.ActivateInScenes = {EScenes::MainMenu, EScenes::Game};
    std::vector<std::string> calls;
    retainer.OnActivated.Subscribe([&] { calls.push_back("OnActivated"); });
    retainer.OnActivatedEvent.Subscribe([&] { calls.push_back("OnActivatedEvent"); });

    // The order matters: MainMenu comes after Splash has switched the object off, so the retainer
    // must hear of a load while inactive. The canvas must get the new camera in Splash too, where
    // no activation is raised, because the camera it had went away with its scene.
    const std::pair<EScenes, bool> loads[] = {{EScenes::Game, true}, {EScenes::Splash, false}, {EScenes::MainMenu, true}};
    for (const auto& [scene, active] : loads) {
        SCOPED_TRACE(game::Description(scene));
        calls.clear();
        Load(scene);
        EXPECT_EQ(retainer.Owner().ActiveSelf(), active);
        ASSERT_NE(engine::Camera::Main(), nullptr);
        EXPECT_EQ(canvas.GetCamera(), engine::Camera::Main()) << "the canvas follows the new scene's camera";
        const std::vector<std::string> expected =
            active ? std::vector<std::string>{"OnActivated", "OnActivatedEvent"} : std::vector<std::string>{};
        EXPECT_EQ(calls, expected);
    }

    // An empty list means no scene at all, not every scene.
    retainer.ActivateInScenes.clear();
    Load(EScenes::Game);
    EXPECT_FALSE(retainer.Owner().ActiveSelf());
}

}  // namespace
