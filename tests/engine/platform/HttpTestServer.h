#pragma once
// An HTTP server inside the test process, on 127.0.0.1 only, for the network tests.
//
// Handlers are registered before Start(). Handlers that must hold a connection open wait on
// `Gate()` instead of sleeping, so that the fixture can release them at once when the test ends.

#include "engine/platform/HttpClient.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace testsupport {

// A gate that blocked handlers wait on, with a bound so that no test can hang on it.
class Gate {
public:
    void Open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _cv.notify_all();
    }
    // True when opened within `limit`.
    bool Wait(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        std::unique_lock lock(_mutex);
        return _cv.wait_for(lock, limit, [this] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _open = false;
};

template <class Server = httplib::Server>
class LocalServer {
public:
    template <class... A>
    explicit LocalServer(A&&... args) : _server(std::forward<A>(args)...) {
        _server.set_logger([this](const httplib::Request&, const httplib::Response&) { ++_requests; });
        // One request per connection: a kept-alive connection would hold a server thread until
        // its time-out when the server stops.
        _server.set_keep_alive_max_count(1);
    }
    ~LocalServer() { Stop(); }

    Server& Routes() { return _server; }
    Gate& HoldGate() { return _gate; }

    void Start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // stop() only reaches a server whose accept loop is running.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(_server.is_running());
    }
    void Stop() {
        _gate.Open();
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }

    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(_port) + path;
    }
    // Requests answered so far (counted when the answer has been written).
    int RequestCount() const { return _requests.load(); }

private:
    Server _server;
    Gate _gate;
    std::thread _thread;
    int _port = 0;
    std::atomic<int> _requests{0};
};

// A port on 127.0.0.1 that nothing listens on: bound for a moment to learn a free number, then
// released without listening, so a connection to it is refused.
inline int ClosedLocalPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Polls until `done()` holds or five seconds pass; returns `done()`.
template <class F>
bool PollUntil(engine::HttpClient& client, F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
