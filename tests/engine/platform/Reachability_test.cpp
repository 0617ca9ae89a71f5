/*
 * Drives one Reachability object against a local HTTP server and checks which status each kind of
 * answer leads to, when checks are repeated and what subscribers hear. Time is a number handed to
 * Update, so hours of schedule can be stepped through without waiting. Requests, however, are
 * real: Update starts one, and its answer shows up in the status once PollUntil has run the
 * HttpClient until nothing is pending. Subscribed statuses gather in _seen, while _answer and
 * _checks are shared with the server's handlers.
 */
#include "engine/platform/Reachability.h"

#include "tests/engine/platform/HttpTestServer.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::HttpClient;
using engine::Reachability;
using engine::ReachabilityOptions;
using engine::ReachabilityStatus;
using testsupport::PollUntil;

class ReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = _server.Routes();
        // The one route whose answer a test can change midway, through _answer. A 200 also carries
        // a page, as a login portal would send in place of the expected 204.
        r.Get("/generate_204", [this](const httplib::Request&, httplib::Response& res) {
            ++_checks;
            res.status = _answer.load();
            if (res.status == 200) res.set_content("<html>log in</html>", "text/html");
        });
        r.Get("/empty_200", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        r.Get("/portal", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/login"); });
        r.Get("/large", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'p'), "text/html");
        });
        r.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        _server.Start();
        _verifier.OnStatusChange().Subscribe([this](ReachabilityStatus s) { _seen.push_back(s); });
    }

    // The content address is a remote one, so that a check is needed at all; a file URL there
    // would skip it.
    ReachabilityOptions Options(const std::string& checkUrl) {
        ReachabilityOptions o;
        o.checkUrl = checkUrl;
        o.contentEndPoint = "https://content.invalid/Version.json";
        return o;
    }

    // Steps the verifier at time `now` and polls until the running check has answered.
    void Settle(double now) {
        // When no check is due, nothing is pending and the polling condition holds at once, so
        // Settle also serves to show that a step asked nothing.
        _verifier.Update(now);
        PollUntil(_http, [&] { return _http.PendingCount() == 0; });
    }

    testsupport::LocalServer<> _server;
    HttpClient _http;
    // Built from _http, so it must stay declared after it: members are initialised in order of
    // declaration.
    Reachability _verifier{_http};
    std::vector<ReachabilityStatus> _seen;
    std::atomic<int> _answer{204};  // read by the server's threads
    std::atomic<int> _checks{0};
};

TEST_F(ReachabilityTest, AnswersOfTheCheckUrl) {
    struct Case {
        std::string url;
        ReachabilityStatus status;
    };
    // Only a 204 verifies. A 200, with or without a body, and a redirect mean something else
    // answered; a 503 or an empty URL is an error, and a refused connection is offline.
    const Case cases[] = {
        {_server.Url("/generate_204"), ReachabilityStatus::Verified},
        {_server.Url("/empty_200"), ReachabilityStatus::Mismatch},
        {_server.Url("/portal"), ReachabilityStatus::Mismatch},
        {_server.Url("/large"), ReachabilityStatus::Mismatch},
        {_server.Url("/broken"), ReachabilityStatus::Error},
        {"http://127.0.0.1:" + std::to_string(testsupport::ClosedLocalPort()) + "/generate_204", ReachabilityStatus::Offline},
        {"", ReachabilityStatus::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        _seen.clear();
        // Each case steps at time 0.0 again, so this call has to drop the previous case's schedule
        // for a new check to be due.
        _verifier.Configure(Options(c.url));
        _verifier.Update(0.0);
        // An empty URL fails inside Update itself, with no request to wait for.
        EXPECT_EQ(_verifier.Status(), c.url.empty() ? c.status : ReachabilityStatus::PendingVerification);
        PollUntil(_http, [&] { return _http.PendingCount() == 0; });
        EXPECT_EQ(_verifier.Status(), c.status);
        ASSERT_FALSE(_seen.empty());
        EXPECT_EQ(_seen.back(), c.status);
        EXPECT_EQ(_verifier.IsVerified(), c.status == ReachabilityStatus::Verified);
        // Any answer, even a 503 or a portal's page, proves that there is a network.
        EXPECT_EQ(_verifier.IsNetworkReachable(), c.status != ReachabilityStatus::Offline);
    }
}

TEST_F(ReachabilityTest, BundledContentIsVerifiedWithoutAnyRequest) {
    ReachabilityOptions o = Options(_server.Url("/generate_204"));
    // Upper case on purpose: the scheme has to be recognised whatever its case.
    o.contentEndPoint = "FILE:///opt/game/content/Version.json";
    _verifier.Configure(o);
    EXPECT_TRUE(_seen.empty()) << "nothing is announced before the next Update";
    _verifier.Update(0.0);
    EXPECT_EQ(_seen, std::vector<ReachabilityStatus>{ReachabilityStatus::Verified});
    // Ten steps, from 1 to 451, none of which may start a check or repeat the announcement.
    for (double t = 1; t < 500; t += 50) _verifier.Update(t);
    EXPECT_EQ(_http.PendingCount(), 0);
    EXPECT_EQ(_server.RequestCount(), 0);
    EXPECT_EQ(_seen.size(), 1u);
}

// With periods of 60 after success and 10 after failure, requests go out at 0, 60, 120 and 130;
// the steps at 59 and 125 fall short.
TEST_F(ReachabilityTest, RechecksOnScheduleAndAnnouncesOnlyChanges) {
    ReachabilityOptions o = Options(_server.Url("/generate_204"));
    o.verifiedRecheckSeconds = 60;
    o.failedRecheckSeconds = 10;
    _verifier.Configure(o);
    Settle(0.0);
    ASSERT_EQ(_verifier.Status(), ReachabilityStatus::Verified);

    // Nothing is asked before the period is over.
    Settle(59.0);
    EXPECT_EQ(_checks, 1);
    const std::vector<ReachabilityStatus> afterFirst = _seen;

    // Verified again: no announcement.
    Settle(60.0);
    // The period's end is inclusive: exactly 60 after the check at 0 is already due.
    EXPECT_EQ(_checks, 2);
    EXPECT_EQ(_seen, afterFirst);

    // The network turns into a portal; the status keeps its value while the check runs.
    _answer = 200;
    // Update is called without Settle here, to look at the status while the request is still under
    // way.
    _verifier.Update(120.0);
    EXPECT_EQ(_verifier.Status(), ReachabilityStatus::Verified);
    PollUntil(_http, [&] { return _http.PendingCount() == 0; });
    EXPECT_EQ(_verifier.Status(), ReachabilityStatus::Mismatch);

    // After a failure the next check comes sooner.
    _answer = 204;
    Settle(125.0);
    // The server already answers 204, so a status still at Mismatch shows that no check ran 5
    // after the failure.
    EXPECT_EQ(_verifier.Status(), ReachabilityStatus::Mismatch);
    Settle(130.0);
    EXPECT_EQ(_verifier.Status(), ReachabilityStatus::Verified);

    // The initial pending state is not announced, nor is the repeated success at 60.
    EXPECT_EQ(_seen, (std::vector<ReachabilityStatus>{ReachabilityStatus::Verified, ReachabilityStatus::Mismatch,
                                                      ReachabilityStatus::Verified}));
}

TEST_F(ReachabilityTest, CheckNowAsksAtOnce) {
    _verifier.Configure(Options(_server.Url("/generate_204")));
    Settle(0.0);
    _answer = 503;
    _verifier.CheckNow();
    Settle(1.0);
    // The first request got a 204, so Error can only come from a second one made at time 1.
    EXPECT_EQ(_verifier.Status(), ReachabilityStatus::Error);
}

TEST_F(ReachabilityTest, ReconfiguringStartsOverFromPending) {
    _verifier.Configure(Options(_server.Url("/generate_204")));
    Settle(0.0);
    _verifier.Configure(Options(_server.Url("/broken")));
    _verifier.Update(1.0);
    // Unlike a scheduled recheck, which keeps the old status while it runs, a new configuration
    // drops the earlier verdict, and subscribers are told so.
    EXPECT_EQ(_verifier.Status(), ReachabilityStatus::PendingVerification);
    PollUntil(_http, [&] { return _http.PendingCount() == 0; });
    EXPECT_EQ(_seen, (std::vector<ReachabilityStatus>{ReachabilityStatus::Verified, ReachabilityStatus::PendingVerification,
                                                      ReachabilityStatus::Error}));
}

}  // namespace
