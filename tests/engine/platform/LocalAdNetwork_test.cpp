// The local ad network: answers come in a later frame and never inside the call, fill and
// failures follow the options and --seed, adverts play for their length and pay at their end,
// and the options' text form.

#include "engine/core/Engine.h"
#include "engine/platform/LocalAdNetwork.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AdPlayback;
using engine::LocalAdNetwork;
using engine::LocalAdNetworkOptions;

// Writes every notification down as a word.
struct Recorder : engine::AdNetworkListener {
    // Notes are kept in the order of the calls, so comparing the whole list checks the sequence
    // and also that nothing else was reported.
    std::vector<std::string> notes;
    void OnBannerAdLoaded() override { notes.push_back("banner loaded"); }
    void OnBannerAdLoadFailed(std::string_view e) override { notes.push_back("banner failed: " + std::string(e)); }
    void OnInterstitialAdReady() override { notes.push_back("interstitial ready"); }
    void OnInterstitialAdLoadFailed(std::string_view e) override { notes.push_back("interstitial failed: " + std::string(e)); }
    void OnInterstitialAdShowSucceeded() override { notes.push_back("interstitial shown"); }
    void OnInterstitialAdShowFailed(std::string_view e) override { notes.push_back("interstitial show failed: " + std::string(e)); }
    void OnInterstitialAdClosed() override { notes.push_back("interstitial closed"); }
    void OnRewardedVideoAvailabilityChanged(bool a) override { notes.push_back(a ? "rewarded available" : "rewarded gone"); }
    void OnRewardedVideoAdStarted() override { notes.push_back("rewarded started"); }
    void OnRewardedVideoAdRewarded(std::string_view p) override { notes.push_back("rewarded " + std::string(p)); }
    void OnRewardedVideoAdShowFailed(std::string_view e) override { notes.push_back("rewarded show failed: " + std::string(e)); }
    void OnRewardedVideoAdClosed() override { notes.push_back("rewarded closed"); }
};

constexpr engine::AdUnit kUnits[] = {engine::AdUnit::RewardedVideo, engine::AdUnit::Interstitial, engine::AdUnit::Banner};

class LocalAdNetworkTest : public testing_support::EngineFixture {
protected:
    // The listener is added before Init so that it also hears about the rewarded video, which
    // starts loading without a request. The recorder is shared by the whole test, and tests clear
    // its notes to look at one step alone.
    LocalAdNetwork& Make(LocalAdNetworkOptions options) {
        auto& network = Eng().AddSubsystem<LocalAdNetwork>(options);
        network.AddListener(&recorder);
        network.Init("key", kUnits);
        return network;
    }
    Recorder recorder;
};

TEST_F(LocalAdNetworkTest, AnswersComeInALaterFrameNeverInsideTheCall) {
    LocalAdNetworkOptions options;
    // With no load time the answer comes as early as the network can give it, which leaves just
    // the frame delay to measure.
    options.loadSeconds = 0;
    LocalAdNetwork& network = Make(options);
    StepFrames(3);  // the rewarded video loads by itself
    recorder.notes.clear();
    // The request must leave no note by itself. The first frame after it resolves the load and the
    // second delivers the answer, so the note appears after two steps and not after one.
    network.LoadInterstitial();
    EXPECT_TRUE(recorder.notes.empty());
    StepFrames(1);
    EXPECT_TRUE(recorder.notes.empty()) << "resolved in the frame's network step, delivered in the next one";
    StepFrames(1);
    EXPECT_EQ(recorder.notes, std::vector<std::string>{"interstitial ready"});
    EXPECT_TRUE(network.IsInterstitialReady());
}

TEST_F(LocalAdNetworkTest, FillAndShowFailuresFollowTheOptions) {
    LocalAdNetworkOptions options;
    options.fill = 0;
    LocalAdNetwork& empty = Make(options);
    empty.LoadInterstitial();
    empty.LoadBanner(engine::BannerPosition::Bottom, "MainMenu");
    // The rewarded video gets no fill either, but the listener has no call for that. It shows
    // solely in the availability query below.
    StepSeconds(1);
    EXPECT_EQ(recorder.notes, (std::vector<std::string>{"interstitial failed: No Fill", "banner failed: No Fill"}));
    EXPECT_FALSE(empty.IsRewardedVideoAvailable());

    // Loads now always fill and shows always fail, which separates the two chances. The exact list
    // below also depends on the rewarded video's own retry not falling due during these steps,
    // since a fill would add a note.
    options.fill = 1;
    options.fail = 1;
    empty.SetOptions(options);
    recorder.notes.clear();
    empty.LoadInterstitial();
    StepSeconds(1);
    empty.ShowInterstitial("Pause_Menu");
    StepFrames(2);
    EXPECT_EQ(recorder.notes, (std::vector<std::string>{"interstitial ready", "interstitial show failed: Show failed"}));
    EXPECT_FALSE(empty.Playback().IsShowing());
    EXPECT_TRUE(empty.IsInterstitialReady()) << "a failed show keeps the advert";
}

TEST_F(LocalAdNetworkTest, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    LocalAdNetworkOptions options;
    // A length of 2 seconds puts the first Close, one second in, before the reward is earned, and
    // the later wait of 2.1 seconds just past it.
    options.adSeconds = 2;
    LocalAdNetwork& network = Make(options);
    StepSeconds(1);
    ASSERT_TRUE(network.IsRewardedVideoAvailable());

    network.ShowRewardedVideo("Retry");
    StepSeconds(1);
    EXPECT_EQ(network.Playback().kind, AdPlayback::Kind::RewardedVideo);
    network.Close();  // halfway
    StepFrames(2);
    // The list has no reward note between start and close. The advert counts as gone once it
    // starts, because showing it uses up the loaded one.
    EXPECT_EQ(recorder.notes, (std::vector<std::string>{"rewarded available", "rewarded started", "rewarded gone",
                                                        "rewarded closed"}));

    StepSeconds(1);  // reloaded after the close
    ASSERT_TRUE(network.IsRewardedVideoAvailable());
    recorder.notes.clear();
    network.ShowRewardedVideo("Retry");
    // The advert has reached its end and paid, but without autoClose it stays on screen until
    // Close is called.
    StepSeconds(2.1);
    EXPECT_TRUE(network.Playback().rewarded);
    EXPECT_TRUE(network.Playback().IsShowing()) << "in the window the player closes it";
    network.Close();
    StepFrames(2);
    // The reward comes before the close, so a game can grant it before it resumes play.
    EXPECT_EQ(recorder.notes, (std::vector<std::string>{"rewarded started", "rewarded gone", "rewarded Retry",
                                                        "rewarded closed"}));
}

TEST_F(LocalAdNetworkTest, HeadlessAdvertsCloseThemselvesAfterTheirLength) {
    LocalAdNetworkOptions options;
    options.adSeconds = 3;
    options.autoClose = true;
    LocalAdNetwork& network = Make(options);
    network.LoadInterstitial();
    StepSeconds(1);
    network.ShowInterstitial("Level_Complete");
    // The checks at 2.9 and 3.1 seconds bracket the 3-second length, so an advert that closes too
    // early or too late fails one of them.
    StepSeconds(2.9);
    EXPECT_TRUE(network.Playback().IsShowing());
    StepSeconds(0.2);
    EXPECT_FALSE(network.Playback().IsShowing());
    // Only the last note is compared, as the rewarded video loading by itself may have added
    // others before it.
    EXPECT_EQ(recorder.notes.back(), "interstitial closed");
}

TEST_F(LocalAdNetworkTest, ABannerShowsOnlyOnceDisplayedAndIsGoneWhenDestroyed) {
    LocalAdNetwork& network = Make({});
    network.LoadBanner(engine::BannerPosition::Top, "MainMenu");
    StepSeconds(1);
    // Loaded and visible are separate states: a finished load shows nothing until DisplayBanner is
    // called, and hiding keeps the banner for another display.
    EXPECT_TRUE(network.IsBannerLoaded());
    EXPECT_FALSE(network.IsBannerVisible());
    network.DisplayBanner();
    EXPECT_TRUE(network.IsBannerVisible());
    EXPECT_EQ(network.GetBannerPosition(), engine::BannerPosition::Top);
    network.HideBanner();
    EXPECT_FALSE(network.IsBannerVisible());
    network.DisplayBanner();
    EXPECT_TRUE(network.IsBannerVisible());
    network.DestroyBanner();
    // After DestroyBanner there is nothing left to show, so displaying again must do nothing until
    // a new load.
    network.DisplayBanner();
    EXPECT_FALSE(network.IsBannerVisible());
}

TEST_F(LocalAdNetworkTest, WithoutAKeyNothingLoads) {
    // Make is bypassed because it passes a key of its own. The listener is still added before the
    // load, so the failure can be noted.
    auto& network = Eng().AddSubsystem<LocalAdNetwork>(LocalAdNetworkOptions{});
    network.AddListener(&recorder);
    network.Init("", kUnits);
    network.LoadInterstitial();
    StepSeconds(1);
    EXPECT_FALSE(network.IsInitialized());
    EXPECT_EQ(recorder.notes, std::vector<std::string>{"interstitial failed: Ad network not initialised"});
}

class SeededFillTest : public LocalAdNetworkTest {
protected:
    // The fills of sixteen loads at a fill of one half, as 1s and 0s.
    std::string Run(uint64_t seed) {
        LocalAdNetworkOptions options;
        options.fill = 0.5;
        options.seed = seed;
        auto& network = Eng().AddSubsystem<LocalAdNetwork>(options);
        Recorder local;
        network.AddListener(&local);
        // The unit list is empty, yet the banner loads below are still answered, and the recorded
        // pattern depends on that.
        network.Init("key", {});
        std::string fills;
        for (int i = 0; i < 16; ++i) {
            local.notes.clear();
            network.LoadBanner(engine::BannerPosition::Bottom, "");
            StepSeconds(1);
            // Reading the last note needs at least one to exist, so the second stepped above must
            // be long enough for the answer. Loaded, failed, loaded would add 101.
            fills += local.notes.back() == "banner loaded" ? '1' : '0';
            network.DestroyBanner();
        }
        // The recorder lives on this function's stack, so it has to be unregistered before the
        // return or the network would keep a dangling pointer.
        network.RemoveListener(&local);
        return fills;
    }
};

TEST_F(SeededFillTest, ASeedReplaysTheSameFills) {
    const std::string first = Run(7);
    EXPECT_EQ(Run(7), first);
    // Both outcomes must occur, since a network that always filled or never did would pass the
    // comparison above without using its seed.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

struct OptionsCase {
    const char* text;
    const char* problem;  // empty: accepted
};

class LocalAdNetworkOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(LocalAdNetworkOptionsTest, TheTextFormIsCheckedWhole) {
    LocalAdNetworkOptions options;
    const std::string problem = options.Apply(GetParam().text);
    EXPECT_EQ(problem, GetParam().problem);
    if (!problem.empty()) {
        // The value 1.0 is the default. For fill=0.2,fill=2 the first pair is valid by itself, so
        // applying pairs as they are read would leave 0.2 here.
        EXPECT_EQ(options.fill, 1.0) << "nothing applied on a mistake";
    }
}

// Besides range errors, the refused texts cover a missing equals sign, a value that is no number
// and an unknown key. Zero is refused for retry, while the message for length allows it. Messages
// are compared word for word, so rewording one in Apply means changing it here.
INSTANTIATE_TEST_SUITE_P(
    Texts, LocalAdNetworkOptionsTest,
    ::testing::Values(OptionsCase{"fill=0.5,fail=0.25,load=1,length=15,retry=2", ""}, OptionsCase{"", ""},
                      OptionsCase{"fill=0.2,fill=2", "fill is a chance from 0 to 1"},
                      OptionsCase{"fail=-0.1", "fail is a chance from 0 to 1"},
                      OptionsCase{"length=-1", "length is a number of seconds of 0 or more"},
                      OptionsCase{"retry=0", "retry is a number of seconds above 0"},
                      OptionsCase{"fill", "'fill' is not key=value"}, OptionsCase{"fill=lots", "'fill=lots' needs a number"},
                      OptionsCase{"speed=2", "unknown key 'speed' (fill, fail, load, length, retry)"}));

}  // namespace
