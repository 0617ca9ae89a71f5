/*
 * Runs LocalDataManager, which keeps the save record, against a real folder: what it hands out
 * under a key, what it writes on Save, pause and quit, and what the next start makes of the disk.
 * Store() makes the manager on first use and the record is loaded with it, so a typical test
 * changes the record or the files, calls Restart and asks for the store again. Outcomes are read
 * from the log lines, the session count and the files. The disk tests add copies of the data
 * folder and a file size limit, to act out a killed process or a full disk.
 */
#include "game/foundation/LocalDataManager.h"
#include "game/foundation/RejectedCopies.h"

#include "engine/core/Engine.h"
#include "game/foundation/JsonText.h"
#include "tests/game/foundation/FoundationFixture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <limits>

namespace game_test_records {

// The type's name appears in the store's message about a text that does not read, so renaming it
// changes an expected log line.
struct PlayerRecord {
    int Coins = 0;
    std::string Name;
};
// The macro must stand in the namespace of the type, where nlohmann finds the conversions by
// argument-dependent lookup. The member names become the JSON keys, and a key that is missing or
// holds another type makes the conversion throw.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlayerRecord, Coins, Name)

struct TestConfig {
    std::vector<std::string> Items;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TestConfig, Items)

}  // namespace game_test_records

namespace {

using engine::ReachabilityStatus;
using game::LocalDataManager;
using game::VxUtilities;
namespace fs = std::filesystem;
using game_test_records::PlayerRecord;
using game_test_records::TestConfig;

class LocalDataManagerTest : public foundation_test::FoundationFixture {
protected:
    // Ask for the store again after each Restart and do not hold on to an earlier reference. The
    // first call after a start is the one that reads the disk, so files must be changed before it
    // and the log cleared before it.
    LocalDataManager& Store() { return LocalDataManager::Instance(); }
};

TEST_F(LocalDataManagerTest, NewInstallStartsAFreshRecord) {
    LocalDataManager& store = Store();
    EXPECT_EQ(Logs().Count("Created New Save Data"), 1);
    EXPECT_EQ(store.SaveData.LocalSessions, 1);
    EXPECT_EQ(store.Owner().Name(), "LocalDataManager");
    EXPECT_EQ(store.Owner().Parent()->Name(), "PersistentSingletons");
    EXPECT_FALSE(fs::exists(SaveFile())) << "a new record is not written by itself";

    Logs().Clear();
    // The log line ends with the default written as text, which is nothing for a PlayerRecord and
    // 0 for an int.
    EXPECT_FALSE(store.GetData<PlayerRecord>("PlayerData").has_value());
    EXPECT_EQ(Logs().Lines(), std::vector<std::string>{"Data not found, returning default - "});
    EXPECT_FALSE(store.GetData<int>("Missing").has_value());
    EXPECT_TRUE(Logs().Contains("Data not found, returning default - 0"));
}

TEST_F(LocalDataManagerTest, KeyedRecordsAndTheirLogLines) {
    LocalDataManager& store = Store();
    Logs().Clear();
    store.SetData("PlayerData", PlayerRecord{5, "Ava"});
    store.SetData("PlayerData", PlayerRecord{8, "Ava"});
    EXPECT_EQ(Logs().Lines(), (std::vector<std::string>{R"(LocalDataManager ::Data Setting - {"Coins":5,"Name":"Ava"})",
                                                         R"(LocalDataManager ::Data Setting - {"Coins":8,"Name":"Ava"})"}));
    // Setting the same key twice replaces the record: one entry remains, the one with 8 coins.
    ASSERT_EQ(store.SaveData.AdditionalData->Size(), 1u);

    Logs().Clear();
    const auto read = store.GetData<PlayerRecord>("PlayerData");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Coins, 8);
    EXPECT_EQ(Logs().Lines(), std::vector<std::string>{R"(LocalDataManager ::Data Retrieving - {"Coins":8,"Name":"Ava"})"});

    // A text that does not read is kept beside its key before a default can be stored over it;
    // a later rejection is kept beside the first, the same text only once, and past the last
    // slot nothing more is kept.
    store.SetDataText("Broken", "{not json");
    EXPECT_FALSE(store.GetData<PlayerRecord>("Broken").has_value());
    EXPECT_TRUE(Logs().Contains("Data under Broken does not read as PlayerRecord; it is kept under Broken.rejected"));
    store.SetDataText("Broken", R"({"Coins":"many"})");
    EXPECT_FALSE(store.GetData<PlayerRecord>("Broken").has_value());
    EXPECT_TRUE(Logs().Contains("it is kept under Broken.rejected.2"));
    EXPECT_EQ(*store.SaveData.GetAdditionalData(LocalDataManager::RejectedKey("Broken")), "{not json");
    EXPECT_EQ(*store.SaveData.GetAdditionalData("Broken.rejected.2"), R"({"Coins":"many"})");
    EXPECT_FALSE(store.GetData<PlayerRecord>("Broken").has_value());  // the same text again
    EXPECT_EQ(store.SaveData.GetAdditionalData("Broken.rejected.3"), nullptr);
    // The first copy has no number, so the slots are Broken.rejected, then .2, up to
    // kMaxRejectedCopies. Two are taken by now, hence the start at 3. The number in the text keeps
    // each one different, as an equal text would take no new slot.
    for (int i = 3; i <= game::kMaxRejectedCopies; ++i) {
        store.SetDataText("Broken", "{cut off " + std::to_string(i));
        EXPECT_FALSE(store.GetData<PlayerRecord>("Broken").has_value());
    }
    store.SetDataText("Broken", "{one too many");
    EXPECT_FALSE(store.GetData<PlayerRecord>("Broken").has_value());
    EXPECT_TRUE(Logs().Contains("earlier rejected texts are kept, no more"));
    EXPECT_EQ(*store.SaveData.GetAdditionalData("Broken.rejected"), "{not json") << "the first copy is never written over";
}

TEST_F(LocalDataManagerTest, TheRecordOutlivesARestart) {
    {
        LocalDataManager& store = Store();
        store.SetData("PlayerData", PlayerRecord{42, "Ben"});
        store.SaveData.CurrentLanguage = "Deutsch";
        Logs().Clear();
        store.Save();
        EXPECT_EQ(Logs().Count("Save Successful"), 1);
    }
    Restart();
    LocalDataManager& store = Store();
    EXPECT_FALSE(Logs().Contains("Created New Save Data"));
    // The count is raised by each start that loads a record: 1 was saved by the first start, and
    // this one makes it 2.
    EXPECT_EQ(store.SaveData.LocalSessions, 2);
    EXPECT_EQ(store.SaveData.CurrentLanguage, "Deutsch");
    EXPECT_EQ(store.GetData<PlayerRecord>("PlayerData")->Coins, 42);
}

TEST_F(LocalDataManagerTest, PauseSavesAndFocusOnlyAnnounces) {
    Store();
    std::vector<bool> focus;
    LocalDataManager::OnAppFocusChanged.Subscribe([&](bool f) { focus.push_back(f); });
    Logs().Clear();
    Eng().NotifyFocus(false);
    StepFrames(1);
    EXPECT_EQ(focus, std::vector<bool>{false});
    EXPECT_FALSE(Logs().Contains("Save Successful"));

    Eng().NotifyPause(true);
    StepFrames(1);
    EXPECT_EQ(Logs().Count("Save Successful"), 1);
    EXPECT_TRUE(fs::exists(SaveFile()));
    // Where the preference store holds the integrity record, a save is complete only once the
    // preferences are flushed too. That is why the pause may not leave them for the end of a later
    // frame.
    EXPECT_FALSE(engine::Prefs::IsDirty()) << "a pause save must be whole on disk: the app may be killed next";
}

TEST_F(LocalDataManagerTest, AHandEditedSaveStartsFreshAndIsKeptAside) {
    Store().Save();
    Restart();
    EXPECT_EQ(Store().SaveData.LocalSessions, 2);
    // This restart writes the count of 2 on quitting and leaves no store running. The edit below
    // therefore stays on disk: the restart after it has no record to save over the file.
    Restart();

    std::string text = ReadText(SaveFile());
    // The search text is 17 characters long, 15 for the quoted name, one for the colon and one for
    // the digit. The result is still valid JSON, so nothing but the integrity record can tell that
    // it was changed.
    text.replace(text.find("\"LocalSessions\":2"), 17, "\"LocalSessions\":99");
    Write(SaveFile(), text);
    Restart();
    Logs().Clear();
    LocalDataManager& store = Store();
    EXPECT_EQ(Logs().Count("Created New Save Data"), 1);
    EXPECT_EQ(store.SaveData.LocalSessions, 1);
    EXPECT_EQ(ReadText(SaveFile().string() + ".rejected"), text);

    // The next pause writes the new record over the edited file.
    Eng().NotifyPause(true);
    StepFrames(1);
    Restart();
    EXPECT_EQ(Store().SaveData.LocalSessions, 2);

    // A second bad file, later, is kept beside the first, which stays as it was.
    Restart();
    std::string again = ReadText(SaveFile());
    const size_t sessions = again.find("\"LocalSessions\":");
    ASSERT_NE(sessions, std::string::npos);
    // The quoted name and its colon take 16 characters, so the 7 lands before the digit and a
    // count of 2 becomes 72.
    again.insert(sessions + 16, "7");  // edited by hand: it no longer matches its integrity record
    Write(SaveFile(), again);
    Restart();
    EXPECT_EQ(Store().SaveData.LocalSessions, 1);
    EXPECT_EQ(ReadText(SaveFile().string() + ".rejected"), text);
    EXPECT_EQ(ReadText(SaveFile().string() + ".rejected.2"), again);
}

// Where the preference store holds the record (a file system without extended attributes).
TEST_F(LocalDataManagerTest, ClearedPreferencesStartFresh) {
    // Must be set before the save, as it decides where the record of that save goes. With the
    // record deleted, the untouched file has nothing to vouch for it and is not loaded.
    VxUtilities::SetRecordsInAttributes(false);
    Store().Save();
    Restart();
    engine::Prefs::DeleteAll();
    Restart();
    Logs().Clear();
    EXPECT_EQ(Store().SaveData.LocalSessions, 1);
    EXPECT_EQ(Logs().Count("Created New Save Data"), 1);
}

TEST_F(LocalDataManagerTest, ClearDataSavesADefaultRecord) {
    LocalDataManager& store = Store();
    store.SetData("PlayerData", PlayerRecord{1, "C"});
    Logs().Clear();
    store.ClearData();
    EXPECT_EQ(Logs().Lines(), (std::vector<std::string>{"Cleared data", "Save Successful"}));
    EXPECT_FALSE(store.SaveData.AdditionalData.has_value());
    // A cleared record has a count of 0, unlike a new install, where the start itself has already
    // counted 1.
    EXPECT_EQ(store.SaveData.LocalSessions, 0);
}

TEST_F(LocalDataManagerTest, ASecondStoreInALaterSceneDestroysItself) {
    // Scenes are loaded by index in the order registered here, so DataStore comes first and is
    // kept when the second scene brings DataStoreCopy.
    Eng().Scenes().Register("Splash", [] { engine::SceneObject::Create("DataStore").AddComponent<LocalDataManager>(); });
    Eng().Scenes().Register("Game", [] { engine::SceneObject::Create("DataStoreCopy").AddComponent<LocalDataManager>(); });
    Eng().Scenes().LoadScene(0);
    StepFrames(2);
    LocalDataManager* first = World().FindObjectOfType<LocalDataManager>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner().Name(), "DataStore");

    Eng().Scenes().LoadScene(1);
    StepFrames(2);
    std::vector<LocalDataManager*> all;
    World().FindObjectsOfType(all, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(&Store(), first);
    bool logged = false;
    // The line ends in an instance ID that differs from run to run, so just its beginning is
    // compared; rfind with position 0 matches at the start or not at all.
    for (const std::string& line : Logs().Lines()) logged |= line.rfind("Deleting duplicate @DataStoreCopy, IID: ", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(LocalDataManagerTest, ConnectedOnlyOnceVerified) {
    LocalDataManager& store = Store();
    EXPECT_FALSE(store.IsConnectedToInternet);
    std::vector<std::pair<ReachabilityStatus, bool>> raised;
    // Stores the flag as a listener sees it during the call. A listener that needs the new state
    // has to use the status it is given, since IsConnectedToInternet still holds the old one.
    LocalDataManager::OnNetworkChange.Subscribe([&](ReachabilityStatus s) { raised.emplace_back(s, store.IsConnectedToInternet); });
    StepFrames(1);  // bundled content: verified at the first HTTP step
    EXPECT_TRUE(store.IsConnectedToInternet);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], std::make_pair(ReachabilityStatus::Verified, false)) << "the channel is raised before the flag follows";
    EXPECT_TRUE(Logs().Contains("Network status: Verified"));

    // Verified stands between the other statuses so that each of them has to bring the flag down
    // from true. In a row, they would pass even if they left it untouched.
    const std::pair<ReachabilityStatus, bool> statuses[] = {
        {ReachabilityStatus::Mismatch, false}, {ReachabilityStatus::Verified, true},
        {ReachabilityStatus::Offline, false},  {ReachabilityStatus::Verified, true},
        {ReachabilityStatus::Error, false},    {ReachabilityStatus::Verified, true},
        {ReachabilityStatus::PendingVerification, false},
    };
    for (const auto& [status, connected] : statuses) {
        SCOPED_TRACE(engine::ToString(status));
        Logs().Clear();
        store.OnNetworkStatusChange(status);
        EXPECT_EQ(store.IsConnectedToInternet, connected);
        EXPECT_EQ(Logs().Lines(), std::vector<std::string>{std::string("Network status: ") + engine::ToString(status)});
    }
}

// Counts every URL as downloaded unless it contains "missing". The type name and format it returns
// must match the Data folder and .json extension under which the test stores its files.
class FakeCache : public game::FileCacheLookup {
public:
    bool IsFileDownloaded(std::string_view url) const override { return url.find("missing") == std::string_view::npos; }
    std::string GetFileTypeName(std::string_view) const override { return "Data"; }
    std::string GetFileFormat(std::string_view) const override { return "json"; }
};

TEST_F(LocalDataManagerTest, ConfigurationsComeFromTheDownloadCache) {
    LocalDataManager& store = Store();
    const std::string url = "https://cdn.example/config/TestConfig.json";
    store.SaveData.MainConfigData.Set("TestConfig", url);
    store.SaveData.MainConfigData.Set("Gone", "https://cdn.example/config/missing.json");
    // A downloaded configuration is found in steps: the key gives a URL, the unique ID of that URL
    // gives the file name, and the cache gives the folder and extension. Storing the file under
    // the same ID stands in for a download.
    VxUtilities::SaveJson(R"({"Items":["a","b"]})", VxUtilities::GetUniqueId(url), VxUtilities::SavePath() / "Data", ".json");
    VxUtilities::SaveJson(R"({"Version":3})", VxUtilities::GetUniqueId(game::BaseSettings::Instance().EndPoints.VersionEndPoint),
                          VxUtilities::SavePath() / "Data", ".json");

    // Until the file manager registers, nothing is downloaded.
    EXPECT_EQ(store.GetConfigJson("TestConfig"), "");
    EXPECT_FALSE(store.GetConfig<TestConfig>().has_value());

    FakeCache cache;
    LocalDataManager::SetFileCacheLookup(&cache);
    Logs().Clear();
    // Without a key, GetConfig uses the name of the type, so TestConfig finds the URL set under
    // that name.
    const auto config = store.GetConfig<TestConfig>();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->Items, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Logs().Contains("Config URL: " + url));
    EXPECT_EQ(store.GetConfigJson("ConfigInfo"), R"({"Version":3})");

    // Each of these stops at a different step, yet all give the same empty text: a URL that is not
    // downloaded, then a key without a URL.
    EXPECT_EQ(store.GetConfigJson("Gone"), "");
    EXPECT_EQ(store.GetConfigJson("NotConfigured"), "");
    EXPECT_EQ(store.GetConfigJson("AppConfigData"), "") << "downloaded, but no file is stored";
    // This key leads to the same stored file, whose JSON object cannot become a list of numbers,
    // so the result is empty and no exception reaches the caller.
    store.SaveData.MainConfigData.Set("Numbers", url);
    EXPECT_FALSE(store.GetConfig<std::vector<int>>("Numbers").has_value());
    // The store keeps a plain pointer to the cache, which is a local of this test, so it has to be
    // taken back before the test returns.
    LocalDataManager::SetFileCacheLookup(nullptr);

    EXPECT_FALSE(store.IsConfigInitialized());
    store.SaveData.ConfigVersion = 2;
    EXPECT_TRUE(store.IsConfigInitialized());
}

TEST_F(LocalDataManagerTest, SettingsAppliedAtStart) {
    game::ZarvoSettings settings = game::ZarvoSettings::FromJson(foundation_test::kSettings);
    settings.IsDebugBuild = true;
    settings.IsPremiumUser = true;
    settings.EnableLogs = false;
    // The settings are applied while the store starts, so they must be in place before the first
    // Store() call.
    game::ZarvoSettings::SetInstance(settings);
    LocalDataManager& store = Store();
    EXPECT_FALSE(engine::Log::IsEnabled());
    // The log switch is static and would stay off beyond this store.
    engine::Log::SetEnabled(true);
    EXPECT_TRUE(store.SaveData.IsPremiumUser);
    EXPECT_TRUE(Eng().GetClock().neverSleep);
}

// --- What reaches the disk, and what a start finds there --------------------------------

// The disk as a kill at this instant leaves it, in a folder of its own; StartOn makes a process
// start on it.
class LocalDataManagerDiskTest : public LocalDataManagerTest {
protected:
    // The copy lies beside the data folder, not inside it, or it would become part of what is
    // copied.
    fs::path Snapshot() {
        const fs::path to = DataDir().string() + "-snapshot";
        testing_support::CopyFolderAsOnDisk(DataDir(), to);
        _snapshots.push_back(to);
        return to;
    }
    // Restart comes first, so that whatever the old process saves on quitting is written before
    // the copy goes over it. The preferences are opened again last, because the ones opened by the
    // restart were read before the copied file was there.
    void StartOn(const fs::path& folder) {
        Restart();
        testing_support::CopyFolderAsOnDisk(folder, DataDir());
        engine::Prefs::Open(DataDir() / "prefs.json");
        Logs().Clear();
    }
    // The size limit goes first: the teardown of the base and any test after it also write files,
    // and a test that stopped halfway may have left the limit on.
    void TearDown() override {
        ::setrlimit(RLIMIT_FSIZE, &_unlimited);
        LocalDataManagerTest::TearDown();
        for (const fs::path& f : _snapshots) fs::remove_all(f);
    }
    // Files written from now on may not grow past `bytes` (a full disk, as the writer sees it).
    void LimitFileSize(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_unlimited);
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error the save can report; by
        // default the signal would end the test process. Just the soft limit is lowered, since a
        // process without privileges cannot raise a hard limit again.
        rlimit limit = _unlimited;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    void LiftFileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &_unlimited); }

    std::vector<fs::path> _snapshots;
    rlimit _unlimited{RLIM_INFINITY, RLIM_INFINITY};
};

// After a pause save and a quit save, a file edited by hand or deleted starts a fresh record: no
// older copy is left beside it to bring the old record back.
TEST_F(LocalDataManagerDiskTest, AnEditedOrDeletedSaveIsNotUndone) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"edited by hand",
         [](const fs::path& file) {
             // English and Deutsch have the same length and both are plausible values, so neither
             // the size nor the JSON gives the edit away.
             std::string text = ReadText(file);
             const std::string language = "\"CurrentLanguage\":\"English\"";
             ASSERT_NE(text.find(language), std::string::npos);
             text.replace(text.find(language), language.size(), "\"CurrentLanguage\":\"Deutsch\"");
             Write(file, text);
         }},
        {"deleted", [](const fs::path& file) { fs::remove(file); }},
    };
    for (bool inAttributes : kRecordPlaces)
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PlaceName(inAttributes)) + ", " + c.what);
        VxUtilities::SetRecordsInAttributes(inAttributes);
        engine::Prefs::DeleteAll();
        fs::remove_all(VxUtilities::SavePath());
        Restart();
        Store().SetDataText("PlayerData", "{\"Coins\":10}");
        Eng().NotifyPause(true);
        StepFrames(1);
        Restart();  // the quit save writes the same record again
        EXPECT_FALSE(fs::exists(SaveFile().string() + ".bak")) << "a kept copy outlives its save";

        // No store has been made since the restart, so the next one has nothing to save over the
        // damage.
        c.damage(SaveFile());
        Restart();
        Logs().Clear();
        EXPECT_EQ(Store().SaveData.LocalSessions, 1);
        EXPECT_EQ(Logs().Count("Created New Save Data"), 1);
        EXPECT_EQ(Store().SaveData.GetAdditionalData("PlayerData"), nullptr);
    }
}

// The integrity record's store keeps a second copy, so a damaged preference file does not cost
// the intact save it describes.
TEST_F(LocalDataManagerDiskTest, ADamagedPreferenceFileKeepsTheSave) {
    for (bool inAttributes : kRecordPlaces) {
        SCOPED_TRACE(PlaceName(inAttributes));
        VxUtilities::SetRecordsInAttributes(inAttributes);
        Restart();  // a new install: nothing stored, no store started yet
        engine::Prefs::DeleteAll();
        fs::remove_all(VxUtilities::SavePath());
        // Gives the preference file some content in both rounds. With the record kept in the save
        // file's attribute, there might otherwise be no preference file, and resize_file throws
        // when the file does not exist.
        engine::Prefs::SetInt("IsMute", 1);
        Store().SetDataText("PlayerData", "{\"Coins\":10}");
        Store().Save();
        Restart();
        fs::resize_file(DataDir() / "prefs.json", 9);
        Restart();
        Logs().Clear();
        // A count of 2 shows that the old record was loaded and counted on; a fresh one would give
        // 1.
        EXPECT_EQ(Store().SaveData.LocalSessions, 2);
        EXPECT_EQ(Logs().Count("Created New Save Data"), 0);
        EXPECT_EQ(*Store().SaveData.GetAdditionalData("PlayerData"), "{\"Coins\":10}");
    }
}

// A save that fails (here the disk is full) says why, reports no success and leaves the previous
// save as the one a start finds; the next save tries again. It fails either at the file or at
// its integrity record in the preference store.
TEST_F(LocalDataManagerDiskTest, AFailedSaveSaysWhyAndLeavesThePreviousOne) {
    // The limits choose the step that fails. At 64 bytes the save file itself does not fit. At
    // 2000 bytes it does, but the preference file, which carries a value of 4000 characters,
    // cannot be written, so the failure comes at the integrity record.
    struct Case {
        const char* what;
        bool inAttributes;
        rlim_t limit;
        size_t preferenceBytes;  // the size of a value that makes the preference file large
    };
    const Case cases[] = {
        {"the file, which carries its record", true, 64, 0},
        {"the file", false, 64, 0},
        {"the integrity record in the preferences", false, 2000, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VxUtilities::SetRecordsInAttributes(c.inAttributes);
        Restart();
        engine::Prefs::SetString("Large", std::string(c.preferenceBytes, 'x'));
        Store().SetDataText("PlayerData", "{\"Coins\":10}");
        // Saved without a limit, this is the record that has to survive the failure below.
        ASSERT_TRUE(Store().Save());
        std::vector<std::string> reasons;
        LocalDataManager::OnSaveFailed.Subscribe([&](const std::string& reason) { reasons.push_back(reason); });

        Store().SetDataText("PlayerData", "{\"Coins\":20}");
        Logs().Clear();
        LimitFileSize(c.limit);
        EXPECT_FALSE(Store().Save());
        LiftFileSizeLimit();
        EXPECT_EQ(Logs().Count("Save Successful"), 0);
        ASSERT_EQ(reasons.size(), 1u);
        // The reason carries the system's own text for a write past the limit, so the player is
        // told the cause and not merely that saving failed.
        EXPECT_NE(reasons[0].find("too large"), std::string::npos) << reasons[0];
        EXPECT_EQ(Store().SaveProblem(), reasons[0]);
        EXPECT_TRUE(Logs().Contains("Save failed: " + reasons[0]));
        // Taken before the next save succeeds, so that it holds exactly what the failed one left
        // behind.
        const fs::path disk = Snapshot();

        EXPECT_TRUE(Store().Save()) << "the next save tries again";
        EXPECT_EQ(Store().SaveProblem(), "");
        // The channel is static and its listener refers to reasons, which ends with this round of
        // the loop.
        LocalDataManager::OnSaveFailed.Clear();

        StartOn(disk);
        EXPECT_EQ(Logs().Count("Created New Save Data"), 0) << "the previous save must load";
        // In the last case the new file was written but its record was not. The start must still
        // come up with 10 coins, not 20 and not an empty record.
        EXPECT_EQ(*Store().SaveData.GetAdditionalData("PlayerData"), "{\"Coins\":10}");
    }
}

// A save path that is a link or not a regular file, or larger than the cap, is refused: never
// read through, never copied aside, and replaced (not followed) by the next save.
TEST_F(LocalDataManagerDiskTest, ASavePathThatIsNoPlainFileIsRefused) {
    // The link case points here. The comparison at the end of the test would show a save that had
    // been written through the link.
    const fs::path secret = DataDir() / "secret.txt";
    Write(secret, "root:x:0:0:root:/root:/bin/bash\n");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> replace;
        bool replacedBySave;
    };
    // The comma expression in the last case first makes an empty file, as resize_file needs one
    // that exists, then grows it to one byte over the cap. The folder is the one case in which
    // Save is expected to fail.
    const Case cases[] = {
        {"a link", [&](const fs::path& file) { fs::create_symlink(secret, file); }, true},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, false},
        {"larger than the cap", [](const fs::path& file) { fs::resize_file((Write(file, ""), file), VxUtilities::kMaxFileBytes + 1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Store().Save();
        Restart();
        // remove_all also clears the folder left by the round before, which the save could not
        // replace.
        fs::remove_all(SaveFile());
        fs::remove(SaveFile().string() + ".rejected");
        c.replace(SaveFile());
        Restart();
        Logs().Clear();
        EXPECT_EQ(Store().SaveData.LocalSessions, 1);
        EXPECT_TRUE(Logs().Contains("Stored file refused: " + SaveFile().string()));
        EXPECT_FALSE(fs::exists(SaveFile().string() + ".rejected")) << "nothing is copied from it";
        EXPECT_EQ(Store().Save(), c.replacedBySave);
        if (c.replacedBySave) {
            // symlink_status looks at the path itself. A plain is_regular_file on the path would
            // follow a link that was still there and pass because its target is a regular file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SaveFile())));
        }
    }
    EXPECT_EQ(ReadText(secret), "root:x:0:0:root:/root:/bin/bash\n");
}

TEST_F(LocalDataManagerDiskTest, AStartRemovesTemporariesOfKilledWrites) {
    Store().Save();
    Restart();
    const std::string pid = std::to_string(0x3fffff);
    // One leftover goes into the save folder and one beside the preference file, each named after
    // the file it was meant to replace. Both folders have to be free of them once the store has
    // started, while the finished save still loads with a count of 2.
    Write(VxUtilities::SavePath() / (".VeltraData.veltra.tmp-" + pid + "-0"), "{\"half");
    Write(DataDir() / (".prefs.json.tmp-" + pid + "-1"), "{\"half");
    Restart();
    Store();
    for (const fs::path& folder : {DataDir(), VxUtilities::SavePath()}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
        }
    }
    EXPECT_EQ(Store().SaveData.LocalSessions, 2);
}

// A data folder that cannot hold files is reported when the store starts, for the screens to
// show; the game plays on with what it has in memory.
TEST_F(LocalDataManagerDiskTest, ADataFolderThatCannotBeWrittenIsReported) {
    Write(DataDir() / "file", "a file where the data folder should be");
    // The path runs through a regular file, so the folder cannot be created whatever rights the
    // test runs with. The store must report this on starting, before any save is tried.
    engine::DataFolder::SetPath(DataDir() / "file" / "data");
    Restart();
    Store().SetDataText("PlayerData", "{}");
    EXPECT_NE(Store().SaveProblem().find(DataDir().string()), std::string::npos) << Store().SaveProblem();
    EXPECT_FALSE(Store().Save());
    engine::DataFolder::SetPath(DataDir());
}

TEST_F(LocalDataManagerDiskTest, TheSessionCountStopsAtItsLimit) {
    // One more start would overflow the int, which is undefined behaviour in C++, so the count has
    // to stay at the maximum and not wrap to a negative number.
    Store().SaveData.LocalSessions = std::numeric_limits<int>::max();
    Store().Save();
    Restart();
    EXPECT_EQ(Store().SaveData.LocalSessions, std::numeric_limits<int>::max());
}

}  // namespace
