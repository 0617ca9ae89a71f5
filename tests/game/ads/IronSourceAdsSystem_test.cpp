// The ad-network binding over the local ad network, through the ads manager as the game uses it:
// the consent gate, banners that load hidden and load again after release, interstitial
// requests that each hear their own answer, and rewarded shows that always reach an outcome.

#include "engine/core/Engine.h"
#include "engine/platform/LocalAdNetwork.h"
#include "game/ads/IronSourceAdsSystem.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/ChannelLog.h"

#include <gtest/gtest.h>

#include <optional>

namespace ads_tests {
namespace {

using engine::LocalAdNetwork;
using engine::LocalAdNetworkOptions;
using game::IronSourceAdsSystem;
using game::PlacementOptions;
using testing_support::ChannelLog;

class IronSourceAdsSystemTest : public AdsFixture {
protected:
    // The network first: the ad system joins the network that is there when it is enabled.
    IronSourceAdsSystem& Make(LocalAdNetworkOptions options = {}, bool withKey = true) {
        // Overrides whatever the test passed. Loads take half a second, so stepping one second is
        // enough for an advert to arrive, well inside the 5 second time-out of Request.
        options.loadSeconds = 0.5;
        network = &Eng().AddSubsystem<LocalAdNetwork>(options);
        auto& system = AdsObject().AddComponent<IronSourceAdsSystem>();
        // The ios entry comes first and is a decoy: the system must look for "android" and not
        // take the first key.
        if (withKey) system.ApiKeys = {{"ios", "other"}, {"android", "local-key"}};
        Manager();
        // The system is enabled during this frame, which is when it joins the network added above.
        StepFrames(1);
        return system;
    }
    // Requests and records the outcome: the count, or -1.
    void Request(AdsTypes type, std::optional<int>& outcome, const char* placement = "MainMenu",
                 AdsPositions position = AdsPositions::Bottom) {
        // The callbacks keep a reference to outcome, so the caller's variable must live until the
        // request has been answered. The time-out of 5 seconds is what the step lengths in the
        // tests are measured against.
        Manager().RequestAdvertisement(type, [&outcome](int n) { outcome = n; }, [&outcome] { outcome = -1; }, position,
                                       5.0f, PlacementOptions(placement));
    }

    // Null until Make has run. The engine's subsystem is used through it and it is not deleted
    // here.
    LocalAdNetwork* network = nullptr;
};

TEST_F(IronSourceAdsSystemTest, InitialisationTakesTheAndroidKeyAndAFreshUserId) {
    IronSourceAdsSystem& system = Make();
    Manager().ForceInitialize();
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_TRUE(system.Isinitialized);
    // The id the system made for itself must be the very one the network was given.
    EXPECT_EQ(network->UserId(), system.UserId());
    EXPECT_EQ(system.UserId().size(), 32u);
    EXPECT_EQ(system.UserId().find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // The id depends on the ticks alone: equal ticks give equal ids, and different ticks, here 1
    // and 2, give different ones.
    EXPECT_EQ(IronSourceAdsSystem::UserIdFromTicks(638000000000000000), IronSourceAdsSystem::UserIdFromTicks(638000000000000000));
    EXPECT_NE(IronSourceAdsSystem::UserIdFromTicks(1), IronSourceAdsSystem::UserIdFromTicks(2));
    EXPECT_TRUE(Logs().Contains("Consent: True"));
}

// Without an "android" key neither the system nor the network is initialised, even when
// initialisation is forced. A request still gets an answer.
TEST_F(IronSourceAdsSystemTest, WithoutAnAndroidKeyTheSystemStaysUninitialisedAndShowsAreRefused) {
    IronSourceAdsSystem& system = Make({}, false);
    Manager().ForceInitialize();
    EXPECT_FALSE(system.Isinitialized);
    EXPECT_FALSE(network->IsInitialized());
    std::optional<int> outcome;
    Request(AdsTypes::Banner, outcome);
    // Longer than the 5 second time-out, so the failure must have arrived by then whichever way
    // the request ends.
    StepSeconds(6);
    EXPECT_EQ(outcome, -1);
}

TEST_F(IronSourceAdsSystemTest, WithoutConsentNothingIsAskedAndTheRequestEndsByItsTimeOut) {
    Make();
    Manager().Initialize();  // consent was never given
    std::optional<int> outcome;
    Request(AdsTypes::Interstitial, outcome);
    EXPECT_TRUE(Logs().Contains("Consent not given"));
    // The two steps lie on either side of the 5 second time-out: at 4 seconds nothing has been
    // heard, at 5.5 seconds the failure has.
    StepSeconds(4);
    EXPECT_FALSE(outcome);
    StepSeconds(1.5);
    EXPECT_EQ(outcome, -1);
}

// Follows one banner through its life: loaded but invisible, shown on demand, released, then
// loaded a second time. The request and the show are separate steps, and a load alone must not put
// anything on screen.
TEST_F(IronSourceAdsSystemTest, ABannerLoadsHiddenShowsWhenAskedAndLoadsAgainAfterRelease) {
    IronSourceAdsSystem& system = Make();
    Manager().ForceInitialize();
    std::optional<int> outcome;
    Request(AdsTypes::Banner, outcome, "MainMenu", AdsPositions::Top_Left);
    StepSeconds(1);
    EXPECT_EQ(outcome, 1);
    EXPECT_TRUE(system.IsBannerReady());
    EXPECT_FALSE(network->IsBannerVisible()) << "loaded invisible";
    // The request asked for Top_Left, which the network receives as plain Top.
    EXPECT_EQ(network->GetBannerPosition(), engine::BannerPosition::Top);

    Manager().ShowAdvertisement(AdsTypes::Banner, AdsPositions::Bottom, {}, {}, {}, {}, false, PlacementOptions("MainMenu"));
    StepFrames(1);
    EXPECT_TRUE(network->IsBannerVisible());

    bool hidden = false;
    // The last argument asks for release, so the banner is unloaded and not merely made invisible.
    // No frame is stepped before the checks.
    Manager().HideAdvertisement(AdsTypes::Banner, [&] { hidden = true; }, true);
    EXPECT_TRUE(hidden) << "the hide callback runs at once";
    EXPECT_FALSE(network->IsBannerLoaded());

    // Without this the 1 from the first load would satisfy the check below.
    outcome.reset();
    Request(AdsTypes::Banner, outcome);
    StepSeconds(1);
    EXPECT_EQ(outcome, 1) << "a released banner is loaded again";
    EXPECT_TRUE(network->IsBannerLoaded());
}

TEST_F(IronSourceAdsSystemTest, ASecondBannerRequestWhileOneIsReadyEndsByItsTimeOut) {
    Make();
    Manager().ForceInitialize();
    std::optional<int> first;
    Request(AdsTypes::Banner, first);
    StepSeconds(1);
    ASSERT_EQ(first, 1);
    std::optional<int> second;
    Request(AdsTypes::Banner, second);
    // Just short of the 5 seconds, so a success here would mean the second request had been
    // answered by a notification.
    StepSeconds(4.5);
    EXPECT_FALSE(second) << "nothing loads, so no notification comes";
    StepSeconds(1);
    EXPECT_EQ(second, 1) << "the ready banner counts at the time-out";
}

TEST_F(IronSourceAdsSystemTest, EachInterstitialRequestHearsItsOwnAnswer) {
    Make();
    Manager().ForceInitialize();
    std::optional<int> outcomes[4];
    const char* placements[] = {"Level_Complete", "Store_Screen_Back", "Mission_Screen_Back", "Pause_Menu"};
    // All four requests are made before any frame passes, so they wait together for the same kind
    // of answer.
    for (int i = 0; i < 4; ++i) Request(AdsTypes::Interstitial, outcomes[i], placements[i], AdsPositions::Top);
    StepSeconds(1.5);  // well before the time-out
    // An outcome still empty would mean that one notification had been used for several requests
    // or had not reached this one. The time-out cannot have helped after 1.5 seconds.
    for (const auto& o : outcomes) EXPECT_EQ(o, 1);
}

TEST_F(IronSourceAdsSystemTest, RewardedAvailabilityLostAnswersAWaitingRequestWithFailure) {
    LocalAdNetworkOptions options;
    // Long enough that the video is still playing when the second request is judged.
    options.adSeconds = 30;
    Make(options);
    Manager().ForceInitialize();
    std::optional<int> first;
    Request(AdsTypes::RewardedVideo, first, "Retry", AdsPositions::Top);
    StepSeconds(1);
    ASSERT_EQ(first, 1);
    Manager().ShowAdvertisement(AdsTypes::RewardedVideo, AdsPositions::Top, {}, {}, {}, {}, false, PlacementOptions("Retry"));
    std::optional<int> during;
    // Made before the show has had a frame to start, so this request is already waiting when the
    // video stops being available.
    Request(AdsTypes::RewardedVideo, during, "Retry", AdsPositions::Top);
    // Three frames are far less than the 5 second time-out, so the -1 can only come from the lost
    // availability.
    StepFrames(3);
    EXPECT_EQ(during, -1) << "the video went away when it started playing";
}

struct RewardedCase {
    const char* name;
    double fail;       // chance the show fails
    double closeAfter; // seconds until the player closes; 0: let it play out
    bool rewarded;
};

class RewardedShowTest : public IronSourceAdsSystemTest, public ::testing::WithParamInterface<RewardedCase> {};

// The caller must hear exactly one outcome in each case, and the general completion announcement
// goes out only with a reward.
TEST_P(RewardedShowTest, ARewardedShowEndsInTheRewardOrInAFailure) {
    const RewardedCase& c = GetParam();
    LocalAdNetworkOptions options;
    options.fail = c.fail;
    options.adSeconds = 3;
    // The advert closes itself only when the test is not going to close it.
    options.autoClose = c.closeAfter == 0;
    Make(options);
    Manager().ForceInitialize();
    std::optional<int> ready;
    Request(AdsTypes::RewardedVideo, ready, "Retry", AdsPositions::Top);
    StepSeconds(1);
    // Holds for the ShowFailed case too: the fail chance of 1 affects the show, not the load.
    ASSERT_EQ(ready, 1);

    std::vector<std::string> heard;
    ChannelLog<> completed(AdsManager::OnRewardVideoCompleted);
    Manager().ShowAdvertisement(AdsTypes::RewardedVideo, AdsPositions::Top, {}, {},
                                [&](const std::string& data) { heard.push_back("reward " + data); },
                                [&](const std::string& reason) { heard.push_back("fail " + reason); }, false,
                                PlacementOptions("Retry"));
    if (c.closeAfter > 0) {
        // Closed 1 second into a 3 second video, before the reward is earned.
        StepSeconds(c.closeAfter);
        network->Close();
    }
    // Outlasts the 3 second video, so a late or second callback would be caught by the size check.
    StepSeconds(4);
    ASSERT_EQ(heard.size(), 1u) << "one outcome, and only one";
    // A show that fails to start and one closed early give the caller the same reason.
    EXPECT_EQ(heard[0], c.rewarded ? "reward Retry" : "fail Reward Video Skipped");
    EXPECT_EQ(completed.Count(), c.rewarded ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rewarded, RewardedShowTest,
                         ::testing::Values(RewardedCase{"WatchedToTheEnd", 0, 0, true},
                                           RewardedCase{"ClosedEarly", 0, 1, false},
                                           RewardedCase{"ShowFailed", 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IronSourceAdsSystemTest, AnInterstitialShowIsConfirmedAndReRequestedByTheCaller) {
    LocalAdNetworkOptions options;
    options.autoClose = true;
    options.adSeconds = 1;
    IronSourceAdsSystem& system = Make(options);
    Manager().ForceInitialize();
    std::optional<int> ready;
    Request(AdsTypes::Interstitial, ready, "Pause_Menu", AdsPositions::Top);
    StepSeconds(1);
    ASSERT_EQ(ready, 1);
    bool shown = false;
    Manager().ShowAdvertisement(AdsTypes::Interstitial, AdsPositions::Top, [&] { shown = true; }, {}, {}, {}, false,
                                PlacementOptions("Pause_Menu"));
    // Enough frames for the show to start and be confirmed, while the 1 second advert is still
    // playing.
    StepFrames(3);
    EXPECT_TRUE(shown);
    EXPECT_EQ(network->PlaybackPlacement(), "Pause_Menu");
    EXPECT_EQ(system.AdsServedStatus.size(), 1u);
    // Lets the advert play out and close itself. Having been shown it is used up, and a further
    // show needs a new request.
    StepSeconds(1.5);
    EXPECT_FALSE(network->IsInterstitialReady()) << "shown once, gone";
}

// A show that never started, or an advert never clicked, leaves callbacks with no notification
// to come; the next show of the type must still hear its own start and click.
TEST_F(IronSourceAdsSystemTest, EachShowHearsItsOwnStartAndClickAfterOneThatFailed) {
    LocalAdNetworkOptions options;
    options.adSeconds = 1;
    options.autoClose = true;
    options.fail = 1;
    IronSourceAdsSystem& system = Make(options);
    Manager().ForceInitialize();
    std::vector<std::string> heard;
    auto show = [&](const std::string& who, bool click) {
        // A failed show may or may not use up the advert, so a new one is requested only when none
        // is ready.
        if (!network->IsInterstitialReady()) {
            std::optional<int> ready;
            Request(AdsTypes::Interstitial, ready, "Pause_Menu", AdsPositions::Top);
            StepSeconds(1);
            ASSERT_EQ(ready, 1);
        }
        Manager().ShowAdvertisement(AdsTypes::Interstitial, AdsPositions::Top, [&heard, who] { heard.push_back(who + " shown"); },
                                    [&heard, who] { heard.push_back(who + " clicked"); }, {}, {}, false,
                                    PlacementOptions("Pause_Menu"));
        StepFrames(3);
        // The click has to come while the advert is on screen, after the first frames and before
        // its 1 second is over. The 2 seconds that follow let it close before the next show.
        if (click) network->ClickAdvert();
        StepSeconds(2);
    };
    show("first", false);  // fails to play
    options.fail = 0;
    // Make took the options by value, so the changed fail chance has to be handed to the network
    // explicitly.
    network->SetOptions(options);
    show("second", false);  // plays, not clicked
    show("third", true);
    // "first shown" would mean that the failed show's callback was kept and run by the second
    // show. "second clicked" would mean the same for the click that never came.
    EXPECT_EQ(heard, (std::vector<std::string>{"second shown", "third shown", "third clicked"}));
    using Actions = game::Actions;
    // Three shows were made, yet only one reward callback waits: each new show replaces the one
    // left by the show before.
    EXPECT_EQ(system.AssignedActions.Waiting(AdsTypes::Interstitial, Actions::ActionType::Success, Actions::EventType::Reward), 1u)
        << "the reward an interstitial never pays does not pile up";
}

}  // namespace
}  // namespace ads_tests
