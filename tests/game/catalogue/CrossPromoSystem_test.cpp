// Promotions on their panels: the pick, the countdown with its delay and its floor, the banner's
// rotation and what a tap does to it, and the links that may be opened.

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/catalogue/CrossPromoPanel.h"
#include "game/catalogue/CrossPromoSystem.h"
#include "game/catalogue/StoreLinks.h"
#include "game/catalogue/UIRemoteImage.h"
#include "game/foundation/DelegatesExtensions.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using game::CrossPromoData;
using game::CrossPromoPanel;
using game::CrossPromoSystem;
using game::PromoAdsStyle;

// Runs the shared CrossPromoSystem over two panels built in code, one for each style, with a
// single promotion to pick from.
class CrossPromoTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CrossPromoSystem& system = CrossPromoSystem::Instance();
        // PanelFor uses the style's value as the index into this list, so the entries have to stay
        // in the order of the enum.
        system.AvailableAdsType = {{PromoAdsStyle::Fullscreen, &Panel("Fullscreen")}, {PromoAdsStyle::Banner, &Panel("Banner")}};
        StepFrames(1);
        // With one promotion the pick is certain, and the tests can name the expected links
        // outright.
        system.PromoData = {Promotion("one")};
    }
    void TearDown() override {
        // A static, so a test that raised it would otherwise stop the promotions of the tests
        // after it.
        CrossPromoSystem::ExternalAdsAvailable = false;
        EngineFixture::TearDown();
    }

    // The fields are filled by position. Each link carries the promotion's name and its use, so a
    // wrong pick or a wrong picture shows in the comparison.
    static CrossPromoData Promotion(const std::string& name) {
        return {"https://content.invalid/" + name + "-banner.png", "https://content.invalid/" + name + "-full.png", "",
                "https://store.invalid/" + name};
    }

    CrossPromoPanel& Panel(const char* name) {
        // Comes to life once its fields are set.
        engine::SceneObject& root = engine::CreateUiObject(name, nullptr);
        root.SetActive(false);
        root.AddComponent<engine::Canvas>();
        engine::SceneObject& picture = engine::CreateUiObject("Picture", &root);
        picture.AddComponent<engine::UiImage>();
        auto& remote = picture.AddComponent<game::UIRemoteImage>();
        // The button sits on the picture itself, so tapping the picture is what opens the link.
        auto& area = picture.AddComponent<engine::Button>();
        engine::SceneObject& timer = engine::CreateUiObject("Timer", &root);
        auto& fill = timer.AddComponent<engine::UiImage>();
        engine::SceneObject& text = engine::CreateUiObject("Seconds", &root);
        auto& label = text.AddComponent<engine::TextLabel>();
        auto& panel = root.AddComponent<CrossPromoPanel>();
        // Closed until the system shows it, so that an active panel in a test is the system's
        // doing.
        panel.IsActiveOnStart = false;
        panel.Image = &remote;
        panel.ClickArea = &area;
        panel.TimerImage = &fill;
        panel.TimerText = &label;
        root.SetActive(true);
        return panel;
    }

    static void Tap(CrossPromoPanel& panel) { panel.ClickArea->Press(); }
    static CrossPromoSystem& System() { return CrossPromoSystem::Instance(); }
    CrossPromoPanel& PanelFor(PromoAdsStyle style) {
        return *System().AvailableAdsType[static_cast<size_t>(style)].AdsPanel.Get();
    }
};

TEST_F(CrossPromoTest, TappingAFullScreenPromotionOpensItsLinkAndClosesItWithoutTheCountdownsEnd) {
    // The countdown of 10 seconds is far longer than the test runs, so the closing further down
    // can only come from the tap.
    System().ShowCrossPromoAds(PromoAdsStyle::Fullscreen, 10);
    StepSeconds(0.5);
    CrossPromoPanel& panel = PanelFor(PromoAdsStyle::Fullscreen);
    ASSERT_TRUE(panel.IsPanelActive);
    EXPECT_EQ(panel.Image->Url(), "https://content.invalid/one-full.png");
    Tap(panel);
    // With no window the link is logged in place of being opened, so counting log lines counts
    // openings.
    EXPECT_EQ(Logs().Count("Open in the browser (no window): https://store.invalid/one"), 1);
    StepSeconds(0.5);
    EXPECT_FALSE(panel.IsPanelActive);
    EXPECT_FALSE(panel.IsTimerRunning());
    // ForceCloseAds was not called: the promotion is still the current one.
    ASSERT_NE(System().CurrentCrossPromo(), nullptr);
    Tap(panel);  // a closed panel takes no tap
    EXPECT_EQ(Logs().Count("Open in the browser (no window): https://store.invalid/one"), 1);
}

TEST_F(CrossPromoTest, TheCountdownStartsHalfASecondLateAndCountsTheSecondsDown) {
    // Taken before the show, so that the measured time includes the delay as well as the
    // countdown.
    const double start = engine::Time::RealTime();
    System().ShowCrossPromoAds(PromoAdsStyle::Fullscreen, 6);
    CrossPromoPanel& panel = PanelFor(PromoAdsStyle::Fullscreen);
    // Still inside the half second of delay, so neither the ring nor the text has begun.
    StepSeconds(0.3);
    EXPECT_EQ(panel.TimerImage->FillAmount(), 0.0f);
    EXPECT_EQ(panel.TimerText->Text(), "");
    std::vector<std::string> shown;
    // Runs until the system drops the promotion, and gives up after 10 seconds so that a countdown
    // that never ends cannot hang the test. A text is noted only when it changes, which gives "",
    // "6", "5" and so on. The end may not come before 0.5 + 6 = 6.5 seconds, less 0.05 for the
    // size of a frame.
    while (System().CurrentCrossPromo() && engine::Time::RealTime() - start < 10) {
        StepFrames(1);
        if (shown.empty() || shown.back() != panel.TimerText->Text()) shown.push_back(panel.TimerText->Text());
    }
    // The seconds left, down to the end, which closes a full-screen promotion.
    EXPECT_GE(engine::Time::RealTime() - start, 6.5 - 0.05);
    // Unlike after a tap, the end of the countdown leaves no current promotion.
    EXPECT_EQ(System().CurrentCrossPromo(), nullptr);
    // The empty text of the delay and the six numbers from 6 down to 1.
    ASSERT_GE(shown.size(), 7u);
    EXPECT_EQ(shown[0], "");  // the delay
    EXPECT_EQ(shown[1], "6");
    EXPECT_EQ(shown[2], "5");
    // The promotion ends first and the panel closes after it, hence the extra half second.
    StepSeconds(0.5);
    EXPECT_FALSE(panel.IsPanelActive);
}

TEST_F(CrossPromoTest, ABannerResetBeforeAnyShowRotatesAtTheFloorNotEveryHalfSecond) {
    // No show has given a duration yet. With a duration of zero only the half-second delay would
    // separate one banner from the next, so the reset has to fall back on kMinDuration.
    System().ResetBanner();
    CrossPromoPanel& banner = PanelFor(PromoAdsStyle::Banner);
    EXPECT_EQ(System().LastDuration(), CrossPromoSystem::kMinDuration);
    EXPECT_EQ(banner.Image->Url(), "https://content.invalid/one-banner.png");
    StepSeconds(2.0);
    EXPECT_TRUE(banner.IsPanelActive);
    EXPECT_TRUE(banner.IsTimerRunning());
    // At the countdown's end a new banner takes its place at once and counts down again.
    StepSeconds(CrossPromoSystem::kMinDuration);
    // By now 2 + kMinDuration seconds have passed, and the first round took 0.5 + kMinDuration.
    // The timer seen here has been counting for the next banner, whose own delay is over too.
    EXPECT_TRUE(banner.IsTimerRunning());
    ASSERT_NE(System().CurrentCrossPromo(), nullptr);
}

TEST_F(CrossPromoTest, ATappedBannerStopsRotating) {
    System().ShowCrossPromoAds(PromoAdsStyle::Banner, 6);
    CrossPromoPanel& banner = PanelFor(PromoAdsStyle::Banner);
    StepSeconds(1.0);
    Tap(banner);
    // Well past the 6-second countdown and its delay, so a banner that still rotated would have
    // come back by now.
    StepSeconds(20.0);
    EXPECT_FALSE(banner.IsPanelActive);
    EXPECT_FALSE(banner.IsTimerRunning());
}

TEST_F(CrossPromoTest, NothingIsShownWhileExternalAdsAreAvailableOrWithoutPromotions) {
    // The promotion is in place here, so the flag alone holds the banner back.
    CrossPromoSystem::ExternalAdsAvailable = true;
    System().ShowCrossPromoAds(PromoAdsStyle::Banner, 6);
    EXPECT_EQ(Logs().Count("External Ads is available, cross promo ads are not shown."), 1);
    CrossPromoSystem::ExternalAdsAvailable = false;
    // The other way round: the flag is down again and the empty list is the only reason to show
    // nothing.
    System().PromoData.clear();
    System().ShowCrossPromoAds(PromoAdsStyle::Banner, 6);
    StepSeconds(0.5);
    EXPECT_EQ(System().CurrentCrossPromo(), nullptr);
    EXPECT_FALSE(PanelFor(PromoAdsStyle::Banner).IsPanelActive);
}

TEST(CrossPromoData, ACollectionKeepsItsReadableEntries) {
    const auto promotions = CrossPromoData::ReadCollection(
        R"({"Collections": [{"Banner": "b", "GooglePlayLink": "https://x"}, 7, {"Banner": 3}, {"Name": "not one"},
                             {"Fullscreen": "f"}]})");
    // Two of five entries are kept. The 7 is not an object, a Banner of 3 is not text, and an
    // entry with only a Name has nothing of a promotion. One picture is enough, as the last entry
    // shows.
    ASSERT_EQ(promotions.size(), 2u);
    EXPECT_EQ(promotions[0].Banner, "b");
    EXPECT_EQ(promotions[0].GooglePlayLink, "https://x");
    EXPECT_EQ(promotions[1].Fullscreen, "f");
    // A document of the wrong shape gives an empty list, just as text that is not JSON does.
    EXPECT_TRUE(CrossPromoData::ReadCollection("[1, 2]").empty());
    EXPECT_TRUE(CrossPromoData::ReadCollection("not json").empty());
}

struct LinkCase {
    const char* url;
    bool allowed;
};

// EngineFixture is already a gtest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second ::testing::Test base.
class StoreLinksTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<LinkCase> {};

// Links come from remote configuration: only https and the store's own links reach the system.
TEST_P(StoreLinksTest, OnlyHttpsAndStoreLinksAreOpened) {
    const LinkCase& c = GetParam();
    // IsAllowed and Open have to agree on every link, and each refusal, and nothing else, leaves
    // its line in the log.
    EXPECT_EQ(game::StoreLinks::IsAllowed(c.url), c.allowed);
    EXPECT_EQ(game::StoreLinks::Open(c.url), c.allowed);
    EXPECT_EQ(Logs().Contains("Link refused"), !c.allowed);
}

INSTANTIATE_TEST_SUITE_P(Links, StoreLinksTest,
                         ::testing::Values(LinkCase{"https://store.invalid/app", true}, LinkCase{"HTTPS://store.invalid/app", true},
                                           LinkCase{"market://details?id=app", true}, LinkCase{"http://store.invalid/app", false},
                                           LinkCase{"file:///etc/passwd", false}, LinkCase{"javascript:alert(1)", false},
                                           LinkCase{"https://", false}, LinkCase{"https://a b", false},
                                           LinkCase{"ftp://store.invalid", false}, LinkCase{"", false}));

}  // namespace
