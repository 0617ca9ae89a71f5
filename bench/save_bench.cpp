// The cost of saving the local data store until everything of it is on the disk (the save file
// and the preference store holding its integrity record), beside the cost of the plainest
// durable write of the same bytes: write, fsync, rename.
//
// Every save changes the record (its session count), so the file, its digest and with it the
// preference store change each time, as they do when a run ends: a save of an unchanged record
// would leave the store clean and measure less than a save costs.
//
// BM_SaveBesideRawWrite alternates the two within each iteration, so both see the same disk and
// the same load from the rest of the machine, and reports their means and the ratio (save_us,
// raw_us, ratio). The target is ratio <= 1.5. It runs twice: with the integrity record in the
// file's extended attributes (/0, the usual case), and with it in the preference store, as on a
// file system without them (/1), where every save also rewrites the store in the same batch.
// BM_Save and BM_WriteFsyncRename time each alone.

#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsSaver.h"
#include "engine/util/Log.h"
#include "game/foundation/LocalDataManager.h"
#include "game/foundation/VxUtilities.h"
#include "game/foundation/ZarvoSettings.h"
#include "bench/support/BenchDataFolder.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A data folder, preference store and engine of their own, with a store holding ten records.
struct SaveSetup {
    explicit SaveSetup(bool recordInPrefs = false) : folder("save") {
        game::VxUtilities::SetRecordsInAttributes(!recordInPrefs);
        game::ZarvoSettings::SetInstance(game::ZarvoSettings::FromJson(
            R"({"EndPoints": {"VersionEndPoint": "file:///bundled/version.json", "ConfigEndPoint": "file:///bundled/main.json"}})"));
        eng = std::make_unique<engine::Engine>();
        eng->AddSubsystem<engine::PrefsSaver>();
        store = &game::LocalDataManager::Instance();
        for (int i = 0; i < 10; ++i) {
            std::string record = R"({"Coins":)" + std::to_string(1000 * i) + R"(,"Consumables":{"ExtraLife":2,"HeadStart":1,)"
                                 R"("ScoreDouble":0},"PowerUpLevels":{"Magnet":3,"CoinDouble":2,"Shield":1,"Scooter":4},)"
                                 R"("IsTutorialDone":true,"IsWelcomeScreenShown":true,"Name":"Player )" +
                                 std::to_string(i) + R"("})";
            store->SetDataText("Record" + std::to_string(i), record);
        }
        store->Save();
    }
    ~SaveSetup() {
        eng.reset();
        game::VxUtilities::SetRecordsInAttributes(true);
    }

    // The next save's record differs from the last one written.
    void Change() { ++store->SaveData.LocalSessions; }
    bool Save() {
        Change();
        return store->Save() && !engine::Prefs::IsDirty();
    }
    // The plainest durable write of the bytes a save writes.
    bool RawWrite() {
        const std::string bytes = store->SaveData.ToJson();
        const std::string temp = (folder.Path() / "raw.veltra.tmp").string();
        const std::string target = (folder.Path() / "raw.veltra").string();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
        ::close(fd);
        return written && ::rename(temp.c_str(), target.c_str()) == 0;
    }

    BenchDataFolder folder;
    std::unique_ptr<engine::Engine> eng;
    game::LocalDataManager* store = nullptr;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_SaveBesideRawWrite(benchmark::State& state) {
    SaveSetup setup(state.range(0) != 0);
    double save = 0, raw = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!setup.Save()) {
            state.SkipWithError("save failed");
            break;
        }
        save += Seconds(start);
        start = std::chrono::steady_clock::now();
        if (!setup.RawWrite()) {
            state.SkipWithError("write failed");
            break;
        }
        raw += Seconds(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["save_us"] = save / n * 1e6;
    state.counters["raw_us"] = raw / n * 1e6;
    state.counters["ratio"] = raw > 0 ? save / raw : 0;
    state.counters["file_bytes"] = static_cast<double>(setup.store->SaveData.ToJson().size());
}
BENCHMARK(BM_SaveBesideRawWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();

void BM_Save(benchmark::State& state) {
    SaveSetup setup;
    for (auto _ : state) {
        if (!setup.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

void BM_WriteFsyncRename(benchmark::State& state) {
    SaveSetup setup;
    for (auto _ : state) {
        setup.Change();
        if (!setup.RawWrite()) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_WriteFsyncRename)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
