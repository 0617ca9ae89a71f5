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

Reachability::Reachability(HttpClient& http) : http_(http) {}

Reachability::~Reachability() { check_.Abort(); }

void Reachability::Configure(ReachabilityOptions options) {
    check_.Abort();
    check_ = HttpRequest();
    checking_ = false;
    options_ = std::move(options);
    restart_ = true;
}

void Reachability::CheckNow() { checkDue_ = true; }

void Reachability::OnPoll() { Update(Time::RealTime()); }

void Reachability::SetStatus(ReachabilityStatus status) {
    if (status == status_) return;
    status_ = status;
    onStatusChange_.Raise(status);
}

void Reachability::Update(double now) {
    now_ = now;
    const bool bundled = IsFileUrl(options_.contentEndPoint);
    if (restart_) {
        restart_ = false;
        SetStatus(ReachabilityStatus::PendingVerification);
        if (bundled) SetStatus(ReachabilityStatus::Verified);
        checkDue_ = !bundled;
    }
    if (bundled || checking_ || (!checkDue_ && now < nextCheckAt_)) return;

    checkDue_ = false;
    if (options_.checkUrl.empty()) {
        // Nothing to ask: the way to the internet cannot be verified.
        nextCheckAt_ = now + options_.failedRecheckSeconds;
        SetStatus(ReachabilityStatus::Error);
        return;
    }
    HttpRequestOptions request;
    request.maxBytes = 64 * 1024;
    request.followRedirects = false;  // a portal's redirect is itself the mismatch
    request.connectTimeoutSeconds = options_.checkTimeoutSeconds;
    request.timeoutSeconds = options_.checkTimeoutSeconds;
    request.stallTimeoutSeconds = options_.checkTimeoutSeconds;
    checking_ = true;
    check_ = http_.Get(options_.checkUrl, {.onComplete = [this](const HttpRequest& r) { OnCheckDone(r); }},
                       std::move(request));
}

void Reachability::OnCheckDone(const HttpRequest& request) {
    checking_ = false;
    const ReachabilityStatus status = Classify(request);
    nextCheckAt_ = now_ + (status == ReachabilityStatus::Verified ? options_.verifiedRecheckSeconds
                                                                    : options_.failedRecheckSeconds);
    SetStatus(status);
}

}  // namespace engine
