// The start-up of adverts: the stored premium flag, initialisation without a consent dialog,
// and the six first requests, made only once the device is online.

#include "engine/core/Engine.h"
#include "engine/platform/LocalAdNetwork.h"
#include "game/ads/IronSourceAdsSystem.h"
#include "game/ads/ZarvoAdsInitializer.h"
#include "tests/game/ads/AdsFixture.h"

#include <gtest/gtest.h>

namespace ads_tests {
namespace {

// Builds the start-up scene in the order it needs: network, stored flag, ad system, manager, and
// the initializer last, since it works on all the others.
class ZarvoAdsInitializerTest : public AdsFixture {
protected:
    void Build(bool premium) {
        Eng().AddSubsystem<engine::LocalAdNetwork>(engine::LocalAdNetworkOptions{});
        game::LocalDataManager::Instance().SaveData.IsPremiumUser = premium;
        StepFrames(2);  // the reachability verifier has had its say
        // Cleared only after the frames above, so that the verifier does not set it back to
        // online.
        game::LocalDataManager::Instance().IsConnectedToInternet = false;
        auto& system = AdsObject().AddComponent<game::IronSourceAdsSystem>();
        system.ApiKeys = {{"android", "local-key"}};
        Manager();
        AdsObject().AddComponent<game::ZarvoAdsInitializer>();
    }
};

TEST_F(ZarvoAdsInitializerTest, TheFirstRequestsWaitForTheInternet) {
    Build(false);
    // Still offline: the manager is initialised and the requesting step is announced, but no
    // single request has gone out.
    StepFrames(2);
    EXPECT_TRUE(Manager().IsInitialized()) << "initialised whether or not online";
    EXPECT_TRUE(Logs().Contains("Requesting initial ads"));
    EXPECT_FALSE(Logs().Contains("Requesting Ad:"));
    game::LocalDataManager::Instance().IsConnectedToInternet = true;
    StepFrames(2);
    // Each line carries the advert type and the placement it is for, so the four interstitials can
    // be told apart.
    const char* expected[] = {
        R"(Requesting Ad: Type- Banner Extra options: {"PlacementName":"MainMenu"})",
        R"(Requesting Ad: Type- RewardedVideo Extra options: {"PlacementName":"Retry"})",
        R"(Requesting Ad: Type- Interstitial Extra options: {"PlacementName":"Level_Complete"})",
        R"(Requesting Ad: Type- Interstitial Extra options: {"PlacementName":"Store_Screen_Back"})",
        R"(Requesting Ad: Type- Interstitial Extra options: {"PlacementName":"Mission_Screen_Back"})",
        R"(Requesting Ad: Type- Interstitial Extra options: {"PlacementName":"Pause_Menu"})",
    };
    // Exactly one of each: a repeated request would fail as surely as a missing one. The order is
    // not checked.
    for (const char* line : expected) EXPECT_EQ(Logs().Count(line), 1) << line;
    // Gives the network time to load, after which the banner request reports a count of 1 system.
    StepSeconds(2);
    EXPECT_TRUE(Logs().Contains("Banner system: 1"));
    EXPECT_TRUE(Manager().IsAdsAvailable(AdsTypes::RewardedVideo));
}

// The flag is stored before the initializer is attached, and two frames later the manager must
// have taken it over. The device is still offline here, so the flag does not wait for a
// connection.
TEST_F(ZarvoAdsInitializerTest, AStoredPremiumFlagIsAppliedFirst) {
    Build(true);
    StepFrames(2);
    EXPECT_TRUE(Manager().IsPremiumUser());
    EXPECT_TRUE(Logs().Contains("Premium user: True"));
}

}  // namespace
}  // namespace ads_tests
