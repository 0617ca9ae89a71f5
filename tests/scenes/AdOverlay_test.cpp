// The advert overlay over the local ad network: the full-screen card with its countdown and
// close button, game time held while it is up, and the banner strip at its position.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "scenes/AdOverlay.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::LocalAdNetwork;
using scenes::AdOverlay;

// Drives the advert overlay through a local ad network that plays five-second adverts, so each
// test can step frames and read what the player would see. The tests call the network, step at
// least one frame for the overlay to pick up the change, then check its text and visibility. The
// fixture must have the network added and initialised before the overlay is created.
class AdOverlayTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::LocalAdNetworkOptions options;
        options.adSeconds = 5;
        network = &Eng().AddSubsystem<LocalAdNetwork>(options);
        const engine::AdUnit units[] = {engine::AdUnit::RewardedVideo};
        network->Init("key", units);
        overlay = &engine::SceneObject::Create("Overlays").AddComponent<AdOverlay>();
        // No test loads a rewarded video itself; the one that shows it expects it to be available
        // after this second.
        StepSeconds(1);
    }
    LocalAdNetwork* network = nullptr;
    AdOverlay* overlay = nullptr;
};

TEST_F(AdOverlayTest, AnInterstitialCountsDownHoldsTheGameAndClosesOnTheButton) {
    network->LoadInterstitial();
    StepSeconds(1);
    EXPECT_FALSE(overlay->IsAdvertShown());
    network->ShowInterstitial("Pause_Menu");
    StepFrames(1);
    EXPECT_TRUE(overlay->IsAdvertShown());
    EXPECT_EQ(overlay->CountdownText(), "Ends in 5");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // At 60 frames a second, 131 frames since the show are about 2.2 seconds, leaving 2.8 of the
    // 5, which reads as 3.
    StepFrames(130);  // real time goes on while game time stands still
    EXPECT_EQ(overlay->CountdownText(), "Ends in 3");
    overlay->CloseButton()->Press();
    // Playback ends within the press itself, while the card and the time scale are checked a frame
    // later.
    EXPECT_FALSE(network->Playback().IsShowing());
    StepFrames(1);
    EXPECT_FALSE(overlay->IsAdvertShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AdOverlayTest, ARewardedVideoSaysWhenTheRewardIsEarned) {
    ASSERT_TRUE(network->IsRewardedVideoAvailable());
    network->ShowRewardedVideo("Retry");
    StepFrames(1);
    EXPECT_EQ(overlay->CountdownText(), "Reward in 5");
    // 300 frames make up the five seconds; the two extra step past the end.
    StepFrames(5 * 60 + 2);
    EXPECT_EQ(overlay->CountdownText(), "Reward earned!");
    EXPECT_TRUE(overlay->IsAdvertShown()) << "the player closes it";
}

TEST_F(AdOverlayTest, AVisibleBannerIsAStripAtItsPosition) {
    network->LoadBanner(engine::BannerPosition::Top, "MainMenu");
    StepSeconds(1);
    EXPECT_FALSE(overlay->IsBannerShown());
    network->DisplayBanner();
    StepFrames(1);
    EXPECT_TRUE(overlay->IsBannerShown());
    network->HideBanner();
    StepFrames(1);
    EXPECT_FALSE(overlay->IsBannerShown());
}

}  // namespace
