// The ads manager over scripted ad systems: the error state, requests and their time-out,
// shows by priority with the second look, premium users, hiding, and the manager's channels.

#include "tests/game/ads/AdsFixture.h"
#include "tests/support/ChannelLog.h"

#include <gtest/gtest.h>

#include <optional>

namespace ads_tests {
namespace {

using testing_support::ChannelLog;

class AdsManagerTest : public AdsFixture {
protected:
    // A request's outcome: the count on success, -1 on failure, none while unanswered.
    std::optional<int> outcome;
    // Both helpers write to the fixture's member, so a test resets outcome before it judges a
    // second request.
    AdsManager::RequestSuccess Succeeded() {
        return [this](int count) { outcome = count; };
    }
    AdsManager::Callback Failed() {
        return [this] { outcome = -1; };
    }
    // Stays empty until a show fails, which lets a test tell "not answered yet" from any reason
    // text.
    std::optional<std::string> failure;
    AdsManager::FailCallback ShowFailed() {
        return [this](const std::string& reason) { failure = reason; };
    }
    // Initialised, with a successful request behind it.
    void Ready(AdsTypes type) {
        // Initialisation comes first, then a request that must succeed, because a show is refused
        // until a request has found a system that has the advert. The caller sets the system's
        // availability beforehand and leaves its answer at Succeed.
        Manager().ForceInitialize();
        Manager().RequestAdvertisement(type, Succeeded(), Failed());
        // The scripted system answers from its update, not inside the request, so a few frames
        // must pass.
        StepFrames(3);
        ASSERT_TRUE(outcome && *outcome > 0);
        // Cleared so that the next request in the test cannot pass on this one's count.
        outcome.reset();
    }
};

// The two refusals differ in timing: a request fails inside the call, while a show reports its
// failure one frame later. Hiding does nothing and logs nothing.
TEST_F(AdsManagerTest, WithoutAnAdSystemEveryCallFails) {
    Manager().Initialize();
    EXPECT_FALSE(Manager().IsInitialized());
    EXPECT_TRUE(Logs().Contains("No ads system is attached to the ads manager's object"));
    Manager().RequestAdvertisement(AdsTypes::RewardedVideo, Succeeded(), Failed());
    EXPECT_EQ(outcome, -1) << "at once";
    Manager().ShowAdvertisement(AdsTypes::RewardedVideo, AdsPositions::Top, {}, {}, {}, ShowFailed());
    EXPECT_FALSE(failure);
    StepFrames(1);
    EXPECT_EQ(failure, "No Ads Available");
    Manager().HideAdvertisement(AdsTypes::Banner);
    EXPECT_FALSE(Logs().Contains("Hiding Ad"));
}

TEST_F(AdsManagerTest, InitialisationListenersSeeTheManagerNotYetInitialised) {
    AddSystem(0);
    // Optional, so that a listener that was never called is not mistaken for one that saw false.
    std::optional<bool> seen;
    AdsManager::OnAdsSystemInitialized.Subscribe([&] { seen = AdsManager::Instance().IsInitialized(); });
    Manager().ForceInitialize();
    EXPECT_EQ(seen, false);
    EXPECT_TRUE(Manager().IsInitialized());
    // ForceInitialize also hands consent to the attached system, with no prompt involved.
    EXPECT_TRUE(AdsObject().GetComponent<ScriptedAdsSystem>()->IsConsentGiven);
}

// One start-up: whether consent was stored, whether a prompt is installed, what the player
// answers, and what must follow. The accept field has no effect unless the prompt is asked.
struct ConsentCase {
    const char* name;
    bool stored;
    bool promptInstalled;
    bool accept;
    bool initialised;
    std::optional<bool> heard;  // what onConsent was told
};

class ConsentTest : public AdsManagerTest, public ::testing::WithParamInterface<ConsentCase> {
protected:
    // AskConsent is static and the installed prompt refers to locals of the test body, so it must
    // not outlive the test.
    void TearDown() override {
        AdsManager::AskConsent = {};
        AdsManagerTest::TearDown();
    }
};

TEST_P(ConsentTest, StoredConsentInitialisesElseThePlayerIsAsked) {
    const ConsentCase& c = GetParam();
    AddSystem(0);
    std::string asked;
    if (c.promptInstalled) {
        AdsManager::AskConsent = [&](const std::string& text, bool, AdsManager::ConsentCallback answer) {
            asked = text;
            // The prompt answers inside the call, so the checks below need no frame in between.
            answer(c.accept);
        };
    }
    std::optional<bool> heard;
    Manager().AskForConsent(c.stored, [&](bool consent) { heard = consent; });
    EXPECT_EQ(Manager().IsInitialized(), c.initialised);
    EXPECT_EQ(heard, c.heard);
    EXPECT_TRUE(Logs().Contains("Current Resolution: "));
    if (c.promptInstalled && !c.stored) {
        EXPECT_EQ(asked, "We request your permission to show ads, \nPlease Accept.");
    }
}

// With stored consent the caller's callback is not run at all, hence nullopt. With nobody to ask
// it does run and is told false, the same as when the player declines.
INSTANTIATE_TEST_SUITE_P(Consent, ConsentTest,
                         ::testing::Values(ConsentCase{"Stored", true, true, false, true, std::nullopt},
                                           ConsentCase{"Accepted", false, true, true, true, true},
                                           ConsentCase{"Declined", false, true, false, false, false},
                                           ConsentCase{"NobodyToAsk", false, false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, OfflineRequestsAndShowsAreRefused) {
    AddSystem(0);
    Manager().ForceInitialize();
    // The connection goes only after initialisation, so the refusals below come from being offline
    // and not from a manager that is not ready.
    game::LocalDataManager::Instance().IsConnectedToInternet = false;
    Manager().RequestAdvertisement(AdsTypes::Interstitial, Succeeded(), Failed());
    Manager().ShowAdvertisement(AdsTypes::Interstitial, AdsPositions::Top, {}, {}, {}, ShowFailed());
    // Both failures are expected without stepping a frame. This differs from an online show that
    // finds no advert, which fails a frame later.
    EXPECT_EQ(outcome, -1);
    EXPECT_EQ(failure, "No Ads Available");
    EXPECT_EQ(Logs().Count("Request ads ignored, as there is not internet connectivity."), 1);
    EXPECT_EQ(Logs().Count("Show ads ignored, as there is not internet connectivity."), 1);
}

// What the system answers, what it has when the request ends, and the result the caller must hear.
struct RequestCase {
    const char* name;
    ScriptedAdsSystem::Answer answer;
    bool availableAtTheEnd;
    bool listedBefore;  // an earlier request found the system
    int expected;       // count, or -1 for failure
    bool endsByTimeOut;
};

class RequestTest : public AdsManagerTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestTest, ARequestCountsTheSystemsThatHaveTheAdvertWhenItEnds) {
    const RequestCase& c = GetParam();
    ScriptedAdsSystem& system = AddSystem(0);
    system.available[AdsTypes::Interstitial] = c.availableAtTheEnd;
    // An earlier successful request puts the system on the manager's list for this type. It needs
    // the advert to be available, so the case's own value is put back afterwards.
    if (c.listedBefore) {
        system.available[AdsTypes::Interstitial] = true;
        Ready(AdsTypes::Interstitial);
        system.available[AdsTypes::Interstitial] = c.availableAtTheEnd;
    } else {
        Manager().ForceInitialize();
    }
    // Set only now, because Ready relies on the default answer, Succeed.
    system.answer = c.answer;
    Manager().RequestAdvertisement(AdsTypes::Interstitial, Succeeded(), Failed(), AdsPositions::Top, 2.0f);
    EXPECT_TRUE(Manager().IsRequestingAds());
    // The time-out is 2 seconds. After 1 second only an answer from the system can have ended the
    // request; after 2.5 seconds the time-out has passed as well.
    StepSeconds(1);
    EXPECT_EQ(outcome.has_value(), !c.endsByTimeOut);
    StepSeconds(1.5);
    EXPECT_EQ(outcome, c.expected);
    // One more frame is allowed for the manager to leave its requesting state after the outcome.
    StepFrames(1);
    EXPECT_FALSE(Manager().IsRequestingAds());
}

// The count needs two things: the system is listed, by an answer to this request or an earlier
// one, and it has the advert at the end. AnsweredButGoneAgain is listed but has none, so -1.
// NeverAnswered has the advert but was never listed, so -1. NeverAnsweredButListedEarlier has both
// and gives 1 although the time-out ended it.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestTest,
    ::testing::Values(RequestCase{"Answered", ScriptedAdsSystem::Answer::Succeed, true, false, 1, false},
                      RequestCase{"AnsweredButGoneAgain", ScriptedAdsSystem::Answer::Succeed, false, false, -1, false},
                      RequestCase{"Failed", ScriptedAdsSystem::Answer::Fail, false, false, -1, false},
                      RequestCase{"NeverAnswered", ScriptedAdsSystem::Answer::Never, true, false, -1, true},
                      RequestCase{"NeverAnsweredButListedEarlier", ScriptedAdsSystem::Answer::Never, true, true, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Having the advert is not enough. No request has listed the system for this type, so the show
// fails and the system is not even asked.
TEST_F(AdsManagerTest, AShowBeforeAnySuccessfulRequestFails) {
    ScriptedAdsSystem& system = AddSystem(0);
    system.available[AdsTypes::RewardedVideo] = true;
    Manager().ForceInitialize();
    Manager().ShowAdvertisement(AdsTypes::RewardedVideo, AdsPositions::Top, {}, {}, {}, ShowFailed());
    StepFrames(1);
    EXPECT_EQ(failure, "No Ads Available");
    EXPECT_TRUE(Logs().Contains("Error: No Ads Available"));
    EXPECT_TRUE(system.shown.empty());
}

TEST_F(AdsManagerTest, TheShowGoesToTheLowestPriorityThatHasTheAdvert) {
    // The system with the larger number is added first, so choosing by order of attachment would
    // fail the test.
    ScriptedAdsSystem& second = AddSystem(2, "second");
    ScriptedAdsSystem& first = AddSystem(1, "first");
    for (auto* s : {&first, &second}) s->available[AdsTypes::RewardedVideo] = true;
    Ready(AdsTypes::RewardedVideo);
    Manager().ShowAdvertisement(AdsTypes::RewardedVideo);
    StepFrames(1);
    EXPECT_EQ(first.shown.size(), 1u);
    EXPECT_TRUE(second.shown.empty());

    // No new request is made here: availability is asked again at each show, and the next system
    // in priority order takes over.
    first.available[AdsTypes::RewardedVideo] = false;
    Manager().ShowAdvertisement(AdsTypes::RewardedVideo);
    StepFrames(1);
    EXPECT_EQ(second.shown.size(), 1u) << "the preferred system has none now";

    // With both systems listed but empty, the caller gets the same reason as when nothing was ever
    // requested. The log line tells the two apart.
    second.available[AdsTypes::RewardedVideo] = false;
    Manager().ShowAdvertisement(AdsTypes::RewardedVideo, AdsPositions::Top, {}, {}, {}, ShowFailed());
    StepFrames(1);
    EXPECT_EQ(failure, "No Ads Available");
    EXPECT_TRUE(Logs().Contains("Ad type of : RewardedVideo is not available in all systems."));
}

// The caller's own reward callback must run before the general announcement. The two push into one
// list so that their order can be compared.
TEST_F(AdsManagerTest, AShownRewardPaysTheCallerThenAnnouncesItOnce) {
    ScriptedAdsSystem& system = AddSystem(0);
    system.available[AdsTypes::RewardedVideo] = true;
    Ready(AdsTypes::RewardedVideo);
    std::vector<std::string> order;
    AdsManager::OnRewardVideoCompleted.Subscribe([&] { order.push_back("completed"); });
    ChannelLog<AdsTypes, AdsPositions> shown(AdsManager::OnAdsShown);
    ChannelLog<AdsTypes> hidden(AdsManager::OnAdsHidden);
    Manager().ShowAdvertisement(AdsTypes::RewardedVideo, AdsPositions::Top, {}, {},
                                [&](const std::string& data) { order.push_back("rewarded " + data); });
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"rewarded Retry", "completed"}));
    ASSERT_EQ(shown.Count(), 1u);
    // Showing an advert leaves one entry in the system's served list, and hiding it takes the
    // entry away again.
    ASSERT_EQ(system.AdsServedStatus.size(), 1u);
    Manager().HideAdvertisement(AdsTypes::RewardedVideo);
    EXPECT_EQ(hidden.Count(), 1u);
    EXPECT_TRUE(system.AdsServedStatus.empty());
}

// Whether the show is forced, whether the system should be reached, and the reason the caller
// hears.
struct PremiumCase {
    const char* name;
    bool forceAds;
    bool shown;
    const char* failure;  // empty: none
};

class PremiumTest : public AdsManagerTest, public ::testing::WithParamInterface<PremiumCase> {};

TEST_P(PremiumTest, APremiumUserSeesNoAdvertUnlessForcedAndIsAlwaysAnswered) {
    const PremiumCase& c = GetParam();
    ScriptedAdsSystem& system = AddSystem(0);
    system.available[AdsTypes::Interstitial] = true;
    Ready(AdsTypes::Interstitial);
    // Premium is switched on only after Ready, so the request ran as for an ordinary user and only
    // the show is affected.
    Manager().SetPremiumUser(true);
    Manager().ShowAdvertisement(AdsTypes::Interstitial, AdsPositions::Top, {}, {}, {}, ShowFailed(), c.forceAds);
    StepFrames(1);
    EXPECT_EQ(system.shown.size(), c.shown ? 1u : 0u);
    // An unset failure is read as empty text, so the forced case, which expects "", passes when no
    // failure was reported.
    EXPECT_EQ(failure.value_or(""), c.failure);
    EXPECT_TRUE(Logs().Contains("Ads Manager::: -> Premium User: True"));
}

INSTANTIATE_TEST_SUITE_P(Premium, PremiumTest,
                         ::testing::Values(PremiumCase{"Dropped", false, false, "Premium User"},
                                           PremiumCase{"Forced", true, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Premium is switched on twice, before and after a banner was shown. Only the second time is there
// a system to be told to hide.
TEST_F(AdsManagerTest, BecomingPremiumHidesEveryEngagedSystemsAdvertsWithRelease) {
    ScriptedAdsSystem& system = AddSystem(0);
    system.available[AdsTypes::Banner] = true;
    Ready(AdsTypes::Banner);
    Manager().SetPremiumUser(true);
    EXPECT_EQ(system.hideAlls, 0) << "nothing was shown yet";
    // Back to an ordinary user, as the unforced show below would otherwise be dropped.
    Manager().SetPremiumUser(false);
    Manager().ShowAdvertisement(AdsTypes::Banner, AdsPositions::Bottom);
    StepFrames(1);
    Manager().SetPremiumUser(true);
    // One call in total, so the first switch added none. The release flag shows that the adverts
    // are to be given up and not just hidden.
    EXPECT_EQ(system.hideAlls, 1);
    EXPECT_TRUE(system.released);
    EXPECT_TRUE(Manager().IsPremiumUser());
}

}  // namespace
}  // namespace ads_tests
