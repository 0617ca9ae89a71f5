#pragma once
// Tells whether the internet can really be reached, not just whether a network interface is up.
//
// A network that answers can still be a captive portal (a hotel or airport login page that
// intercepts every request). So the verifier asks a known URL that answers 204 with an empty body;
// any other answer means something between us and the internet rewrote it (`Mismatch`). No
// connection at all is `Offline`; a failed check that did reach something (a TLS failure, a
// server error) is `Error`. Only `Verified` counts as online.
//
// When the content end point is a file:// URL the game plays from its bundled content and needs
// no network: the verifier reports `Verified` without asking anything.
//
// Checks repeat: soon after a failure, rarely once verified. During a re-check the status keeps
// its last value; it is `PendingVerification` only before the first answer after `Configure`.
// Status changes are announced on `OnStatusChange()` when the value actually changes, from
// `Update()` or, when a check answers, from the HTTP client's `Poll()`: both run in the frame's
// HTTP step, never inside a caller's own call.

#include "engine/core/Channel.h"
#include "engine/core/Subsystem.h"
#include "engine/platform/HttpClient.h"

#include <string>

namespace engine {

enum class ReachabilityStatus { Offline, PendingVerification, Error, Mismatch, Verified };

// The value's name ("Offline", "PendingVerification", "Error", "Mismatch", "Verified").
const char* ToString(ReachabilityStatus status);

struct ReachabilityOptions {
    // Must answer 204 with an empty body when the internet is reachable.
    std::string checkUrl;
    // Where the game's content comes from; a file:// URL needs no network at all.
    std::string contentEndPoint;
    double verifiedRecheckSeconds = 60.0;
    double failedRecheckSeconds = 10.0;
    double checkTimeoutSeconds = 10.0;
};

class Reachability : public Subsystem {
public:
    // `http` must outlive the verifier.
    explicit Reachability(HttpClient& http);
    ~Reachability() override;
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    // Replaces the options and starts over: the next `Update()` reports `PendingVerification`
    // and starts a check (or reports `Verified` for bundled content).
    void Configure(ReachabilityOptions options);
    const ReachabilityOptions& Options() const { return _options; }

    ReachabilityStatus Status() const { return _status; }
    bool IsVerified() const { return _status == ReachabilityStatus::Verified; }
    // False only when the last check could not connect at all: a download may still be worth
    // trying while the status is pending, an error or a mismatch.
    bool IsNetworkReachable() const { return _status != ReachabilityStatus::Offline; }

    Channel<ReachabilityStatus>& OnStatusChange() { return _onStatusChange; }

    // Advances the verifier to real time `now` (seconds) and starts a check when one is due.
    // The HTTP client is polled separately; its Poll() delivers the answer.
    void Update(double now);

    // Asks for a check at the next `Update()`, whatever the schedule says.
    void CheckNow();

    // The frame's HTTP step: Update at the current real time. Add the verifier after its HTTP
    // client, so that an answer is taken in before the schedule is looked at.
    void OnPoll() override;

private:
    void SetStatus(ReachabilityStatus status);
    void OnCheckDone(const HttpRequest& request);

    HttpClient& _http;
    ReachabilityOptions _options;
    ReachabilityStatus _status = ReachabilityStatus::PendingVerification;
    Channel<ReachabilityStatus> _onStatusChange;
    HttpRequest _check;
    bool _restart = false;  // Configure was called: report pending, then check
    bool _checkDue = false;
    bool _checking = false;  // a check has been sent and its answer not taken in yet
    double _nextCheckAt = 0.0;
    double _now = 0.0;
};

}  // namespace engine
