// A save may be cut short at any instant (the app killed, the battery gone). These tests stop a
// save after each of its steps, take the disk as it is at that instant (the save folder and the
// preference file, not what the process held in memory) and start again from it: the store must
// find the previous save or the new one, never nothing.

#include "game/foundation/VxUtilities.h"

#include "engine/core/Engine.h"
#include "game/foundation/LocalDataManager.h"
#include "tests/game/foundation/FoundationFixture.h"

#include <gtest/gtest.h>

namespace {

using game::ESaveTypes;
using game::VxUtilities;
using Step = VxUtilities::SaveStep;
namespace fs = std::filesystem;

constexpr Step kSteps[] = {Step::PreviousFileKept, Step::FileWritten, Step::DigestRecorded};

const char* Name(Step s) {
    switch (s) {
        case Step::PreviousFileKept: return "previous file kept";
        case Step::FileWritten: return "file written";
        case Step::DigestRecorded: return "digest recorded";
    }
    return "?";
}

struct Killed {};

// A save whose file carries its record has one step only: its file is in place.
bool Takes(bool inAttributes, Step step) { return !inAttributes || step == Step::FileWritten; }

class SaveCrashTest : public foundation_test::FoundationFixture {
protected:
    // A new, empty folder beside the fixture's own, removed at the end of the test.
    fs::path NewFolder() {
        const fs::path folder = DataDir().string() + "-" + std::to_string(_folders.size());
        fs::remove_all(folder);
        fs::create_directories(folder);
        _folders.push_back(folder);
        return folder;
    }

    // The data folder as it is on disk now, copied to a folder of its own.
    fs::path Snapshot() {
        const fs::path to = NewFolder();
        testing_support::CopyFolderAsOnDisk(engine::DataFolder::Path(), to);
        return to;
    }

    // Runs the save; at `killAt` the disk is copied and the save stops. Returns the copy, or the
    // live folder with everything written when the save never reached that step.
    fs::path SaveKilledAt(std::string_view json, std::optional<Step> killAt) {
        fs::path snapshot;
        VxUtilities::SetSaveStepHook([&](Step s) {
            if (killAt && s == *killAt) {
                snapshot = Snapshot();
                throw Killed{};
            }
        });
        try {
            VxUtilities::SaveJson(json, "VeltraData");
        } catch (const Killed&) {
        }
        VxUtilities::SetSaveStepHook({});
        if (!snapshot.empty()) return snapshot;
        engine::Prefs::Save();
        return engine::DataFolder::Path();
    }

    // A new process on the disk left in `folder`.
    void StartOn(const fs::path& folder) {
        engine::DataFolder::SetPath(folder);
        engine::Prefs::Open(folder / "prefs.json");
    }

    void TearDown() override {
        FoundationFixture::TearDown();
        for (const fs::path& f : _folders) fs::remove_all(f);
    }

    std::vector<fs::path> _folders;
};

TEST_F(SaveCrashTest, EveryStepLeavesTheOldOrTheNewSave) {
    for (bool inAttributes : kRecordPlaces)
    for (ESaveTypes type : {ESaveTypes::Readable, ESaveTypes::Unreadable}) {
        for (Step step : kSteps) {
            SCOPED_TRACE(std::string(PlaceName(inAttributes)) + ", " + (type == ESaveTypes::Readable ? "Readable" : "Unreadable") +
                         ", killed after " + Name(step));
            VxUtilities::SetRecordsInAttributes(inAttributes);
            StartOn(NewFolder());
            VxUtilities::SetDataSaveType(type);
            VxUtilities::SaveJson("{\"save\":\"old, and longer than the new one\"}", "VeltraData");
            engine::Prefs::Save();

            const fs::path disk = SaveKilledAt("{\"save\":\"new\"}", step);
            StartOn(disk);
            const auto loaded = VxUtilities::LoadJsonData("VeltraData");
            ASSERT_TRUE(loaded.has_value());
            EXPECT_TRUE(*loaded == "{\"save\":\"old, and longer than the new one\"}" || *loaded == "{\"save\":\"new\"}") << *loaded;
        }
    }
}

// The start after a cut-short save saves again, and is cut short too, at any step.
TEST_F(SaveCrashTest, ASecondCutShortSaveStillLeavesAWholeOne) {
    const std::vector<std::string> saves = {"{\"n\":0}", "{\"n\":1}", "{\"n\":2}"};
    for (bool inAttributes : kRecordPlaces)
    for (ESaveTypes type : {ESaveTypes::Readable, ESaveTypes::Unreadable}) {
        for (Step first : kSteps) {
            for (Step second : kSteps) {
                SCOPED_TRACE(std::string(PlaceName(inAttributes)) + ", " + Name(first) + ", then " + Name(second));
                VxUtilities::SetRecordsInAttributes(inAttributes);
                StartOn(NewFolder());
                VxUtilities::SetDataSaveType(type);
                VxUtilities::SaveJson(saves[0], "VeltraData");
                engine::Prefs::Save();

                StartOn(SaveKilledAt(saves[1], first));
                ASSERT_TRUE(VxUtilities::LoadJsonData("VeltraData").has_value());
                StartOn(SaveKilledAt(saves[2], second));
                const auto loaded = VxUtilities::LoadJsonData("VeltraData");
                ASSERT_TRUE(loaded.has_value());
                EXPECT_NE(std::find(saves.begin(), saves.end(), *loaded), saves.end()) << *loaded;
            }
        }
    }
}

// Two saves in one frame: the first one's digest has not reached the disk when the second one
// is cut short.
TEST_F(SaveCrashTest, ASaveCutShortRightAfterAnUnflushedOne) {
    for (bool inAttributes : kRecordPlaces)
    for (Step step : kSteps) {
        SCOPED_TRACE(std::string(PlaceName(inAttributes)) + ", " + Name(step));
        VxUtilities::SetRecordsInAttributes(inAttributes);
        StartOn(NewFolder());
        VxUtilities::SaveJson("{\"n\":0}", "VeltraData");
        engine::Prefs::Save();
        VxUtilities::SaveJson("{\"n\":1}", "VeltraData");  // its digest waits for the end of the frame

        StartOn(SaveKilledAt("{\"n\":2}", step));
        const auto loaded = VxUtilities::LoadJsonData("VeltraData");
        ASSERT_TRUE(loaded.has_value());
        EXPECT_TRUE(*loaded == "{\"n\":1}" || *loaded == "{\"n\":2}") << *loaded;
    }
}

// The same through the store: the next start finds a saved record, not a new one.
TEST_F(SaveCrashTest, TheStoreNeverStartsFreshAfterACutShortSave) {
    for (bool inAttributes : kRecordPlaces)
    for (Step step : kSteps) {
        if (!Takes(inAttributes, step)) continue;
        SCOPED_TRACE(std::string(PlaceName(inAttributes)) + ", " + Name(step));
        VxUtilities::SetRecordsInAttributes(inAttributes);
        auto& store = game::LocalDataManager::Instance();
        store.SetDataText("PlayerData", "{\"Coins\":10}");
        store.Save();
        engine::Prefs::Save();

        store.SetDataText("PlayerData", "{\"Coins\":20}");
        fs::path disk;
        VxUtilities::SetSaveStepHook([&](Step s) {
            if (s == step) {
                disk = Snapshot();
                throw Killed{};
            }
        });
        EXPECT_THROW(store.Save(), Killed);
        VxUtilities::SetSaveStepHook({});

        // A new process on that disk.
        Restart();
        testing_support::CopyFolderAsOnDisk(disk, DataDir());
        engine::Prefs::Open(DataDir() / "prefs.json");
        Logs().Clear();

        auto& next = game::LocalDataManager::Instance();
        EXPECT_FALSE(Logs().Contains("Created New Save Data"));
        const std::string* coins = next.SaveData.GetAdditionalData("PlayerData");
        ASSERT_NE(coins, nullptr);
        EXPECT_TRUE(*coins == "{\"Coins\":10}" || *coins == "{\"Coins\":20}") << *coins;
        Restart();
    }
}

}  // namespace
