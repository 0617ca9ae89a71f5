// The settings: the content end points, the download bounds and the platform-services block,
// read when well formed, each wrong value left at its default.

#include "engine/platform/Resources.h"
#include "engine/util/Log.h"
#include "game/foundation/ZarvoSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using game::ZarvoSettings;

// Feeds short JSON texts to the settings reader and compares the parsed fields with literal
// values, or with what an empty object yields. The first two tests look at values alone. The last
// two run in a fixture that puts a capturing log sink in place, so that the message for each
// ignored entry can be checked as well.
TEST(ZarvoSettings, EndPointsNameFilesOfTheContentServerOrTheBundledContent) {
    struct Case {
        const char* json;
        const char* version;
    };
    // The fallback address is computed through the same resource call rather than spelled out, and
    // the string must outlive the case table, which keeps a pointer into it.
    const std::string bundled = engine::Resources::ContentUrl("config/version.json");
    // The first two rows show that a trailing slash on the base makes no difference to the joined
    // address. In the third, an explicit end point wins over the base.
    const Case cases[] = {
        {R"({"ContentUrl": "http://127.0.0.1:8123/"})", "http://127.0.0.1:8123/config/version.json"},
        {R"({"ContentUrl": "http://127.0.0.1:8123"})", "http://127.0.0.1:8123/config/version.json"},
        {R"({"ContentUrl": "http://h/", "EndPoints": {"VersionEndPoint": "https://cdn/v.json"}})", "https://cdn/v.json"},
        {R"({})", bundled.c_str()},
    };
    for (const Case& c : cases) EXPECT_EQ(ZarvoSettings::FromJson(c.json).EndPoints.VersionEndPoint, c.version) << c.json;
}

TEST(ZarvoSettings, DownloadBoundsKeepTheirDefaultsUnlessPositive) {
    const ZarvoSettings defaults = ZarvoSettings::FromJson("{}");
    // 64 MiB, that is 67,108,864 bytes, worked out in unsigned 64-bit arithmetic.
    EXPECT_EQ(defaults.MaxDownloadBytes, 64ull * 1024 * 1024);
    EXPECT_EQ(defaults.DownloadTimeoutSeconds, 120.0);
    // One value has the right kind but is negative, the other is text. Both stand in one object,
    // so each has to fall back on its own without failing the whole read.
    const ZarvoSettings bad = ZarvoSettings::FromJson(R"({"MaxDownloadBytes": -5, "DownloadTimeoutSeconds": "soon"})");
    EXPECT_EQ(bad.MaxDownloadBytes, defaults.MaxDownloadBytes);
    EXPECT_EQ(bad.DownloadTimeoutSeconds, defaults.DownloadTimeoutSeconds);
    const ZarvoSettings set = ZarvoSettings::FromJson(R"({"MaxDownloadBytes": 2048, "DownloadTimeoutSeconds": 5})");
    EXPECT_EQ(set.MaxDownloadBytes, 2048u);
    EXPECT_EQ(set.DownloadTimeoutSeconds, 5.0);
}

class ZarvoSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sinks are shared static state, so those left by other code are cleared first. Adding the
        // capture sink before this call would lose it again.
        engine::Log::RemoveAllSinks();
        // The log takes ownership of the sink; the fixture keeps a plain pointer for queries,
        // usable until the sinks are removed.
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
    // A number where text belongs and a negative size are both reported with the same "wrong kind
    // of value" message, so the wording does not tell a bad type from a bad range.
    const ZarvoSettings s = ZarvoSettings::FromJson(R"({"PlatformServices": {"AdsAppKey": 5, "AnalyticsMaxBytes": -1}})");
    EXPECT_EQ(s.AdsAppKey, defaults.AdsAppKey);
    EXPECT_EQ(s.AnalyticsMaxBytes, defaults.AnalyticsMaxBytes);
    EXPECT_TRUE(capture->Contains("Settings: ignoring AdsAppKey (wrong kind of value)"));
    EXPECT_TRUE(capture->Contains("Settings: ignoring AnalyticsMaxBytes (wrong kind of value)"));
    // The result is dropped because the log line is what matters here: a block that is not an
    // object is reported once under its own name.
    ZarvoSettings::FromJson(R"({"PlatformServices": "on"})");
    EXPECT_TRUE(capture->Contains("Settings: ignoring PlatformServices (wrong kind of value)"));
}

}  // namespace
