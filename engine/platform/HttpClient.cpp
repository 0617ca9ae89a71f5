#include "engine/platform/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include <fmt/format.h>

namespace engine {

namespace detail {

struct HttpClientImpl;

struct HttpRequestState {
    // The client that lists this request; null once the client has let go of it.
    HttpClientImpl* owner = nullptr;
    CURL* easy = nullptr;
    std::string url;
    HttpRequestOptions options;
    HttpCallbacks callbacks;

    HttpResult result = HttpResult::Pending;
    long status = 0;
    std::string body;
    std::string error;
    bool couldNotConnect = false;

    uint64_t received = 0;
    int64_t total = -1;
    uint64_t reportedReceived = 0;
    int64_t reportedTotal = -1;

    bool reported = false;     // the completion was reported (or will never be)
    bool overLimit = false;    // the write callback refused bytes past maxBytes
    bool writeFailed = false;  // the destination file refused bytes
    bool added = false;        // handed to libcurl (not waiting for a free slot)
    int fd = -1;               // destination ".part" file, when writing to a file
    std::string partPath;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace detail

using detail::HttpRequestState;

namespace {

std::once_flag g_curlInit;

const std::string kEmpty;

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<HttpRequestState*>(user);
    const size_t n = size * count;
    if (s->received + n > s->options.maxBytes) {
        s->overLimit = true;
        return CURL_WRITEFUNC_ERROR;
    }
    if (s->fd >= 0) {
        size_t done = 0;
        while (done < n) {
            const ssize_t w = ::write(s->fd, data + done, n - done);
            if (w < 0) {
                if (errno == EINTR) continue;
                s->writeFailed = true;
                return CURL_WRITEFUNC_ERROR;
            }
            done += static_cast<size_t>(w);
        }
    } else {
        s->body.append(data, n);
    }
    s->received += n;
    return n;
}

int OnTransferInfo(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
    auto* s = static_cast<HttpRequestState*>(user);
    if (downloadTotal > 0) s->total = static_cast<int64_t>(downloadTotal);
    return 0;
}

bool IsConnectFailure(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
            return true;
        default:
            return false;
    }
}

void CloseDestination(HttpRequestState& s, bool keep) {
    if (s.fd < 0) return;
    bool ok = keep;
    if (keep && s.options.syncToDisk && ::fsync(s.fd) != 0) ok = false;
    if (::close(s.fd) != 0) ok = false;
    s.fd = -1;
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(s.partPath, s.options.destinationPath, ec);
        if (!ec) return;
        s.result = HttpResult::NetworkError;
        s.error = fmt::format("could not move the download into place: {}", ec.message());
    } else if (keep) {
        s.result = HttpResult::NetworkError;
        s.error = "could not write the download to disk";
    }
    std::filesystem::remove(s.partPath, ec);
}

}  // namespace

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::Pending: return "Pending";
        case HttpResult::Ok: return "Ok";
        case HttpResult::NetworkError: return "NetworkError";
        case HttpResult::HttpError: return "HttpError";
        case HttpResult::Aborted: return "Aborted";
        case HttpResult::TooLarge: return "TooLarge";
    }
    return "Unknown";
}

struct detail::HttpClientImpl {
    CURLM* multi = nullptr;
    // Requests in the order they were made: those still transferring, and those that ended but
    // whose completion has not been reported yet.
    std::vector<std::shared_ptr<HttpRequestState>> requests;
    // Transfers set up but not handed to libcurl yet, oldest first, and how many are running.
    std::deque<HttpRequestState*> waiting;
    int running = 0;
    bool polling = false;

    // Hands waiting transfers to libcurl while fewer than the limit are running.
    void StartWaiting() {
        while (running < HttpClient::kMaxParallelTransfers && !waiting.empty()) {
            HttpRequestState& s = *waiting.front();
            waiting.pop_front();
            if (curl_multi_add_handle(multi, s.easy) != CURLM_OK) {
                s.result = HttpResult::NetworkError;
                s.error = "could not start the transfer";
                curl_easy_cleanup(s.easy);
                s.easy = nullptr;
                CloseDestination(s, false);
                continue;
            }
            s.added = true;
            ++running;
        }
    }

    // Takes the request out of libcurl. Safe to call more than once.
    void Detach(HttpRequestState& s) {
        if (s.easy) {
            if (s.added) {
                curl_multi_remove_handle(multi, s.easy);
                s.added = false;
                --running;
            } else {
                std::erase(waiting, &s);
            }
            curl_easy_cleanup(s.easy);
            s.easy = nullptr;
        }
    }

    void Finish(HttpRequestState& s, CURLcode code) {
        if (code == CURLE_OK) {
            curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &s.status);
            if (s.status >= 400) {
                s.result = HttpResult::HttpError;
                s.error = fmt::format("HTTP error {}", s.status);
            } else {
                s.result = HttpResult::Ok;
            }
        } else if (s.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
            s.result = HttpResult::TooLarge;
            s.error = fmt::format("response larger than {} bytes", s.options.maxBytes);
        } else {
            s.result = HttpResult::NetworkError;
            s.couldNotConnect = IsConnectFailure(code);
            s.error = s.writeFailed ? std::string("could not write the download to disk")
                      : s.errorBuffer[0] != '\0' ? std::string(s.errorBuffer)
                                                 : std::string(curl_easy_strerror(code));
            curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &s.status);
        }
        if (s.result != HttpResult::Ok) s.body.clear();
        Detach(s);
        CloseDestination(s, s.result == HttpResult::Ok);
    }

    // A request that ended but whose completion is not reported yet can still be aborted: its
    // owner has not seen it end, and may be tearing down everything that would receive it.
    void Abort(HttpRequestState& s) {
        if (s.reported || s.result == HttpResult::Aborted) return;
        Detach(s);
        CloseDestination(s, false);
        s.result = HttpResult::Aborted;
        s.error = "aborted";
        s.body.clear();
        // A running callback may be the one aborting: the callbacks are released by Poll once
        // nothing is running, not here.
        if (!polling) s.callbacks = HttpCallbacks{};
    }

    // Sets up the transfer; on a problem the request is settled as failed right away and its
    // completion waits for the next Poll like any other.
    void Start(HttpRequestState& s) {
        auto fail = [&](std::string why) {
            s.result = HttpResult::NetworkError;
            s.error = std::move(why);
            Detach(s);
            CloseDestination(s, false);
        };
        if (!s.options.destinationPath.empty()) {
            // A name of its own, created exclusively: never an existing file, never through a
            // symbolic link someone left there, never shared with another transfer to the same
            // destination.
            std::string pattern = s.options.destinationPath + ".part-XXXXXX";
            s.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
            if (s.fd < 0) return fail(fmt::format("could not open {} for writing", pattern));
            s.partPath = std::move(pattern);
        }
        CURL* e = curl_easy_init();
        if (!e) return fail("could not create a transfer");
        s.easy = e;
        curl_easy_setopt(e, CURLOPT_URL, s.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, &s);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &s);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnTransferInfo);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &s);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, s.options.followRedirects ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "ZarvoRun");
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.options.maxBytes));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.options.connectTimeoutSeconds * 1000));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(s.options.timeoutSeconds * 1000));
        if (s.options.stallTimeoutSeconds > 0) {
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(s.options.stallTimeoutSeconds)));
        }
        waiting.push_back(&s);
        StartWaiting();
    }
};

// --- HttpRequest -----------------------------------------------------------------------------

const std::string& HttpRequest::Url() const { return _state ? _state->url : kEmpty; }
bool HttpRequest::IsDone() const { return _state && _state->result != HttpResult::Pending; }
HttpResult HttpRequest::Result() const { return _state ? _state->result : HttpResult::Aborted; }
long HttpRequest::StatusCode() const { return _state ? _state->status : 0; }
const std::string& HttpRequest::Body() const { return _state ? _state->body : kEmpty; }
const std::string& HttpRequest::Error() const { return _state ? _state->error : kEmpty; }
bool HttpRequest::CouldNotConnect() const { return _state && _state->couldNotConnect; }
uint64_t HttpRequest::BytesReceived() const { return _state ? _state->received : 0; }
int64_t HttpRequest::BytesTotal() const { return _state ? _state->total : -1; }

float HttpRequest::Progress() const {
    if (!_state) return -1.0f;
    if (_state->result == HttpResult::Ok) return 1.0f;
    if (_state->total <= 0) return -1.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(_state->received) / static_cast<double>(_state->total)));
}

void HttpRequest::Abort() {
    if (_state && _state->owner) _state->owner->Abort(*_state);
}

// --- HttpClient ------------------------------------------------------------------------------

HttpClient::HttpClient() : _impl(std::make_unique<detail::HttpClientImpl>()) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    _impl->polling = false;
    for (auto& s : _impl->requests) {
        _impl->Abort(*s);
        s->owner = nullptr;
    }
    _impl->requests.clear();
    curl_multi_cleanup(_impl->multi);
}

HttpRequest HttpClient::Get(std::string url, HttpCallbacks callbacks, HttpRequestOptions options) {
    auto state = std::make_shared<HttpRequestState>();
    state->url = std::move(url);
    state->options = std::move(options);
    state->callbacks = std::move(callbacks);
    state->owner = _impl.get();
    _impl->Start(*state);
    _impl->requests.push_back(state);
    return HttpRequest(std::move(state));
}

int HttpClient::PendingCount() const {
    return static_cast<int>(std::count_if(_impl->requests.begin(), _impl->requests.end(),
                                          [](const auto& s) { return s->result == HttpResult::Pending; }));
}

void HttpClient::Poll() {
    detail::HttpClientImpl& impl = *_impl;
    if (impl.polling || impl.requests.empty()) return;

    int stillRunning = 0;
    curl_multi_perform(impl.multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequestState* s = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&s));
        if (s) impl.Finish(*s, msg->data.result);
    }
    // Slots that finished go to waiting transfers at once, so they start in this frame.
    if (!impl.waiting.empty()) {
        impl.StartWaiting();
        curl_multi_perform(impl.multi, &stillRunning);
    }

    // Callbacks may start or abort requests: walk only the requests that existed before, by
    // index, holding each one alive while its callbacks run.
    impl.polling = true;
    const size_t count = impl.requests.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<HttpRequestState> s = impl.requests[i];
        if (s->result == HttpResult::Aborted) continue;
        if (s->received != s->reportedReceived || s->total != s->reportedTotal) {
            s->reportedReceived = s->received;
            s->reportedTotal = s->total;
            if (s->callbacks.onProgress) s->callbacks.onProgress(HttpRequest(s));
        }
    }
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<HttpRequestState> s = impl.requests[i];
        if (s->result == HttpResult::Pending || s->result == HttpResult::Aborted) continue;
        s->reported = true;
        // Moved out first, so the callback may drop the last handle or abort other requests.
        auto onComplete = std::move(s->callbacks.onComplete);
        s->callbacks = HttpCallbacks{};
        if (onComplete) onComplete(HttpRequest(s));
    }
    impl.polling = false;

    std::erase_if(impl.requests, [](const std::shared_ptr<HttpRequestState>& s) {
        if (!s->reported && s->result != HttpResult::Aborted) return false;
        s->reported = true;
        s->callbacks = HttpCallbacks{};
        s->owner = nullptr;
        return true;
    });
}

}  // namespace engine
