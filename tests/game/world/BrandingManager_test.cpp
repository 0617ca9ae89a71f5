// The brand adverts of a scene: found at each scene load, played by UID or all at once, and the
// reference slideshow's fades.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "game/world/BrandingManager.h"
#include "game/world/DemoBAnimData.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using game::BrandAdElement;
using game::BrandingManager;

// Stands in for a real animation and counts the calls, so forwarding can be checked without
// pictures or waiting.
class CountingAnim : public game::BaseBAnimData {
public:
    int plays = 0, stops = 0, restarts = 0;
    void Initialize(const game::BrandingData&) override {}
    void Play() override { ++plays; }
    void Stop() override { ++stops; }
    void Restart() override { ++restarts; }
};

class BrandingManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Scenes are loaded by index from zero, so this empty one makes Game number 1, as LoadGame
        // expects.
        Eng().Scenes().Register("Splash", [] {});
        Eng().Scenes().Register("Game", [] {
            for (const char* uid : {"a", "b"}) {
                engine::SceneObject& o = engine::SceneObject::Create(std::string("Advert ") + uid);
                // Nothing here assigns the element's BAnimData, so the element has to find the
                // animation on its own object. It is added first to be there when the element
                // arrives.
                o.AddComponent<CountingAnim>();
                o.AddComponent<BrandAdElement>().UID = uid;
                if (std::string_view(uid) == "b") o.SetActive(false);  // inactive ones count too
            }
        });
    }

    void LoadGame() {
        // Touching the instance creates the manager before the load; one made afterwards would
        // have missed it.
        BrandingManager::Instance();
        Eng().Scenes().LoadScene(1);
        StepFrames(2);
    }
    static CountingAnim& AnimOf(const char* uid) {
        // The cast is unchecked and relies on the Game scene giving its adverts a CountingAnim. It
        // is meant for the UIDs "a" and "b".
        return *static_cast<CountingAnim*>(BrandingManager::Instance().GetBrandElementById(uid)->BAnimData.Get());
    }
};

TEST_F(BrandingManagerTest, ASceneLoadTakesEveryAdvertAndForwardsByUidOrToAll) {
    LoadGame();
    BrandingManager& manager = BrandingManager::Instance();
    ASSERT_TRUE(manager.IsInitialized());
    EXPECT_EQ(manager.BrandAdElements.size(), 2u);
    manager.Play("a");
    // An unknown UID is ignored, so the counts below stay at 1 and 0.
    manager.Play("missing");
    EXPECT_EQ(AnimOf("a").plays, 1);
    EXPECT_EQ(AnimOf("b").plays, 0);
    // The return value is the number of adverts reached, and 2 shows that the inactive "b" is
    // among them.
    EXPECT_EQ(manager.StopAll(), 2);
    EXPECT_EQ(manager.RestartAll(), 2);
    EXPECT_EQ(AnimOf("b").stops, 1);
    EXPECT_EQ(AnimOf("b").restarts, 1);
}

TEST_F(BrandingManagerTest, WithoutAutoInitializeNothingIsReachedUntilInitialized) {
    // Has to be set before the scene loads, since the load is what triggers the automatic start.
    BrandingManager::Instance().AutoInitialize = false;
    LoadGame();
    BrandingManager& manager = BrandingManager::Instance();
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_EQ(manager.PlayAll(), 0);
    // Played too early, this call is dropped and not kept for later: "a" still counts 0 after
    // Initialize.
    manager.Play("a");
    manager.Initialize();
    EXPECT_EQ(AnimOf("a").plays, 0);
    EXPECT_EQ(manager.PlayAll(), 2);
    EXPECT_EQ(AnimOf("a").plays, 1);
}

TEST_F(BrandingManagerTest, TheSlideshowFadesEachPictureInHoldsItAndFadesOut) {
    engine::SceneObject& display = engine::SceneObject::Create("Display");
    auto& image = display.AddComponent<engine::UiImage>();
    engine::SceneObject& advert = engine::SceneObject::Create("Advert");
    advert.SetActive(false);
    auto& anim = advert.AddComponent<game::DemoBAnimData>();
    anim.BrandingData.ImageAdDisplay = &image;
    // The textures differ only by name, which is how the checks below tell the pictures apart.
    anim.BrandingData.AdsImages = {engine::Sprite::FromTexture(engine::Texture::Filled("One", 4, 4, engine::Color::White())),
                                   engine::Sprite::FromTexture(engine::Texture::Filled("Two", 4, 4, engine::Color::White()))};
    anim.LoopCount = 1;
    advert.SetActive(true);
    StepFrames(1);
    EXPECT_FALSE(display.ActiveSelf());  // hidden until played

    anim.Play();
    StepSeconds(1.05);  // faded in
    EXPECT_TRUE(display.ActiveSelf());
    EXPECT_NEAR(image.GetColor().a, 1.0f, 0.05f);
    EXPECT_EQ(image.GetSprite().texture->Name(), "One");
    // The clock now stands at 2.55 s since Play, and the next step takes it to 3.15 s, when the
    // second picture is up.
    StepSeconds(1.5);  // held, then fading out
    EXPECT_LT(image.GetColor().a, 1.0f);
    StepSeconds(0.6);  // the second picture
    EXPECT_EQ(image.GetSprite().texture->Name(), "Two");

    anim.Stop();
    // The display is checked after a short wait, not straight after Stop.
    StepSeconds(0.6);
    EXPECT_FALSE(display.ActiveSelf());
}

}  // namespace
