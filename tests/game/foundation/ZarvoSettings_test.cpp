// The settings' platform-services block: read when well formed, each wrong value left at its
// default with a warning.

#include "engine/util/Log.h"
#include "game/foundation/ZarvoSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using game::ZarvoSettings;

class ZarvoSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::RemoveAllSinks();
        capture = static_cast<engine::CaptureLogSink*>(engine::Log::AddSink(std::make_unique<engine::CaptureLogSink>()));
    }
    void TearDown() override { engine::Log::RemoveAllSinks(); }
    engine::CaptureLogSink* capture = nullptr;
};

TEST_F(ZarvoSettingsTest, ThePlatformServicesBlockIsRead) {
    const ZarvoSettings s = ZarvoSettings::FromJson(R"({"PlatformServices": {"AdsAppKey": "k", "LocalAds": "fill=0.5",
        "LocalSignIn": "silent=error", "AnalyticsMaxBytes": 4096}})");
    EXPECT_EQ(s.AdsAppKey, "k");
    EXPECT_EQ(s.LocalAds, "fill=0.5");
    EXPECT_EQ(s.LocalSignIn, "silent=error");
    EXPECT_EQ(s.AnalyticsMaxBytes, 4096);
}

TEST_F(ZarvoSettingsTest, WrongValuesKeepTheirDefaults) {
    const ZarvoSettings defaults = ZarvoSettings::FromJson("{}");
    EXPECT_TRUE(defaults.AdsAppKey.empty()) << "no key is built in";
    const ZarvoSettings s = ZarvoSettings::FromJson(R"({"PlatformServices": {"AdsAppKey": 5, "AnalyticsMaxBytes": -1}})");
    EXPECT_EQ(s.AdsAppKey, defaults.AdsAppKey);
    EXPECT_EQ(s.AnalyticsMaxBytes, defaults.AnalyticsMaxBytes);
    EXPECT_TRUE(capture->Contains("Settings: ignoring AdsAppKey (wrong kind of value)"));
    EXPECT_TRUE(capture->Contains("Settings: ignoring AnalyticsMaxBytes (wrong kind of value)"));
    ZarvoSettings::FromJson(R"({"PlatformServices": "on"})");
    EXPECT_TRUE(capture->Contains("Settings: ignoring PlatformServices (wrong kind of value)"));
}

}  // namespace
