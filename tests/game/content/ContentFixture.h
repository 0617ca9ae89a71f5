#pragma once
// The content tests' fixture: the foundation's fixture with a local HTTP server that serves a
// small content tree from memory, a bundled content folder of the test's own, and helpers that
// run frames until a download has ended.

#include "engine/platform/Resources.h"
#include "engine/render/Image.h"
#include "game/content/FileManager.h"
#include "tests/engine/platform/HttpTestServer.h"
#include "tests/game/foundation/FoundationFixture.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace content_test {

namespace fs = std::filesystem;

class ContentFixture : public foundation_test::FoundationFixture {
protected:
    void SetUp() override {
        FoundationFixture::SetUp();
        _bundled = DataDir() / "bundled";
        fs::create_directories(_bundled);
        engine::Resources::SetContentRoot(_bundled);
        _server.Routes().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/generate_204") {
                res.status = 204;  // the reachability check
                return;
            }
            std::function<void()> before;
            {
                std::lock_guard lock(_mutex);
                if (const auto b = _beforeAnswer.find(req.path); b != _beforeAnswer.end()) before = b->second;
            }
            if (before) before();
            if (_holdPath == req.path) {
                _server.HoldGate().Wait();
                if (_stopping) {
                    res.status = 503;  // the server is going away
                    return;
                }
            }
            std::lock_guard lock(_mutex);
            const auto it = _files.find(req.path);
            if (it == _files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        _server.Start();
    }
    void TearDown() override {
        StopServer();
        engine::Resources::SetContentRoot({});
        FoundationFixture::TearDown();
    }

public:
    // Puts a file on the server.
    void Serve(const std::string& path, std::string body) {
        std::lock_guard lock(_mutex);
        _files[path] = std::move(body);
    }
    void Unserve(const std::string& path) {
        std::lock_guard lock(_mutex);
        _files.erase(path);
    }
protected:
    // The server goes away; a held request is answered with an error.
    void StopServer() {
        _stopping = true;
        _server.Stop();
    }
    // Runs `wait` (on the server's thread) before a request for `path` is answered.
    void BeforeAnswer(const std::string& path, std::function<void()> wait) {
        std::lock_guard lock(_mutex);
        _beforeAnswer[path] = std::move(wait);
    }
    // Requests for this path wait until the server stops.
    void Hold(const std::string& path) { _holdPath = path; }
    std::string Url(const std::string& path) const { return _server.Url(path); }

    // Runs frames (with a little real time for the transfers) until `done` or five seconds.
    template <class F>
    bool RunUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs frames while the file manager has downloads in flight.
    bool RunDownloads() {
        return RunUntil([] { return game::FileManager::Instance().CurrentDownloads().empty(); });
    }

    bool LogHas(std::string_view text) { return Logs().Contains(text); }

    testsupport::LocalServer<> _server;
    fs::path _bundled;

private:
    std::mutex _mutex;
    std::map<std::string, std::string> _files;
    std::map<std::string, std::function<void()>> _beforeAnswer;
    std::string _holdPath;
    std::atomic<bool> _stopping{false};
};

// A small PNG of one colour.
inline std::string PngBytes(uint8_t shade, int size = 4) {
    engine::Image image;
    image.width = size;
    image.height = size;
    image.rgba.assign(static_cast<size_t>(size * size * 4), shade);
    const std::vector<uint8_t> bytes = image.EncodePng();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace content_test
