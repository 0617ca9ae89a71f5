#pragma once
// GET requests over HTTP, HTTPS and file:// URLs, run by libcurl's multi interface.
//
// Transfers progress in the background of the frame: `Poll()` (once per frame, from the frame's
// HTTP step when the client is an engine subsystem; by hand in tools and tests) lets libcurl move whatever bytes are ready without waiting, then reports progress
// and completions. Callbacks run only from `Poll()`, on the calling thread, so game code never
// sees a callback from inside its own call to `Get()` or `Abort()`.
//
// Every request ends exactly once, with one of the results below. TLS peers are always
// verified; a redirect may lead to http or https only (never to a file); a response larger than
// the request's size limit is cut off and reported as too large. file:// URLs are read by the
// same machinery, so bundled content and a web server look alike to callers (their status code
// is 0, since no HTTP server answered).
//
// What it does not do: uploads, custom headers, cookies, caching. Local files are read in one
// go inside `Poll()`; they are small bundled configuration files, not media streams.

#include "engine/core/Subsystem.h"
#include "engine/util/InplaceFunction.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class HttpResult {
    Pending,       // still running
    Ok,            // the whole body arrived (any status below 400, or a file was read)
    NetworkError,  // no complete answer: resolve, connect, TLS, timeout, missing file, ...
    HttpError,     // the server answered with a status of 400 or more
    Aborted,       // `Abort()` was called, or the client was shut down
    TooLarge,      // the body passed the request's size limit
};

const char* ToString(HttpResult result);

struct HttpRequestOptions {
    // Bodies (after decompression) longer than this end the transfer with `TooLarge`.
    uint64_t maxBytes = 64ull * 1024 * 1024;
    double connectTimeoutSeconds = 15.0;
    // Limit on the whole transfer; 0 means none.
    double timeoutSeconds = 0.0;
    // A transfer that moves no byte for this long is ended as a network error; 0 means never.
    double stallTimeoutSeconds = 30.0;
    bool followRedirects = true;
    // When set, the body is written to this file instead of memory: first to a new file
    // `path + ".part-XXXXXX"` (a unique suffix, created exclusively, so never through a symbolic
    // link), which is flushed and renamed over `path` once the request is `Ok`, and removed
    // otherwise. A kill mid-transfer can leave such a part file behind, never a torn `path`.
    std::string destinationPath;
    // The destination file is flushed to the disk before it is renamed into place, so that a
    // power cut right after cannot leave a torn file under its name. A cache whose files are
    // checked when read can leave this off: a batch of small files then lands several times
    // faster.
    bool syncToDisk = true;
};

namespace detail {
struct HttpRequestState;
struct HttpClientImpl;
}

// A handle to one request. Copies share the request; a default handle refers to none. Dropping
// every handle does not stop the transfer (its callbacks still run); `Abort()` does.
class HttpRequest {
public:
    HttpRequest() = default;

    bool IsValid() const { return _state != nullptr; }
    const std::string& Url() const;
    bool IsDone() const;
    HttpResult Result() const;
    // The final HTTP status; 0 while pending, for file:// URLs and when no server answered.
    long StatusCode() const;
    // The body kept in memory (empty when it went to a destination file).
    const std::string& Body() const;
    // Why a request did not end `Ok`; empty otherwise.
    const std::string& Error() const;
    // True when the network error was a failure to reach the host at all (name resolution,
    // connection, time-out): the kind of failure that means "offline".
    bool CouldNotConnect() const;
    uint64_t BytesReceived() const;
    // The announced body size, or -1 while it is unknown.
    int64_t BytesTotal() const;
    // Fraction of the body received, 0..1; -1 while the size is unknown; 1 once `Ok`.
    float Progress() const;

    // Ends a pending request now: it reads `Aborted` at once and none of its callbacks runs
    // afterwards. Does nothing to a finished request.
    void Abort();

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<detail::HttpRequestState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::HttpRequestState> _state;
};

struct HttpCallbacks {
    // Called from Poll() whenever the received or announced size changed since the last call.
    InplaceFunction<void(const HttpRequest&)> onProgress{};
    // Called from Poll() once, when the request ends with any result but `Aborted`.
    InplaceFunction<void(const HttpRequest&)> onComplete{};
};

class HttpClient : public Subsystem {
public:
    // At most this many transfers run at once; later ones wait for a free slot, in the order
    // they were made. Many small files then go over a few connections that are reused instead
    // of opening one per file at once, which servers (and their thread pools) answer far faster.
    static constexpr int kMaxParallelTransfers = 16;

    HttpClient();
    // Aborts whatever is still running; handles stay readable.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. Problems found before any transfer (an unsupported scheme, a destination
    // that cannot be opened) are reported like any other failure, from the next Poll().
    HttpRequest Get(std::string url, HttpCallbacks callbacks = {}, HttpRequestOptions options = {});

    // Moves the transfers on without blocking and runs the callbacks that are due: progress
    // first, then completions, each in the order the requests were made.
    void Poll();

    // Requests that have not ended yet.
    int PendingCount() const;

    // The frame's HTTP step.
    void OnPoll() override { Poll(); }


private:
    std::unique_ptr<detail::HttpClientImpl> _impl;
};

}  // namespace engine
