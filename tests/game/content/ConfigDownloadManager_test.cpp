/*
 * Checks the start-up path from the version file to the downloaded media, and which failures stop
 * it. Addresses are picked out of the configuration text, sorted into groups by kind and fetched
 * before the component reports that it is done. The fixture serves a chain of small files from a
 * local server, creates the component and counts its foreground and background events. Tests that
 * need content publish it before they start the component, which begins to fetch by itself once
 * frames run. A failed media file costs a toast, while a failed configuration file keeps start-up
 * from finishing.
 */
#include "game/content/ConfigDownloadManager.h"

#include "engine/core/SceneObject.h"
#include "game/content/ConfigManager.h"
#include "game/content/FileManager.h"
#include "game/foundation/LocalDataManager.h"
#include "tests/game/content/ContentFixture.h"
#include "tests/game/content/PromptRecorder.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using content_test::ContentFixture;
using content_test::PromptRecorder;
using game::ConfigDownloadManager;
using game::FileManager;

// Finding and grouping follow different rules. LOUD.PNG is found as an address, since case is
// ignored there, but the grouping compares case and puts it nowhere. The ftp address is not found
// at all.
TEST(MediaGroups, AddressesAreFoundIgnoringCaseAndGroupedByExactSubstring) {
    const std::string json = R"([
  {
    "Thumbnail": "https://h/t/cover.png",
    "Data": {
      "AppImage": "http://h/apps/icon.jpg",
      "Trailer": "www.h.example/trailer.mp4",
      "Voice": "https://h/v/hello.mp3",
      "Loud": "https://h/v/LOUD.PNG",
      "Odd": "ftp://h/a.png",
      "Twice": "https://h/a.png.mp3"
    }
  }
])";
    const ConfigDownloadManager::MediaGroups g = ConfigDownloadManager::FindMedia(json);
    // The last address contains both .png and .mp3, so it stands in the picture group and again in
    // the audio group.
    EXPECT_EQ(g.Images, (std::vector<std::string>{"https://h/t/cover.png", "http://h/apps/icon.jpg", "https://h/a.png.mp3"}));
    EXPECT_EQ(g.Videos, (std::vector<std::string>{"www.h.example/trailer.mp4"}));
    EXPECT_EQ(g.Audio, (std::vector<std::string>{"https://h/v/hello.mp3", "https://h/a.png.mp3"}));
}

class ConfigDownloadManagerTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        game::ZarvoSettings::SetInstance(game::ZarvoSettings::FromJson(fmt::format(
            R"({{"EndPoints": {{"VersionEndPoint": "{}", "ConfigEndPoint": "{}"}}, "ReachabilityCheckUrl": "{}"}})",
            Url("/config/version.json"), Url("/config/main_config.json"), Url("/generate_204"))));
        Serve("/media/icon.png", content_test::PngBytes(90));
        Serve("/media/cover.png", content_test::PngBytes(30));
        // Plain text is enough for a sound, because the pre-download stores the bytes without
        // decoding them.
        Serve("/media/hello.mp3", "ID3 not decoded by the pre-download");
    }

    // A configuration whose other-apps collection names `media`.
    void Publish(float version, const std::vector<std::string>& media) {
        Serve("/config/version.json", fmt::format(R"({{"Ver": {}}})", version));
        // The main configuration holds only names and addresses. The version file leads to it, and
        // it leads to the collection that names the media.
        Serve("/config/main_config.json", fmt::format(R"({{"OtherAppsData": "{}"}})", Url("/config/other_apps.json")));
        nlohmann::json items = nlohmann::json::array();
        // Sounds go under AppImage too. Grouping looks at the address and not at the key, so one
        // key serves for each kind.
        for (const std::string& m : media) items.push_back({{"Name", "App"}, {"Data", {{"AppImage", m}}}});
        Serve("/config/other_apps.json", nlohmann::json{{"Collections", items}}.dump());
    }

    // The splash scene's component, started, and its handlers counted.
    ConfigDownloadManager& StartSplash(bool inBackground = false) {
        game::LocalDataManager::Instance();
        FileManager::Instance();
        // Without this wait the component could start while the network still counts as
        // unreachable.
        EXPECT_TRUE(RunUntil([] { return game::LocalDataManager::Instance().IsConnectedToInternet; }));
        auto& m = engine::SceneObject::Create("Splash").AddComponent<ConfigDownloadManager>();
        // No frame runs between the creation of the component and these lines, so the flag and
        // both handlers are in place before its first frame.
        m.InitializeInBg = inBackground;
        m.OnPostDataDownload.Subscribe([this] { ++_foreground; });
        m.OnPostDataDownloadBG.Subscribe([this] { ++_background; });
        return m;
    }
    // Runs until start-up is done, or two seconds of game time after the downloads ended.
    bool RunStartUp(ConfigDownloadManager& m) {
        // The counter moves only on polls that find start-up unfinished and no download running,
        // because the conditions short-circuit. It is not set back when another download begins,
        // so pauses between the steps add up; the 182nd such poll ends the wait.
        if (!RunUntil([&] { return m.Splash().Done || (FileManager::Instance().CurrentDownloads().empty() && _waited++ > 180); })) return false;
        _waited = 0;
        // The wait can also end because nothing more happens, so the result is read from Done and
        // not from the wait.
        return m.Splash().Done;
    }

    PromptRecorder _prompts;
    int _foreground = 0;
    int _background = 0;
    int _waited = 0;
};

TEST_F(ConfigDownloadManagerTest, ANewVersionBringsItsMediaBeforeStartUpMovesOn) {
    Publish(2.0f, {Url("/media/icon.png"), Url("/media/cover.png"), Url("/media/hello.mp3")});
    ConfigDownloadManager& m = StartSplash();
    // The media's progress: two groups, each counting for half.
    std::vector<float> media;
    // Stays empty while the splash shows no version text, so earlier changes are not recorded as
    // media progress.
    std::string version;
    m.OnSplashChanged.Subscribe([&] {
        // The changes after the one that shows the version, which comes with the configuration.
        if (version.empty()) version = m.Splash().VersionText;
        else media.push_back(m.Splash().Progress);
    });
    ASSERT_TRUE(RunStartUp(m));
    EXPECT_EQ(_foreground, 1);
    // A foreground start raises the background event as well, once.
    EXPECT_EQ(_background, 1);
    EXPECT_EQ(m.Splash().VersionText, "Content Version: 2");
    EXPECT_TRUE(_prompts.shown.empty());
    for (const char* path : {"/media/icon.png", "/media/cover.png", "/media/hello.mp3"}) {
        EXPECT_TRUE(FileManager::Instance().IsFileDownloaded(Url(path))) << path;
    }
    ASSERT_FALSE(media.empty());
    // Two pictures and one sound make two groups, so one finished group gives 100 / 2 = 50,
    // however many files it has.
    EXPECT_EQ(*std::max_element(media.begin(), media.end()), 50.0f);
    EXPECT_TRUE(Logs().Contains("MotherOfAllInitCalled"));
    EXPECT_TRUE(Logs().Contains("Post config loaded"));

    // The next start, everything cached and the version unchanged: only the version file.
    const int requests = _server.RequestCount();
    Restart();
    game::ZarvoSettings::SetInstance(game::ZarvoSettings::FromJson(fmt::format(
        R"({{"EndPoints": {{"VersionEndPoint": "{}", "ConfigEndPoint": "{}"}}, "ReachabilityCheckUrl": "{}"}})",
        Url("/config/version.json"), Url("/config/main_config.json"), Url("/generate_204"))));
    // The handlers of both components count into the same member, so it starts from zero for the
    // second one.
    _foreground = 0;
    ConfigDownloadManager& again = StartSplash();
    // Taken once the network is known, so the reachability requests are already in it and the
    // version file is the one request left to count.
    const int afterReachability = _server.RequestCount();
    ASSERT_TRUE(RunStartUp(again));
    EXPECT_EQ(_foreground, 1);
    EXPECT_EQ(_server.RequestCount(), afterReachability + 1);
    EXPECT_GE(afterReachability, requests);
}

TEST_F(ConfigDownloadManagerTest, FailedGroupsAndUnknownKindsShowAToastAndDoNotHoldStartUp) {
    struct Case {
        const char* name;
        std::vector<std::string> media;
        int toasts;
    };
    // The number of toasts follows the groups that fail. The upper-case name reaches no group, so
    // nothing is tried and nothing can fail; in the last case the good picture does not hide the
    // failed sound.
    const std::vector<Case> cases = {
        {"a missing picture", {Url("/media/missing.png")}, 1},
        {"an address of an unknown kind", {Url("/media/a.v2.png")}, 1},
        {"an upper-case extension falls into no group", {Url("/media/LOUD.PNG")}, 0},
        {"a failing group beside a good one", {Url("/media/icon.png"), Url("/media/gone.mp3")}, 1},
    };
    float version = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The version rises before each case, from 2 upwards. With an unchanged version the stored
        // configuration would be used and the new media never looked at.
        Publish(version += 1.0f, c.media);
        _prompts.shown.clear();
        _foreground = 0;
        ConfigDownloadManager& m = StartSplash();
        ASSERT_TRUE(RunStartUp(m));
        EXPECT_EQ(_foreground, 1);
        EXPECT_EQ(_prompts.shown, std::vector<std::string>(static_cast<size_t>(c.toasts),
                                                          "toast: Oops Download failed, please try again."));
        // The old component goes before the next case, so that one splash at a time is running.
        engine::DestroyImmediate(&m.Owner());
    }
}

TEST_F(ConfigDownloadManagerTest, TheServerStoppingHalfWayKeepsTheWorkingConfiguration) {
    Publish(1.0f, {Url("/media/icon.png")});
    ConfigDownloadManager& first = StartSplash();
    ASSERT_TRUE(RunStartUp(first));
    engine::DestroyImmediate(&first.Owner());

    // Version 2: its main configuration arrives, then the server goes before the collection.
    Publish(2.0f, {Url("/media/cover.png")});
    // The held request stays unanswered, so the server can be stopped while the collection is
    // still on its way.
    Hold("/config/other_apps.json");
    _foreground = 0;
    // The first start may have logged the same line; cleared logs make the wait below answer to
    // version 2 alone.
    Logs().Clear();
    ConfigDownloadManager& m = StartSplash();
    ASSERT_TRUE(RunUntil([&] { return Logs().Contains("Fetched app Config"); }));
    StopServer();
    EXPECT_FALSE(RunStartUp(m));
    EXPECT_TRUE(Logs().Contains("Couldn't Fetch Sub Configs"));
    EXPECT_EQ(_foreground, 0);
    ASSERT_FALSE(_prompts.shown.empty());
    // The version file already said 2, but the number is stored only along with a complete set.
    // Version 1 named icon.png and version 2 cover.png, which is how the next check tells the two
    // sets apart.
    EXPECT_EQ(game::LocalDataManager::Instance().SaveData.ConfigVersion, 1.0f);
    EXPECT_TRUE(game::LocalDataManager::Instance().GetConfigJson("OtherAppsData").find("icon.png") != std::string::npos)
        << "the working configuration is still the one read";
}

// Nothing is published, so the server has no version file to give. In the foreground such a
// failure would prompt; in the background it leaves a log line and no event.
TEST_F(ConfigDownloadManagerTest, ABackgroundStartWithoutTheVersionFileRaisesNothing) {
    ConfigDownloadManager& m = StartSplash(/*inBackground=*/true);
    EXPECT_FALSE(RunStartUp(m));
    EXPECT_EQ(_foreground + _background, 0);
    EXPECT_TRUE(_prompts.shown.empty());
    EXPECT_TRUE(Logs().Contains("MotherOfAllInitCalled-secondary"));
}

}  // namespace
