// The download cache and the start-up's content check.
//
//   BM_Download200Files              200 files of 20 kB from a local HTTP server through the
//                                    file cache, beside `curl --parallel --parallel-max 16` for
//                                    the same URLs in the same iteration; the target is a ratio
//                                    (cache / curl) of at most 1.1.
//   BM_StartUpCheckCached            a start whose version is unchanged and whose media are all
//                                    cached: the version check through OnConfigLoaded, and the
//                                    pre-download's look at the other-apps media (target <= 30 ms).
//   BM_FrameDuringDownload           a frame while a download streams: heap allocations per frame
//                                    (counter allocs_per_frame; the target is 0).

#include "bench/support/BenchDataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Resources.h"
#include "game/content/ConfigDownloadManager.h"
#include "game/content/ConfigManager.h"
#include "game/content/FileManager.h"
#include "game/foundation/LocalDataManager.h"
#include "game/foundation/VxUtilities.h"
#include "game/foundation/ZarvoSettings.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An HTTP server on 127.0.0.1 that answers /f/<n>.png with 20 kB and /slow.png slowly.
class BenchServer {
public:
    BenchServer() {
        // Enough threads for every connection a client keeps alive: a kept-alive connection
        // holds its thread until its time-out, and a starved pool would time both sides.
        _server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        _server.set_keep_alive_max_count(1000);
        _server.set_tcp_nodelay(true);
        const std::string body(20 * 1024, 'z');
        _server.Get(R"(/f/(\d+)\.png)", [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "image/png");
        });
        _server.Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(4 * 1024 * 1024, "image/png", [this](size_t, size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                static const std::string piece(16 * 1024, 's');
                return !_stopping && sink.write(piece.data(), piece.size());
            });
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BenchServer() {
        _stopping = true;
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<bool> _stopping{false};
};

std::vector<std::string> TwoHundredUrls(const BenchServer& server) {
    std::vector<std::string> urls;
    for (int i = 0; i < 200; ++i) urls.push_back(server.Url("/f/" + std::to_string(i) + ".png"));
    return urls;
}

// Side by side in each iteration, so that both see the same machine (shared build machines
// are noisy): the file cache's batch, then curl's, for the same 200 URLs. The benchmark's time
// is the file cache's; the counters give both means and their ratio.
void BM_Download200Files(benchmark::State& state) {
    BenchDataFolder folder("content-download");
    BenchServer server;
    game::ZarvoSettings::SetInstance(game::ZarvoSettings::FromJson("{}"));
    engine::Engine eng;
    game::FileManager& files = game::FileManager::Instance();
    const std::vector<std::string> urls = TwoHundredUrls(server);

    const fs::path out = folder.Path() / "curl";
    const fs::path config = folder.Path() / "urls.txt";
    {
        std::ofstream list(config);
        int i = 0;
        for (const std::string& url : urls) {
            list << "url = \"" << url << "\"\noutput = \"" << (out / (std::to_string(i++) + ".png")).string() << "\"\n";
        }
    }
    const std::string command =
        "curl --silent --fail --parallel --parallel-max 16 --create-dirs --config '" + config.string() + "'";

    using Clock = std::chrono::steady_clock;
    double cacheSeconds = 0, curlSeconds = 0;
    for (auto _ : state) {
        files.RemoveFolder(game::EFileType::Image);
        fs::remove_all(out);

        const auto t0 = Clock::now();
        bool done = false;
        files.GetImage([&](const auto&) { done = true; }, nullptr, [&] { done = true; }, {}, false, urls);
        while (!done) eng.RunFrame();
        const double cache = std::chrono::duration<double>(Clock::now() - t0).count();

        const auto t1 = Clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
        const double curl = std::chrono::duration<double>(Clock::now() - t1).count();

        cacheSeconds += cache;
        curlSeconds += curl;
        state.SetIterationTime(cache);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cache_ms"] = cacheSeconds / n * 1000;
    state.counters["curl_ms"] = curlSeconds / n * 1000;
    state.counters["ratio"] = curlSeconds > 0 ? cacheSeconds / curlSeconds : 0;
}
BENCHMARK(BM_Download200Files)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_StartUpCheckCached(benchmark::State& state) {
    BenchDataFolder folder("content-startup");
    engine::Resources::SetContentRoot(fs::path(ZR_BENCH_SOURCE_DIR) / "content");
    game::ZarvoSettings::SetInstance(game::ZarvoSettings::FromJson("{}"));
    engine::Engine eng;
    game::LocalDataManager::Instance();
    game::FileManager::Instance();
    auto& check = engine::SceneObject::Create("Check").AddComponent<game::ConfigDownloadManager>();
    check.SetEnabled(false);  // driven by hand below
    bool loaded = false;
    game::ConfigManager::OnConfigLoaded.Subscribe([&] { loaded = true; });
    auto runCheck = [&] {
        loaded = false;
        game::ConfigManager::Instance().FetchVersion(true);
        while (!loaded) eng.RunFrame();
        check.DownloadInitialAssets(false);
        while (check.IsWaitingForDownload() || !game::FileManager::Instance().CurrentDownloads().empty()) eng.RunFrame();
    };
    runCheck();  // the first start: everything downloaded and cached
    for (auto _ : state) runCheck();
    engine::Resources::SetContentRoot({});
}
BENCHMARK(BM_StartUpCheckCached)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameDuringDownload(benchmark::State& state) {
    BenchDataFolder folder("content-frame");
    BenchServer server;
    game::ZarvoSettings::SetInstance(game::ZarvoSettings::FromJson("{}"));
    engine::Engine eng;
    game::FileManager& files = game::FileManager::Instance();
    float progress = 0;
    uint64_t frames = 0, allocations = 0, allocatingFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        files.RemoveFolder(game::EFileType::Image);
        bool done = false;
        files.GetImage([&](const auto&) { done = true; }, nullptr, [&] { done = true; }, [&](float p) { progress = p; }, false,
                       {server.Url("/slow.png")});
        // The transfer's first frames set up the connection; the steady frames follow.
        for (int i = 0; i < 10; ++i) eng.RunFrame();
        state.ResumeTiming();
        while (!done) {
            const uint64_t before = AllocationCounter::Count();
            eng.RunFrame();
            const uint64_t made = AllocationCounter::Count() - before;
            allocations += made;
            allocatingFrames += made > 0 ? 1 : 0;
            ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["frames"] = static_cast<double>(frames);
    // Frames that allocated at all: the one that completes the download (its callbacks) is
    // expected among them, the streaming frames are not.
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["last_progress"] = progress;
}
BENCHMARK(BM_FrameDuringDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
