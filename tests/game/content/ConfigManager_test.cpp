/*
 * Checks how a configuration set gets from the server into use. The version file is fetched first,
 * and a new version leads on to the main configuration and then to the files it names. The fixture
 * publishes such sets, Check runs one fetch to its end, and the tests read the stored version, a
 * sample text and the recorded prompts. The rule behind most of them is that the set in use and
 * its version change together: a failure in a download, in the JSON or on the disk leaves both as
 * they were. Settings must be installed before the managers start, so UseServer follows each
 * Restart.
 */
#include "game/content/ConfigManager.h"

#include "game/content/ConfigInfo.h"
#include "game/content/FileManager.h"
#include "game/content/LocalizationData.h"
#include "game/content/LocalizedText.h"
#include "game/foundation/JsonText.h"
#include "game/foundation/LocalDataManager.h"
#include "game/foundation/VxUtilities.h"
#include "tests/game/content/ContentFixture.h"
#include "tests/game/content/PromptRecorder.h"
#include "tests/support/ChannelLog.h"

#include <gtest/gtest.h>

namespace {

using content_test::ContentFixture;
using content_test::PromptRecorder;
using game::ConfigManager;
using game::LocalDataManager;

// Prompts are compared as whole texts, with the kind of prompt in front, so a popup cannot pass
// for a toast.
constexpr const char* kIssue = "popup: Oops!, There seems to be an issue....";
constexpr const char* kToast = "toast: Check Your Connection!";
constexpr const char* kOffline = "popup: You are offline.Check your internet connection to continue";

// Publish is public because the failure cases call it through a ConfigManagerTest reference, which
// C++ does not allow a derived test class to do with a protected member.
class ConfigManagerTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        UseServer();
        Publish(1.0f, "Hello");
    }

    void UseServer() {
        game::ZarvoSettings::SetInstance(game::ZarvoSettings::FromJson(fmt::format(
            R"({{"EndPoints": {{"VersionEndPoint": "{}", "ConfigEndPoint": "{}"}}, "ReachabilityCheckUrl": "{}"}})",
            Url("/config/version.json"), Url("/config/main_config.json"), Url("/generate_204"))));
    }

public:
    // A configuration of `version` on the server: localisation and mission data.
    void Publish(float version, const std::string& hello) {
        // The MD5 entry is the same for each version, so what tells two published sets apart is
        // the number in Ver.
        Serve("/config/version.json", fmt::format(R"({{"Ver": {}, "MD5": "0"}})", version));
        Serve("/config/main_config.json", fmt::format(R"({{"LocalizationData": "{}", "MissionData": "{}"}})",
                                                      Url("/config/localization.json"), Url("/config/missions.json")));
        // A binding lists its texts in the order of Languages: the first is English and takes
        // `hello`, the second is French.
        Serve("/config/localization.json", fmt::format(R"({{"Languages": ["English", "French"],
            "LocalizationTextBindings": {{"Hello": ["{}", "Bonjour"]}}, "LocalizationAudioBindings": {{}}}})", hello));
        Serve("/config/missions.json", R"({"Missions": []})");
    }

protected:
    LocalDataManager& Store() { return LocalDataManager::Instance(); }
    ConfigManager& Config() { return ConfigManager::Instance(); }

    // Starts the managers and waits for the network to be known.
    void Start(bool online = true) {
        Store();
        game::FileManager::Instance();
        // Offline there is no flag to wait for, since it would never turn true, so a few frames
        // have to do.
        if (online) ASSERT_TRUE(RunUntil([&] { return Store().IsConnectedToInternet; }));
        else StepFrames(3);
    }

    // Runs a check to its end: ready, or a prompt.
    void Check(bool handleFailures = true) {
        // Passing false makes this a background check, which shows no prompt when it fails.
        Config().FetchVersion(handleFailures);
        ASSERT_TRUE(RunDownloads());
        // One more frame after the last download lets its follow-up work run before a test looks
        // at the result.
        StepFrames(1);
    }

    std::string Hello() {
        auto data = Store().GetConfig<game::LocalizationData>();
        // Two failures stay distinguishable: no readable configuration gives "(none)", a
        // configuration without the text gives an empty string.
        return data ? data->Text("Hello", "English").value_or("") : "(none)";
    }

    PromptRecorder _prompts;
};

TEST_F(ConfigManagerTest, AFirstStartFetchesEverythingThenANewVersionReplacesIt) {
    Start();
    testing_support::ChannelLog<> texts(ConfigManager::OnLocalizationTextLoaded);
    testing_support::ChannelLog<> loaded(ConfigManager::OnConfigLoaded);
    // Two separate logs could count the events but not show which came first, so both handlers
    // write into one list.
    std::vector<std::string> order;
    ConfigManager::OnLocalizationTextLoaded.Subscribe([&] { order.push_back("texts"); });
    ConfigManager::OnConfigLoaded.Subscribe([&] { order.push_back("loaded"); });
    testing_support::ChannelLog<float> progress(ConfigManager::ProgressCounter);

    Check();
    EXPECT_EQ(order, (std::vector<std::string>{"texts", "loaded"}));
    EXPECT_TRUE(_prompts.shown.empty());
    EXPECT_EQ(Store().SaveData.ConfigVersion, 1.0f);
    EXPECT_EQ(Hello(), "Hello");
    // The sub-configuration is stored exactly as served, down to the space after the colon.
    EXPECT_EQ(Store().GetConfigJson("MissionData"), R"({"Missions": []})");
    EXPECT_TRUE(Store().GetConfig<game::ConfigInfo>().has_value());
    EXPECT_GT(progress.Count(), 0u);
    EXPECT_TRUE(Logs().Contains("Current: 1, Previous: 0"));
    EXPECT_TRUE(Logs().Contains("Fetched Sub Configs"));
    // Saved: a restart reads the same version.
    EXPECT_EQ(Store().Load()->ConfigVersion, 1.0f);

    // Version 1.5 after 1: the main configuration and its files come again.
    Publish(1.5f, "Hello again");
    Check();
    EXPECT_EQ(Store().SaveData.ConfigVersion, 1.5f);
    EXPECT_EQ(Hello(), "Hello again");
    // Each of the two checks raised both events once.
    EXPECT_EQ(loaded.Count(), 2u);
    EXPECT_EQ(texts.Count(), 2u);
}

TEST_F(ConfigManagerTest, AnUnchangedVersionDownloadsOnlyTheVersionFile) {
    Start();
    Check();
    const int requests = _server.RequestCount();
    // Created after the first check, so it counts the second one alone. The event comes even when
    // nothing new was downloaded, so listeners can rely on it after each successful check.
    testing_support::ChannelLog<> loaded(ConfigManager::OnConfigLoaded);
    Check();
    EXPECT_EQ(loaded.Count(), 1u);
    EXPECT_EQ(_server.RequestCount(), requests + 1) << "the version file, and nothing else";
    EXPECT_EQ(Hello(), "Hello");
}

// A check cut short keeps the configuration in use and its version, and OK repeats the step.
TEST_F(ConfigManagerTest, AFailedStepKeepsTheWorkingConfiguration) {
    struct Case {
        const char* name;
        std::function<void(ConfigManagerTest&)> breakIt;
        std::function<void(ConfigManagerTest&)> mendIt;
        const char* logLine;
        // OK repeats only the failed step: when the broken file is the main configuration's
        // content, the repeat fails again and a new check mends it.
        bool okRepeatsTheFailure = false;
    };
    // The last two cases fail at different steps. "<xml/>" is not JSON, so the main configuration
    // itself is refused; the other is valid JSON and passes, and the file it names is what fails.
    const Case cases[] = {
        {"sub-configuration missing", [](ConfigManagerTest& t) { t.Unserve("/config/missions.json"); },
         [](ConfigManagerTest& t) { t.Serve("/config/missions.json", "{}"); }, "Couldn't Fetch Sub Configs"},
        {"sub-configuration not JSON", [](ConfigManagerTest& t) { t.Serve("/config/missions.json", "{broken"); },
         [](ConfigManagerTest& t) { t.Serve("/config/missions.json", "{}"); }, "Couldn't Fetch Sub Configs"},
        {"main configuration not JSON", [](ConfigManagerTest& t) { t.Serve("/config/main_config.json", "<xml/>"); },
         [](ConfigManagerTest& t) { t.Publish(2.0f, "Hello two"); }, "Couldn't Fetch Main Config"},
        {"main configuration naming an XML file",
         [](ConfigManagerTest& t) { t.Serve("/config/main_config.json", R"({"Other": "http://h/a.xml"})"); },
         [](ConfigManagerTest& t) { t.Publish(2.0f, "Hello two"); }, "Couldn't Fetch Sub Configs", true},
    };
    Start();
    Check();
    float version = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The set in use is one version behind the published one: the first case publishes 2 while
        // 1 is in use, and its repeat brings 2 into use for the next case.
        version += 1.0f;
        Publish(version, "Hello two");
        // Breaking comes after Publish, which would otherwise write the good file over the broken
        // one.
        c.breakIt(*this);
        _prompts.shown.clear();
        testing_support::ChannelLog<> loaded(ConfigManager::OnConfigLoaded);
        Check();
        EXPECT_TRUE(Logs().Contains(c.logLine));
        EXPECT_EQ(_prompts.shown, std::vector<std::string>{kIssue});
        EXPECT_EQ(loaded.Count(), 0u);
        EXPECT_EQ(Store().SaveData.ConfigVersion, version - 1.0f) << "the version in use stays";
        // SaveData is the copy in memory; Load reads the saved one, so a version written too early
        // would show here.
        EXPECT_EQ(Store().Load()->ConfigVersion, version - 1.0f);
        EXPECT_NE(Hello(), "(none)") << "the configuration in use is still readable";

        c.mendIt(*this);
        // Publishes the case's own version again, because some of the mending functions publish 2.
        // In the third case the version under test is 4.
        Publish(version, "Hello two");
        _prompts.PressOk();
        ASSERT_TRUE(RunDownloads());
        // The repeat works from the main configuration already fetched, which still names the XML
        // file, so it fails a second time. A new check begins at the version file and picks up the
        // mended one.
        if (c.okRepeatsTheFailure) {
            EXPECT_EQ(_prompts.shown, (std::vector<std::string>{kIssue, kIssue}));
            EXPECT_EQ(loaded.Count(), 0u);
            Check();
        }
        EXPECT_EQ(loaded.Count(), 1u);
        EXPECT_EQ(Store().SaveData.ConfigVersion, version);
        EXPECT_EQ(Hello(), "Hello two");
        // A log line left from this case would satisfy the same check in the next.
        Logs().Clear();
    }
}

// A store that fails partway through the new set (a full disk) leaves the configuration in use
// readable and its version, on the disk too; the next check stores the whole new set. With the
// files' integrity records in their attributes, and in the preference store.
class ConfigCommitTest : public ConfigManagerTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ConfigManagerTest::SetUp();
        game::VxUtilities::SetRecordsInAttributes(GetParam());
        game::VxUtilities::SetSaveStepHook([this](game::VxUtilities::SaveStep step) {
            // Saving passes through several steps; only finished file writes are counted, so the
            // numbers in the test stand for files.
            if (step != game::VxUtilities::SaveStep::FileWritten) return;
            // Counting comes before the comparison, so the first write is 1 and a _failAt of 0
            // matches none. The exception stands in for a full disk.
            if (++_writes == _failAt) throw game::SaveError("No space left on device");
        });
    }
    int _writes = 0;
    int _failAt = 0;  // the write that fails; 0: none
};

TEST_P(ConfigCommitTest, AStoreThatFailsPartwayKeepsTheConfigurationInUse) {
    Start();
    Check();
    // A new version's check writes the version file, stages the main configuration and its two
    // files, stores those four as the set in use and saves the store.
    Publish(2.0f, "Hello two");
    _writes = 0;
    Check();
    ASSERT_EQ(Hello(), "Hello two");
    // Write 1 is the version file, 2 to 4 the staged main configuration and its two files, 5 to 8
    // the four files stored as the set in use, and 9 the store itself. The check pins this order's
    // length, because the failing write below is picked by number.
    ASSERT_EQ(_writes, 9);

    // The third file of the set (the first sub-configuration) cannot be written.
    Publish(3.0f, "Hello three");
    _prompts.shown.clear();
    _writes = 0;
    // Writes 5 to 8 store the set, so the 7th fails when two of its files are already written.
    // That is the hard case, with old and new files side by side.
    _failAt = 7;
    Check();
    EXPECT_TRUE(Logs().Contains("The new configuration could not be stored; the one in use stays"));
    EXPECT_EQ(_prompts.shown, std::vector<std::string>{kIssue});
    EXPECT_EQ(Store().SaveData.ConfigVersion, 2.0f);
    EXPECT_EQ(Hello(), "Hello two");
    EXPECT_EQ(Store().GetConfigJson("MissionData"), R"({"Missions": []})");

    _failAt = 0;
    StepFrames(1);
    // After a restart nothing is left in memory, so version 2 and its text must come from the
    // disk.
    Restart();
    UseServer();
    Start();
    EXPECT_EQ(Store().SaveData.ConfigVersion, 2.0f);
    EXPECT_EQ(Hello(), "Hello two");
    // The server still offers version 3, so the interrupted update goes through with no leftovers
    // in its way.
    Check();
    EXPECT_EQ(Store().SaveData.ConfigVersion, 3.0f);
    EXPECT_EQ(Hello(), "Hello three");
}

INSTANTIATE_TEST_SUITE_P(RecordPlaces, ConfigCommitTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InAttributes" : "InPreferences"; });

TEST_F(ConfigManagerTest, OfflineAtTheFirstStartPromptsUntilOnline) {
    StopServer();
    Start(/*online=*/false);
    testing_support::ChannelLog<> loaded(ConfigManager::OnConfigLoaded);
    Check();
    // With nothing stored there is no set to fall back on, so the player gets the toast and then
    // the popup.
    EXPECT_EQ(_prompts.shown, (std::vector<std::string>{kToast, kOffline}));
    EXPECT_EQ(_prompts.toastSeconds, 2.0f);
    _prompts.PressOk();
    ASSERT_TRUE(RunDownloads());
    // OK checks again, and with the server still gone the same pair comes a second time.
    EXPECT_EQ(_prompts.shown, (std::vector<std::string>{kToast, kOffline, kToast, kOffline}));
    EXPECT_EQ(loaded.Count(), 0u);
    EXPECT_EQ(Store().SaveData.ConfigVersion, 0.0f);
}

TEST_F(ConfigManagerTest, OfflineLaterTheStoredConfigurationIsUsed) {
    Start();
    Check();
    StopServer();
    Restart();
    UseServer();
    // The restart drops the memory and the server is gone, so what is read below is the set stored
    // by the first check.
    Start(/*online=*/false);
    testing_support::ChannelLog<> loaded(ConfigManager::OnConfigLoaded);
    Check();
    EXPECT_TRUE(_prompts.shown.empty());
    EXPECT_EQ(loaded.Count(), 1u);
    EXPECT_EQ(Hello(), "Hello");

    // A background check that fails says nothing and raises nothing.
    Check(/*handleFailures=*/false);
    // A stored set exists here too, yet the failed background check does not announce it: the
    // count stays at the 1 from the check before.
    EXPECT_EQ(loaded.Count(), 1u);
    EXPECT_TRUE(_prompts.shown.empty());
}

TEST_F(ConfigManagerTest, LocalisedTextsFollowTheLanguage) {
    Start();
    Check();
    EXPECT_EQ(game::LocalizedText::GetLocalizedText("Hello"), "Hello");
    Store().SaveData.CurrentLanguage = "French";
    EXPECT_EQ(game::LocalizedText::GetLocalizedText("Hello"), "Bonjour");
    Store().SaveData.CurrentLanguage = "french";
    // An unknown language gives no text at all; there is no fallback to English.
    EXPECT_FALSE(game::LocalizedText::GetLocalizedText("Hello").has_value()) << "languages match exactly";
    EXPECT_FALSE(game::LocalizedText::GetLocalizedText("Missing").has_value());
}

TEST_F(ConfigManagerTest, EnglishNeedsNoVoiceOvers) {
    Start();
    Check();
    std::vector<float> progress;
    int ok = 0;
    testing_support::ChannelLog<> cached(ConfigManager::OnAudioCacheSuccess);
    const int requests = _server.RequestCount();
    Config().FetchLocalizedAudio([&] { ++ok; }, {}, [&](float p) { progress.push_back(p); });
    // No frame runs after the call, so success, the event and a single progress value of 100 must
    // all come before it returns.
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cached.Count(), 1u);
    EXPECT_EQ(progress, std::vector<float>{100.0f});
    EXPECT_EQ(_server.RequestCount(), requests);
}

}  // namespace
