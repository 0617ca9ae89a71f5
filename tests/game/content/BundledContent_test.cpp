// The content shipped in content/, read the way the game reads it by default: file:// URLs into
// the bundled folder, the media under the content origin mapped there too.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/render/Texture.h"
#include "engine/core/SceneObject.h"
#include "game/content/ConfigDownloadManager.h"
#include "game/content/ConfigManager.h"
#include "game/content/FileManager.h"
#include "game/content/LocalizationData.h"
#include "game/foundation/JsonText.h"
#include "game/foundation/LocalDataManager.h"
#include "game/services/AudioController.h"
#include "tests/game/content/ContentFixture.h"
#include "tests/game/content/PromptRecorder.h"
#include "tests/support/ChannelLog.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using game::AudioController;
using game::ConfigManager;
using game::FileManager;
using game::LocalDataManager;

// Points the engine at the repository's own content folder instead of test data, so a broken or
// missing shipped file fails here.
class BundledContentTest : public content_test::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        engine::Resources::SetContentRoot(fs::path(ZR_SOURCE_DIR) / "content");
        // An empty settings object leaves the addresses at their defaults, which are what these
        // tests are about.
        game::ZarvoSettings::SetInstance(game::ZarvoSettings::FromJson("{}"));
        AudioController::AudioClips.clear();
    }
    void TearDown() override {
        // The clips and the cached flag are static and outlive the scene. Left as they are, French
        // clips from one test would still be there for the next.
        AudioController::AudioClips.clear();
        AudioController::LocalizedAudioCached = false;
        ContentFixture::TearDown();
    }

    // Creates the two managers, then the splash component, and runs until it is done. A start
    // without prompts at content version 1 is part of what it checks, so a new content version
    // needs the text below changed.
    void StartUp() {
        LocalDataManager::Instance();
        FileManager::Instance();
        auto& splash = engine::SceneObject::Create("Splash").AddComponent<game::ConfigDownloadManager>();
        ASSERT_TRUE(RunUntil([&] { return splash.Splash().Done; }));
        EXPECT_TRUE(_prompts.shown.empty());
        EXPECT_EQ(splash.Splash().VersionText, "Content Version: 1");
    }

    content_test::PromptRecorder _prompts;
};

TEST_F(BundledContentTest, StartsOfflineWithEveryConfigurationAndItsPictures) {
    StartUp();
    EXPECT_EQ(LocalDataManager::Instance().SaveData.ConfigVersion, 1.0f);
    const auto localisation = LocalDataManager::Instance().GetConfig<game::LocalizationData>();
    ASSERT_TRUE(localisation.has_value());
    EXPECT_EQ(localisation->Languages, (std::vector<std::string>{"English", "French"}));
    for (const char* name : {"OtherAppsData", "CrossPromoData"}) {
        EXPECT_NE(LocalDataManager::Instance().GetConfigJson(name), "") << name;
    }
    // The other apps' icons and thumbnails were fetched, and decode.
    const std::string icon = "https://content.zarvo.invalid/media/icons/app1.png";
    // The host name ends in the reserved .invalid domain, which does not resolve. The picture can
    // therefore only have come through the mapping to the bundled folder.
    EXPECT_TRUE(FileManager::Instance().IsFileDownloaded(icon));
    const auto texture = FileManager::Instance().LoadImageFromCache(icon);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 128);
}

TEST_F(BundledContentTest, FrenchVoiceOversReplaceTheTaggedClips) {
    StartUp();
    auto english = engine::SynthBuffer(0.2f).ToClip("english");
    game::AudioComponent entry;
    entry.CustomTriggerTag = "OnClick";
    entry.PlayOnAwake = false;
    entry.ClipToPlay = english;
    auto& controller = engine::SceneObject::Create("Sounds").AddComponent<AudioController>(std::vector<game::AudioComponent>{entry});
    // One frame lets the controller set up its events; the lookup below throws if the tag has no
    // entry by then.
    StepFrames(1);
    ASSERT_EQ(controller.AudioEvents.at("OnClick")->Clip(), english);

    // The language is chosen before the fetch, because English would need no voice-overs and leave
    // the clip unreplaced.
    LocalDataManager::Instance().SaveData.CurrentLanguage = "French";
    testing_support::ChannelLog<> cached(ConfigManager::OnAudioCacheSuccess);
    bool ok = false;
    ConfigManager::Instance().FetchLocalizedAudio([&] { ok = true; }, {});
    ASSERT_TRUE(RunUntil([&] { return ok; }));
    EXPECT_EQ(cached.Count(), 1u);
    ASSERT_TRUE(AudioController::AudioClips.contains("OnClick"));
    // The controller above has no entry for OnArrow, so the clips come from the localisation data
    // and not from the tags in use.
    ASSERT_TRUE(AudioController::AudioClips.contains("OnArrow"));
    const auto french = AudioController::AudioClips.at("OnClick");
    EXPECT_GT(french->Length(), 0.1f);
    // Compares the clip objects themselves: the controller built with the English clip now holds
    // the very clip found in the static map.
    EXPECT_EQ(controller.AudioEvents.at("OnClick")->Clip(), french) << "the controller set itself up again";

    // Asked again, the voice-overs come from the cache.
    ok = false;
    ConfigManager::Instance().FetchLocalizedAudio([&] { ok = true; }, {});
    // No frame runs between the call and this check, so cached voice-overs must report success
    // before FetchLocalizedAudio returns.
    EXPECT_TRUE(ok);
}

TEST_F(BundledContentTest, TheSameContentComesFromAContentServer) {
    const fs::path root = fs::path(ZR_SOURCE_DIR) / "content";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Each file is served at its path below the content folder:
        // content/media/catalogue/app4.png answers at /media/catalogue/app4.png.
        if (entry.is_regular_file()) Serve("/" + fs::relative(entry.path(), root).string(), ReadText(entry.path()));
    }
    // Only the base address and the reachability check are set, so the paths below the base stay
    // the defaults. The doubled braces are fmt's way of writing one brace.
    game::ZarvoSettings::SetInstance(
        game::ZarvoSettings::FromJson(fmt::format(R"({{"ContentUrl": "{}", "ReachabilityCheckUrl": "{}"}})", Url("/"), Url("/generate_204"))));
    LocalDataManager::Instance();
    // The network has to be known as reachable before the splash component starts.
    ASSERT_TRUE(RunUntil([] { return LocalDataManager::Instance().IsConnectedToInternet; }));
    StartUp();
    EXPECT_TRUE(FileManager::Instance().IsFileDownloaded("https://content.zarvo.invalid/media/catalogue/app4.png"));
    // The sum, 11, is a lower bound, so further media or reachability requests do not break the
    // test.
    EXPECT_GE(_server.RequestCount(), 1 + 4 + 4 + 1 + 1) << "version, main, three configurations and the media, over HTTP";
}

}  // namespace
