#include "game/foundation/ZarvoSettings.h"

#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

namespace {

using game::ZarvoSettings;

TEST(ZarvoSettings, EndPointsNameFilesOfTheContentServerOrTheBundledContent) {
    struct Case {
        const char* json;
        const char* version;
    };
    const std::string bundled = engine::Resources::ContentUrl("config/version.json");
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
    EXPECT_EQ(defaults.MaxDownloadBytes, 64ull * 1024 * 1024);
    EXPECT_EQ(defaults.DownloadTimeoutSeconds, 120.0);
    const ZarvoSettings bad = ZarvoSettings::FromJson(R"({"MaxDownloadBytes": -5, "DownloadTimeoutSeconds": "soon"})");
    EXPECT_EQ(bad.MaxDownloadBytes, defaults.MaxDownloadBytes);
    EXPECT_EQ(bad.DownloadTimeoutSeconds, defaults.DownloadTimeoutSeconds);
    const ZarvoSettings set = ZarvoSettings::FromJson(R"({"MaxDownloadBytes": 2048, "DownloadTimeoutSeconds": 5})");
    EXPECT_EQ(set.MaxDownloadBytes, 2048u);
    EXPECT_EQ(set.DownloadTimeoutSeconds, 5.0);
}

}  // namespace
