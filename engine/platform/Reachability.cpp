/*
 * Finds out whether the internet can be reached by fetching a check URL and turning the answer
 * into a status. `Update` runs from the network poll and starts at most one request at a time;
 * `OnCheckDone` classifies the answer and sets the time of the next check. Listeners hear of a
 * status only when it differs from the last.
 */
#include "engine/platform/Reachability.h"

#include "engine/time/Time.h"

#include <strings.h>

namespace engine {

namespace {

bool IsFileUrl(const std::string& url) { return url.size() >= 7 && strncasecmp(url.c_str(), "file://", 7) == 0; }

// What one answer of the check URL says about the way to the internet.
ReachabilityStatus Classify(const HttpRequest& r) {
    switch (r.Result()) {
        case HttpResult::Ok:
            // Only an empty 204 verifies; a 200 with a page means something else answered.
            return r.StatusCode() == 204 && r.Body().empty() ? ReachabilityStatus::Verified
                                                             : ReachabilityStatus::Mismatch;
        case HttpResult::TooLarge:  // a whole page where nothing was expected: a portal's login page
            return ReachabilityStatus::Mismatch;
        case HttpResult::HttpError:
            return ReachabilityStatus::Error;
        case HttpResult::NetworkError:
            return r.CouldNotConnect() ? ReachabilityStatus::Offline : ReachabilityStatus::Error;
        case HttpResult::Pending:
        case HttpResult::Aborted:
            break;
    }
    return ReachabilityStatus::Error;
}

}  // namespace

const char* ToString(ReachabilityStatus status) {
    switch (status) {
        case ReachabilityStatus::Offline: return "Offline";
        case ReachabilityStatus::PendingVerification: return "PendingVerification";
        case ReachabilityStatus::Error: return "Error";
        case ReachabilityStatus::Mismatch: return "Mismatch";
        case ReachabilityStatus::Verified: return "Verified";
    }
    return "Unknown";
}

Reachability::Reachability(HttpClient& http) : _http(http) {}

// The completion callback captures `this`, so a running check must not outlive the object.
Reachability::~Reachability() { _check.Abort(); }

// Takes effect at the next `Update`, which sees `_restart`.
void Reachability::Configure(ReachabilityOptions options) {
    _check.Abort();
    _check = HttpRequest();
    _checking = false;
    _options = std::move(options);
    _restart = true;
}

// During a running check the request stays due, and the first `Update` after the answer starts
// another.
void Reachability::CheckNow() { _checkDue = true; }

void Reachability::OnPoll() { Update(Time::RealTime()); }

void Reachability::SetStatus(ReachabilityStatus status) {
    if (status == _status) return;
    // Stored before raising, so a listener that reads the status sees the new one.
    _status = status;
    _onStatusChange.Raise(status);
}

void Reachability::Update(double now) {
    _now = now;
    const bool bundled = IsFileUrl(_options.contentEndPoint);
    if (_restart) {
        _restart = false;
        SetStatus(ReachabilityStatus::PendingVerification);
        // Bundled content needs no network. Passing through PendingVerification first means
        // listeners get a change even if the status was already Verified.
        if (bundled) SetStatus(ReachabilityStatus::Verified);
        _checkDue = !bundled;
    }
    if (bundled || _checking || (!_checkDue && now < _nextCheckAt)) return;

    _checkDue = false;
    if (_options.checkUrl.empty()) {
        // Nothing to ask: the way to the internet cannot be verified.
        _nextCheckAt = now + _options.failedRecheckSeconds;
        SetStatus(ReachabilityStatus::Error);
        return;
    }
    HttpRequestOptions request;
    request.maxBytes = 64 * 1024;
    request.followRedirects = false;  // a portal's redirect is itself the mismatch
    request.connectTimeoutSeconds = _options.checkTimeoutSeconds;
    request.timeoutSeconds = _options.checkTimeoutSeconds;
    request.stallTimeoutSeconds = _options.checkTimeoutSeconds;
    // Set before `Get`, so a completion inside the call would still leave it false.
    _checking = true;
    _check = _http.Get(_options.checkUrl, {.onComplete = [this](const HttpRequest& r) { OnCheckDone(r); }},
                       std::move(request));
}

void Reachability::OnCheckDone(const HttpRequest& request) {
    _checking = false;
    const ReachabilityStatus status = Classify(request);
    // Counted from the latest `Update`: an answer at 100 with a delay of 5 allows the next check
    // at 105.
    _nextCheckAt = _now + (status == ReachabilityStatus::Verified ? _options.verifiedRecheckSeconds
                                                                    : _options.failedRecheckSeconds);
    SetStatus(status);
}

}  // namespace engine
