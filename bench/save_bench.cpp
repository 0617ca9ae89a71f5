// The cost of saving the local data store, beside the cost of the plainest durable write of the
// same bytes (write, fsync, rename). A save also checks the previous file against its record,
// keeps it aside, writes the new file atomically and sets the new digest in the preference
// store. That store reaches the disk at the end of the frame, as it does for any other change:
// BM_StoreSave leaves that flush out of the timing (it runs between iterations, as the frame
// would run it), BM_StoreSaveAndFlush times it too, so the second is what a save costs until
// everything of it is on disk.

#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsSaver.h"
#include "engine/util/Log.h"
#include "game/foundation/LocalDataManager.h"
#include "game/foundation/ZarvoSettings.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A data folder, preference store and engine of their own, with a store holding ten records.
struct SaveSetup {
    SaveSetup() {
        dir = fs::temp_directory_path() / ("zarvo-save-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::DataFolder::SetPath(dir);
        engine::Prefs::Open(dir / "prefs.json");
        engine::Log::RemoveAllSinks();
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
        bytes = store->SaveData.ToJson();
    }
    ~SaveSetup() {
        eng.reset();
        engine::Prefs::Close();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<engine::Engine> eng;
    game::LocalDataManager* store = nullptr;
    std::string bytes;
};

void BM_StoreSave(benchmark::State& state) {
    SaveSetup setup;
    for (auto _ : state) {
        setup.store->Save();
        state.PauseTiming();
        engine::Prefs::Save();  // the end of the frame
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * setup.bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(setup.bytes.size());
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

void BM_StoreSaveAndFlush(benchmark::State& state) {
    SaveSetup setup;
    for (auto _ : state) {
        setup.store->Save();
        engine::Prefs::Save();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * setup.bytes.size()));
}
BENCHMARK(BM_StoreSaveAndFlush)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

void BM_WriteFsyncRename(benchmark::State& state) {
    SaveSetup setup;
    const fs::path target = setup.dir / "direct.veltra";
    const std::string temp = (setup.dir / "direct.veltra.tmp").string();
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, setup.bytes.data(), setup.bytes.size()) != static_cast<ssize_t>(setup.bytes.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
        ::close(fd);
        ::rename(temp.c_str(), target.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * setup.bytes.size()));
}
BENCHMARK(BM_WriteFsyncRename)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
