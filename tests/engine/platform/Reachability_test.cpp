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
        auto& r = server_.Routes();
        r.Get("/generate_204", [this](const httplib::Request&, httplib::Response& res) {
            ++checks_;
            res.status = answer_.load();
            if (res.status == 200) res.set_content("<html>log in</html>", "text/html");
        });
        r.Get("/empty_200", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        r.Get("/portal", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/login"); });
        r.Get("/large", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'p'), "text/html");
        });
        r.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        server_.Start();
        verifier_.OnStatusChange().Subscribe([this](ReachabilityStatus s) { seen_.push_back(s); });
    }

    ReachabilityOptions Options(const std::string& checkUrl) {
        ReachabilityOptions o;
        o.checkUrl = checkUrl;
        o.contentEndPoint = "https://content.invalid/Version.json";
        return o;
    }

    // Steps the verifier at time `now` and polls until the running check has answered.
    void Settle(double now) {
        verifier_.Update(now);
        PollUntil(http_, [&] { return http_.PendingCount() == 0; });
    }

    testsupport::LocalServer<> server_;
    HttpClient http_;
    Reachability verifier_{http_};
    std::vector<ReachabilityStatus> seen_;
    std::atomic<int> answer_{204};  // read by the server's threads
    std::atomic<int> checks_{0};
};

TEST_F(ReachabilityTest, AnswersOfTheCheckUrl) {
    struct Case {
        std::string url;
        ReachabilityStatus status;
    };
    const Case cases[] = {
        {server_.Url("/generate_204"), ReachabilityStatus::Verified},
        {server_.Url("/empty_200"), ReachabilityStatus::Mismatch},
        {server_.Url("/portal"), ReachabilityStatus::Mismatch},
        {server_.Url("/large"), ReachabilityStatus::Mismatch},
        {server_.Url("/broken"), ReachabilityStatus::Error},
        {"http://127.0.0.1:" + std::to_string(testsupport::ClosedLocalPort()) + "/generate_204", ReachabilityStatus::Offline},
        {"", ReachabilityStatus::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        seen_.clear();
        verifier_.Configure(Options(c.url));
        verifier_.Update(0.0);
        EXPECT_EQ(verifier_.Status(), c.url.empty() ? c.status : ReachabilityStatus::PendingVerification);
        PollUntil(http_, [&] { return http_.PendingCount() == 0; });
        EXPECT_EQ(verifier_.Status(), c.status);
        ASSERT_FALSE(seen_.empty());
        EXPECT_EQ(seen_.back(), c.status);
        EXPECT_EQ(verifier_.IsVerified(), c.status == ReachabilityStatus::Verified);
        EXPECT_EQ(verifier_.IsNetworkReachable(), c.status != ReachabilityStatus::Offline);
    }
}

TEST_F(ReachabilityTest, BundledContentIsVerifiedWithoutAnyRequest) {
    ReachabilityOptions o = Options(server_.Url("/generate_204"));
    o.contentEndPoint = "FILE:///opt/game/content/Version.json";
    verifier_.Configure(o);
    EXPECT_TRUE(seen_.empty()) << "nothing is announced before the next Update";
    verifier_.Update(0.0);
    EXPECT_EQ(seen_, std::vector<ReachabilityStatus>{ReachabilityStatus::Verified});
    for (double t = 1; t < 500; t += 50) verifier_.Update(t);
    EXPECT_EQ(http_.PendingCount(), 0);
    EXPECT_EQ(server_.RequestCount(), 0);
    EXPECT_EQ(seen_.size(), 1u);
}

TEST_F(ReachabilityTest, RechecksOnScheduleAndAnnouncesOnlyChanges) {
    ReachabilityOptions o = Options(server_.Url("/generate_204"));
    o.verifiedRecheckSeconds = 60;
    o.failedRecheckSeconds = 10;
    verifier_.Configure(o);
    Settle(0.0);
    ASSERT_EQ(verifier_.Status(), ReachabilityStatus::Verified);

    // Nothing is asked before the period is over.
    Settle(59.0);
    EXPECT_EQ(checks_, 1);
    const std::vector<ReachabilityStatus> afterFirst = seen_;

    // Verified again: no announcement.
    Settle(60.0);
    EXPECT_EQ(checks_, 2);
    EXPECT_EQ(seen_, afterFirst);

    // The network turns into a portal; the status keeps its value while the check runs.
    answer_ = 200;
    verifier_.Update(120.0);
    EXPECT_EQ(verifier_.Status(), ReachabilityStatus::Verified);
    PollUntil(http_, [&] { return http_.PendingCount() == 0; });
    EXPECT_EQ(verifier_.Status(), ReachabilityStatus::Mismatch);

    // After a failure the next check comes sooner.
    answer_ = 204;
    Settle(125.0);
    EXPECT_EQ(verifier_.Status(), ReachabilityStatus::Mismatch);
    Settle(130.0);
    EXPECT_EQ(verifier_.Status(), ReachabilityStatus::Verified);

    EXPECT_EQ(seen_, (std::vector<ReachabilityStatus>{ReachabilityStatus::Verified, ReachabilityStatus::Mismatch,
                                                      ReachabilityStatus::Verified}));
}

TEST_F(ReachabilityTest, CheckNowAsksAtOnce) {
    verifier_.Configure(Options(server_.Url("/generate_204")));
    Settle(0.0);
    answer_ = 503;
    verifier_.CheckNow();
    Settle(1.0);
    EXPECT_EQ(verifier_.Status(), ReachabilityStatus::Error);
}

TEST_F(ReachabilityTest, ReconfiguringStartsOverFromPending) {
    verifier_.Configure(Options(server_.Url("/generate_204")));
    Settle(0.0);
    verifier_.Configure(Options(server_.Url("/broken")));
    verifier_.Update(1.0);
    EXPECT_EQ(verifier_.Status(), ReachabilityStatus::PendingVerification);
    PollUntil(http_, [&] { return http_.PendingCount() == 0; });
    EXPECT_EQ(seen_, (std::vector<ReachabilityStatus>{ReachabilityStatus::Verified, ReachabilityStatus::PendingVerification,
                                                      ReachabilityStatus::Error}));
}

}  // namespace
