/*
 * Exercises a typed key-value store kept in one JSON file, both directly through PrefsStore and
 * through the static Prefs calls that work on one current store. Setters change memory and mark
 * the store dirty; Save writes the file and a second copy beside it. Reading and recovery happen
 * when a store is constructed, so many tests write with one store and then open another on the
 * same path. An unreadable file falls back to the second copy, or to an empty store if there is
 * none. Prefs, DataFolder and Log are shared by the whole process, so the fixture resets them
 * after each test.
 */
#include "engine/platform/Prefs.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/util/Log.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>

namespace engine {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { _log = static_cast<CaptureLogSink*>(Log::AddSink(std::make_unique<CaptureLogSink>())); }
    // Close comes first because it can still save and log; the sink goes last so that it is there
    // for that. The log owns the sink, and _log must not be used once it is removed.
    void TearDown() override {
        Prefs::Close();
        DataFolder::SetPath({});
        Log::RemoveSink(_log);
    }
    fs::path File() const { return _dir / "prefs.json"; }

    TempFolder _dir;
    CaptureLogSink* _log = nullptr;
};

TEST_F(PrefsTest, EachKeyKeepsItsKindAcrossASaveAndReload) {
    {
        // The inner scope ends this store, so the checks below can only see what was read back
        // from the file.
        PrefsStore store(File());
        store.SetString("Name", "Runner");
        store.SetInt("IsMute", 1);
        store.SetFloat("Volume", 2.0f);  // a whole float must stay a float on disk
        store.SetFloat("Ratio", 0.1f);
        store.SetString("Empty", "");
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store(File());
    struct Case {
        const char* key;
        std::string asString;
        int asInt;
        float asFloat;
    };
    // Each stored key answers to one getter and gives the caller's default for the other two, so
    // no kind is converted: IsMute holds 1 but reads as -1.0f when asked for a float. Empty
    // returns an empty string and not "default", which separates a stored empty value from a
    // missing key.
    const Case cases[] = {
        {"Name", "Runner", -1, -1.0f},
        {"IsMute", "default", 1, -1.0f},
        {"Volume", "default", -1, 2.0f},
        {"Ratio", "default", -1, 0.1f},
        {"Empty", "", -1, -1.0f},
        {"Missing", "default", -1, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetString(c.key, "default"), c.asString);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        // An exact comparison, so 0.1f must be written with enough digits to come back as the same
        // float.
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
    }
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_FALSE(store.HasKey("Missing"));

    // A key set again with another kind takes the new kind.
    store.SetString("IsMute", "yes");
    EXPECT_EQ(store.GetInt("IsMute", 7), 7);
    EXPECT_EQ(store.GetString("IsMute"), "yes");
}

TEST_F(PrefsTest, OnlyRealChangesMarkTheStoreDirtyAndSaveWritesOnlyThen) {
    PrefsStore store(File());
    EXPECT_FALSE(store.IsDirty());
    store.SetInt("Coins", 5);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_FALSE(Files::Exists(File()));  // nothing on disk before Save
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());

    // Same value again, deleting what is absent, clearing nothing: no change, no write.
    ASSERT_TRUE(Files::Delete(File()));
    store.SetInt("Coins", 5);
    store.DeleteKey("Absent");
    EXPECT_FALSE(store.IsDirty());
    // Having nothing to write counts as success.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(Files::Exists(File()));

    store.SetFloat("Coins", 5.0f);  // another kind is a change
    EXPECT_TRUE(store.IsDirty());
    store.Save();
    store.DeleteKey("Coins");
    EXPECT_TRUE(store.IsDirty());
    store.SetString("A", "1");
    store.Save();
    store.DeleteAll();
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    // Clearing the store does not remove the file; it is saved as an empty object.
    EXPECT_EQ(nlohmann::json::parse(Files::ReadText(File()).value), nlohmann::json::object());
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefused) {
    PrefsStore store(File());
    store.SetFloat("Volume", 0.5f);
    store.Save();
    // JSON has no form for NaN or infinity, so these are turned away when set. The store was just
    // saved, so a clean state here shows that a refused value changes nothing: 0.5 stays and Other
    // is not created.
    store.SetFloat("Volume", std::nanf(""));
    store.SetFloat("Other", INFINITY);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(store.HasKey("Other"));
    EXPECT_TRUE(_log->Contains("refusing a float that is not finite"));
}

TEST_F(PrefsTest, CorruptFileIsLoggedAndKeptAsideNotOverwritten) {
    // Two of these, the array and the plain string, are valid JSON but not objects, and must be
    // refused like the broken ones. The last starts with a whole object, which must not be
    // accepted because of the text behind it.
    const std::string contents[] = {"{\"IsMute\": 1,", "[1, 2, 3]", "", "\"text\"", "{\"a\":1} trailing"};
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        _log->Clear();
        ASSERT_TRUE(Files::WriteText(File(), content));
        // The save at the end of each round leaves a second copy that the next round would be
        // restored from. In the first round there is none yet, so deleting an absent file has to
        // succeed.
        ASSERT_TRUE(Files::Delete(_dir / "prefs.json.bak"));  // no second copy to fall back to
        {
            PrefsStore store(File());
            // Nothing is salvaged from a broken file, not even the IsMute entry that is readable
            // in the first text.
            EXPECT_FALSE(store.HasKey("IsMute"));
            ASSERT_FALSE(_log->Lines().empty());
            // Finding the text at position 0 means that the line starts with it; what follows is
            // the reason, which is left open.
            EXPECT_EQ(_log->Lines()[0].rfind("Preferences unreadable, starting empty: " + File().string() + ": ", 0), 0u)
                << _log->Lines()[0];
            store.SetInt("IsMute", 0);
            ASSERT_TRUE(store.Save());
        }
        // Checked after a save, so the damaged text has survived both the opening and the new
        // file. Each round replaces the .corrupt file of the one before.
        EXPECT_EQ(Files::ReadText(_dir / "prefs.json.corrupt").value, content);
        EXPECT_EQ(PrefsStore(File()).GetInt("IsMute", -1), 0);
    }
}

// One damaged file costs at most the last frame's changes: the store starts from the second copy
// that every write leaves, and whatever is in the way is refused as it is, never followed.
TEST_F(PrefsTest, AnUnreadableFileFallsBackToTheSecondCopy) {
    // This file says 1 while the saved store says 0, so the value read later shows whether a link
    // was followed.
    ASSERT_TRUE(Files::WriteText(_dir / "elsewhere", R"({"IsMute": 1})"));
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool keptAside;  // a regular file is moved aside as .corrupt
    };
    // The ten bytes need an explicit length because the first is a NUL. The oversized text is
    // valid JSON, the cap plus 8 bytes of wrapping, so nothing but its size can get it refused.
    // The lambdas refer to the fixture and run later, in the middle of each round.
    const Case cases[] = {
        {"truncated", [&] { fs::resize_file(File(), 7); }, true},
        {"overwritten with bytes", [&] { Files::WriteText(File(), std::string("\x00\xff garbage", 10)); }, true},
        {"larger than the cap", [&] { Files::WriteText(File(), "{\"a\":\"" + std::string(PrefsStore::kMaxFileBytes, 'x') + "\"}"); }, true},
        {"a link", [&] { Files::Delete(File()); fs::create_symlink(_dir / "elsewhere", File()); }, false},
        {"a folder", [&] { Files::Delete(File()); fs::create_directory(File()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before may have left a link or a folder here. remove_all handles both and
        // removes a link itself, not its target.
        fs::remove_all(File());
        Files::Delete(_dir / "prefs.json.corrupt");
        {
            PrefsStore store(File());
            // The second copy of the previous round is still there, so clearing first gives the
            // same contents whether or not this store started from it.
            store.DeleteAll();
            store.SetString("VeltraDataMD5", "12345");
            store.SetInt("IsMute", 0);
            ASSERT_TRUE(store.Save());
        }
        c.damage();
        _log->Clear();
        PrefsStore store(File());
        EXPECT_EQ(store.GetString("VeltraDataMD5"), "12345");
        EXPECT_EQ(store.GetInt("IsMute", -1), 0) << "a link is refused, not followed";
        EXPECT_TRUE(_log->Contains("Preferences unreadable, restored from their second copy: " + File().string()));
        // Only a regular file is moved aside; the link and the folder are left without a .corrupt
        // copy.
        EXPECT_EQ(Files::Exists(_dir / "prefs.json.corrupt"), c.keptAside);
        EXPECT_TRUE(store.IsDirty()) << "a whole file is put back at the next save";
        if (c.keptAside) {
            ASSERT_TRUE(store.Save());
            EXPECT_EQ(PrefsStore(File()).GetString("VeltraDataMD5"), "12345");
        }
    }
    // The link's target is unchanged, so nothing was written through the link either.
    EXPECT_EQ(Files::ReadText(_dir / "elsewhere").value, R"({"IsMute": 1})");
}

TEST_F(PrefsTest, OpeningRemovesTemporariesOfKilledWrites) {
    const std::string stale = ".prefs.json.tmp-" + std::to_string(0x3fffff) + "-3";
    ASSERT_TRUE(Files::WriteText(_dir / stale, "{\"half"));
    ASSERT_TRUE(Files::WriteText(_dir / (".prefs.json.bak.tmp-" + std::to_string(0x3fffff) + "-4"), "{"));
    // Opening alone has to clean up, for the file and for its second copy; no save follows that
    // could do it instead.
    PrefsStore store(File());
    for (const auto& entry : fs::directory_iterator(_dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST_F(PrefsTest, ValuesOfOtherKindsAreSkippedAndTheFileCopiedAside) {
    // Big is a number but exceeds 2147483647, the largest 32-bit int, so it is skipped instead of
    // being cut down to some other value.
    const std::string content = R"({"Coins": 3, "Flag": true, "Nothing": null, "List": [1], "Big": 99999999999})";
    ASSERT_TRUE(Files::WriteText(File(), content));
    PrefsStore store(File());
    EXPECT_EQ(store.GetInt("Coins"), 3);
    for (const char* key : {"Flag", "Nothing", "List", "Big"}) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_TRUE(_log->Contains("ignoring key 'Flag'"));
    // The file is copied and not moved, because it is still readable. The store does not hold the
    // skipped keys, so the copy is what keeps them once a save replaces the file.
    EXPECT_EQ(Files::ReadText(_dir / "prefs.json.corrupt").value, content);
    EXPECT_EQ(Files::ReadText(File()).value, content);  // still in place until the next save
}

TEST_F(PrefsTest, FailedSaveStaysDirtyLogsOnceAndRecovers) {
    ASSERT_TRUE(Files::WriteText(_dir / "blocker", "a file where the folder should be"));
    // The parent of this path is a regular file, so the folder cannot be created and saving must
    // fail.
    PrefsStore store(_dir / "blocker" / "prefs.json");
    store.SetInt("Coins", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsDirty());
    int errors = 0;
    // The comparison adds 1 for each line that starts with the message. Two failed saves must give
    // one line, so that retrying does not flood the log.
    for (const auto& line : _log->Lines()) errors += line.rfind("Preferences could not be saved: ", 0) == 0;
    EXPECT_EQ(errors, 1);

    ASSERT_TRUE(Files::Delete(_dir / "blocker"));
    EXPECT_TRUE(store.Save());  // creates the missing folder
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(PrefsStore(_dir / "blocker" / "prefs.json").GetInt("Coins"), 1);
}

TEST_F(PrefsTest, FacadeUsesTheOpenStoreOrTheDataFolder) {
    DataFolder::SetPath(_dir / "data");
    EXPECT_FALSE(Prefs::IsDirty());  // nothing open yet
    // The first write opens a store in the data folder by itself. The IsDirty call before it
    // answers false without needing one.
    Prefs::SetString("IsSigninIgnored", "1");
    EXPECT_EQ(Prefs::Current().FilePath(), _dir / "data" / "prefs.json");
    EXPECT_TRUE(Prefs::IsDirty());
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::IsDirty());

    // Opening another store saves the first; Close saves the current one.
    Prefs::SetInt("AchieveProgress", 4);
    Prefs::Open(_dir / "other.json");
    EXPECT_EQ(PrefsStore(_dir / "data" / "prefs.json").GetInt("AchieveProgress"), 4);
    // The new store reads its own file, so keys of the first one do not carry over.
    EXPECT_FALSE(Prefs::HasKey("AchieveProgress"));
    Prefs::SetFloat("Volume", 0.25f);
    Prefs::Close();
    // Read with a separate store, because asking Prefs after Close would not show what is in
    // other.json.
    EXPECT_EQ(PrefsStore(_dir / "other.json").GetFloat("Volume"), 0.25f);
}

// A writer killed at random instants, many times over, never leaves a file that is torn, empty
// or mixes two writes: the file always holds one whole save, and never an older one than before.
TEST_F(PrefsTest, KillDuringSaveLeavesTheOldOrTheNewFile) {
    constexpr size_t kPayload = 256 * 1024;
    // The letter follows from the generation, for example 27 % 26 = 1 gives 'b', so a file that
    // pairs one generation's number with the next one's payload is noticed.
    auto payloadOf = [](int generation) { return std::string(kPayload, static_cast<char>('a' + generation % 26)); };
    // Kills land anywhere within a few saves' time, however slow a save is on this machine (a
    // sanitized build on a busy disk takes many times longer than a plain one).
    int killWindowMicros = 15000;
    {
        PrefsStore store(File());
        store.SetInt("Generation", 0);
        store.SetString("Payload", payloadOf(0));
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(store.Save());
        const auto saveMicros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        // A save of 2 ms gives 8000, so the window stays at 15000 microseconds; one of 10 ms
        // widens it to 40000.
        killWindowMicros = std::max(killWindowMicros, static_cast<int>(4 * saveMicros));
    }

    // The fixed seed repeats the same draws on each run, though where a kill lands within a save
    // still depends on timing.
    std::mt19937 rng(20240611);
    int lastGeneration = 0;
    for (int round = 0; round < 80; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::alarm(30);  // never outlive a broken parent
            // The child opens the file afresh and goes on from the generation it finds, so numbers
            // rise across rounds: with 12 on disk it starts at 13. The loop has no exit, so the
            // child never returns into the test framework and runs until it is killed.
            PrefsStore store(File());
            for (int generation = store.GetInt("Generation") + 1;; ++generation) {
                store.SetInt("Generation", generation);
                store.SetString("Payload", payloadOf(generation));
                store.Save();
            }
        }
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, killWindowMicros)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Waiting first makes sure that the writer is gone before the file is read. A child that
        // crashed or was ended by its alarm died of another cause, and the round would prove
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";

        // Read as plain text and not through PrefsStore, which would fall back to the second copy
        // and hide a torn file.
        auto text = Files::ReadText(File());
        ASSERT_TRUE(text) << text.error;
        // With exceptions off, a parse error yields a discarded value, which is not an object, so
        // the next check reports it with the round number.
        const auto json = nlohmann::json::parse(text.value, nullptr, false);
        ASSERT_TRUE(json.is_object()) << "round " << round << ": torn file of " << text.value.size() << " bytes";
        const int generation = json.at("Generation").get<int>();
        EXPECT_EQ(json.at("Payload").get<std::string>(), payloadOf(generation)) << "round " << round;
        // Equal is allowed: a kill that comes before the child finishes a save leaves the previous
        // generation in place.
        EXPECT_GE(generation, lastGeneration);
        lastGeneration = generation;
    }
    // Without this the test could pass with every child killed before its first save, the file
    // never having changed.
    EXPECT_GT(lastGeneration, 0) << "the writer never completed a save";
    EXPECT_FALSE(_log->Contains("Preferences unreadable"));
}

}  // namespace
}  // namespace engine
