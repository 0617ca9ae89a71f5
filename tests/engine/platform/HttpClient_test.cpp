/*
 * Checks how HttpClient starts, advances, reports and ends requests, mostly against a server in
 * the same process and against file URLs. A test gets a handle from Get, drives the client with
 * Poll, PollUntil or an engine frame, and then reads the outcome from the handle or from callbacks
 * that capture the test's locals. The fixture gives each test a client, a running server and a
 * temporary folder. Server handlers run on other threads than the test, so a handler may sleep or
 * block while the test goes on polling. The TLS test stands outside the fixture because it needs a
 * server with its own certificate.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/Engine.h"

#include "tests/engine/platform/HttpTestServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::HttpCallbacks;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpRequestOptions;
using engine::HttpResult;
using testsupport::PollUntil;

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string rather than an error, so the size and content
// checks fail plainly when a download is absent. Binary mode keeps the byte count exact.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream closes on return, so the whole text is on disk before a request for the file starts.
// An existing file is replaced.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Tests in one process reuse the name, which works because TearDown removes the
        // folder after each.
        _dir = fs::temp_directory_path() / ("http_client_test_" + std::to_string(::getpid()));
        fs::create_directories(_dir);

        auto& r = _server.Routes();
        r.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        r.Get("/error", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "application/octet-stream");
        });
        // No announced size: the limit can only be found while the bytes arrive.
        r.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
            // The offset counts the bytes sent so far, so ten pieces go out and the call at offset
            // 100000 ends the stream. With a limit of 50000 the sixth piece is the one that goes
            // over.
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 100000) {
                    sink.done();
                    return true;
                }
                const std::string piece(10000, 'y');
                return sink.write(piece.data(), piece.size());
            });
        });
        // Four pieces of a known total, each after the client has had a chance to report.
        r.Get("/pieces", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again until 40000 bytes are written. Offsets 0, 10000, 20000
            // and 30000 give the letters a to d, and the four sleeps make the transfer last at
            // least 80 ms.
            res.set_content_provider(40000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                const std::string piece(10000, static_cast<char>('a' + offset / 10000));
                return sink.write(piece.data(), piece.size());
            });
        });
        // The handler answers once the gate opens, or after the gate's own five-second bound. A
        // test can therefore count on the request staying unanswered for as long as it keeps the
        // gate shut and finishes sooner.
        r.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            _server.HoldGate().Wait();
            res.set_content("late", "text/plain");
        });
        r.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        r.Get("/redirect-to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        _server.Start();
    }

    void TearDown() override {
        // Stop opens the gate before it joins the server thread, so a handler still waiting in
        // /hold does not delay the end of the test. The server's destructor calls Stop again,
        // which then finds no thread to join.
        _server.Stop();
        fs::remove_all(_dir);
    }

    // Runs one request to its end and returns its handle.
    HttpRequest Fetch(const std::string& url, HttpRequestOptions options = {}) {
        // EXPECT is used here since the ASSERT macros return without a value and can't stand in a
        // function that returns a handle. After a time-out the caller gets a request that is not
        // done.
        HttpRequest r = _client.Get(url, {}, std::move(options));
        EXPECT_TRUE(PollUntil(_client, [&] { return r.IsDone(); })) << url;
        return r;
    }

    testsupport::LocalServer<> _server;
    // Declared after the server, so the client is destroyed first.
    HttpClient _client;
    fs::path _dir;
};

TEST_F(HttpClientTest, ResultsOfServerAnswers) {
    // A null body means the content is not compared. The status is a filler 0 in the TooLarge and
    // NetworkError rows, where it is not checked.
    struct Case {
        const char* path;
        uint64_t maxBytes;
        HttpResult result;
        long status;
        const char* body;
    };
    // The two /big rows pin the limit as inclusive: 100000 bytes pass a limit of 100000 and fail
    // one of 99999. The /missing row expects an empty body although the server sends text with its
    // 404, so an error page is never handed out as content.
    const Case cases[] = {
        {"/hello", 1000, HttpResult::Ok, 200, "hello"},
        {"/redirect", 1000, HttpResult::Ok, 200, "hello"},
        {"/missing", 1000, HttpResult::HttpError, 404, ""},
        {"/error", 1000, HttpResult::HttpError, 500, ""},
        {"/big", 100000, HttpResult::Ok, 200, nullptr},
        {"/big", 99999, HttpResult::TooLarge, 0, ""},
        {"/stream", 50000, HttpResult::TooLarge, 0, ""},
        {"/redirect-to-file", 1000, HttpResult::NetworkError, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.maxBytes));
        HttpRequestOptions options;
        options.maxBytes = c.maxBytes;
        HttpRequest r = Fetch(_server.Url(c.path), options);
        EXPECT_EQ(r.Result(), c.result) << r.Error();
        if (c.result != HttpResult::TooLarge && c.result != HttpResult::NetworkError) {
            EXPECT_EQ(r.StatusCode(), c.status);
        }
        if (c.body) {
            EXPECT_EQ(r.Body(), c.body);
        }
        // The error text is empty exactly when the result is Ok, so HTTP errors must carry a text
        // as well.
        EXPECT_EQ(r.Error().empty(), c.result == HttpResult::Ok);
    }
}

TEST_F(HttpClientTest, NetworkErrorsSayWhetherTheHostWasReachable) {
    HttpRequest refused = Fetch("http://127.0.0.1:" + std::to_string(testsupport::ClosedLocalPort()) + "/");
    EXPECT_EQ(refused.Result(), HttpResult::NetworkError);
    EXPECT_TRUE(refused.CouldNotConnect());
    EXPECT_FALSE(refused.Error().empty());

    HttpRequestOptions quick;
    // The time-out of 0.2 seconds falls well inside the five seconds that /hold may wait, so the
    // client gives up first. CouldNotConnect is expected to be true here too, even though the
    // server is listening.
    quick.timeoutSeconds = 0.2;
    HttpRequest timedOut = Fetch(_server.Url("/hold"), quick);
    EXPECT_EQ(timedOut.Result(), HttpResult::NetworkError);
    EXPECT_TRUE(timedOut.CouldNotConnect());
}

TEST_F(HttpClientTest, CallbacksRunOnlyFromPoll) {
    int progressCalls = 0;
    int completions = 0;
    // An unsupported scheme fails without any transfer, yet its completion must still wait for the
    // first Poll. Callers can thus rely on no callback running inside Get.
    HttpRequest bad = _client.Get("gopher://127.0.0.1/", {.onComplete = [&](const HttpRequest&) { ++completions; }});
    HttpRequest good = _client.Get(_server.Url("/pieces"),
                                   {.onProgress = [&](const HttpRequest&) { ++progressCalls; },
                                    .onComplete = [&](const HttpRequest&) { ++completions; }});
    EXPECT_EQ(completions, 0);

    // One Poll is enough to report the bad request, while the good one needs at least 80 ms on the
    // server and must still be running.
    _client.Poll();
    EXPECT_EQ(bad.Result(), HttpResult::NetworkError);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(good.IsDone()) << "Poll must not wait for a transfer to finish";

    ASSERT_TRUE(PollUntil(_client, [&] { return completions == 2; }));
    EXPECT_EQ(good.Result(), HttpResult::Ok);
    EXPECT_EQ(good.Body().size(), 40000u);
    EXPECT_EQ(good.BytesTotal(), 40000);
    EXPECT_EQ(good.Progress(), 1.0f);
    EXPECT_GE(progressCalls, 2);
    // Further polls would expose a completion that is reported again on a request already
    // finished.
    for (int i = 0; i < 20; ++i) _client.Poll();
    EXPECT_EQ(completions, 2) << "a completion is reported once";
    EXPECT_EQ(_client.PendingCount(), 0);
}

TEST_F(HttpClientTest, ProgressRisesToTheAnnouncedTotal) {
    std::vector<uint64_t> seen;
    HttpRequest r = _client.Get(_server.Url("/pieces"), {.onProgress = [&](const HttpRequest& p) {
        seen.push_back(p.BytesReceived());
        // Before the size is known the total may be zero or less, and the expression then
        // substitutes 40000 so that the check passes. Once positive, it must be the announced
        // 40000.
        EXPECT_EQ(p.BytesTotal() > 0 ? p.BytesTotal() : 40000, 40000);
        const float f = p.Progress();
        // A progress of -1 stands for a total not yet known; other values must lie between 0 and
        // 1.
        EXPECT_TRUE(f == -1.0f || (f >= 0.0f && f <= 1.0f));
    }});
    ASSERT_TRUE(PollUntil(_client, [&] { return r.IsDone(); }));
    ASSERT_FALSE(seen.empty());
    // Equal neighbours are allowed, so a report without new bytes is no failure, but the count may
    // not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 40000u);
}

TEST_F(HttpClientTest, AbortEndsTheRequestAtOnceAndSilently) {
    int completions = 0;
    HttpRequest r = _client.Get(_server.Url("/hold"), {.onComplete = [&](const HttpRequest&) { ++completions; }});
    // These polls let the request get under way. It can't finish, because the gate is still shut.
    for (int i = 0; i < 10; ++i) _client.Poll();
    ASSERT_FALSE(r.IsDone());

    r.Abort();
    // Result and pending count are read with no Poll in between, so Abort itself must settle both.
    EXPECT_EQ(r.Result(), HttpResult::Aborted);
    EXPECT_EQ(_client.PendingCount(), 0);
    // Opening the gate lets the handler send its late answer, and the 50 polls with their pauses
    // give it time to arrive. It must neither run the callback nor change the result.
    _server.HoldGate().Open();
    for (int i = 0; i < 50; ++i) {
        _client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(r.Result(), HttpResult::Aborted);
    r.Abort();  // a second abort changes nothing
    EXPECT_EQ(r.Result(), HttpResult::Aborted);
}

TEST_F(HttpClientTest, AbortFromACallbackSilencesARequestThatEndedInTheSamePoll) {
    // Both local files are read within one Poll; the first completion aborts the second, whose
    // owner is then no longer listening although its transfer had finished.
    WriteFile(_dir / "a.json", "{}");
    WriteFile(_dir / "b.json", "[]");
    // Declared before the first request so that its callback can capture it by reference. The real
    // handle is assigned before any Poll, hence before the callback can run.
    HttpRequest second;
    std::vector<std::string> completed;
    HttpRequest first = _client.Get("file://" + (_dir / "a.json").string(), {.onComplete = [&](const HttpRequest& r) {
        completed.push_back(r.Body());
        second.Abort();
    }});
    second = _client.Get("file://" + (_dir / "b.json").string(),
                         {.onComplete = [&](const HttpRequest& r) { completed.push_back(r.Body()); }});
    ASSERT_TRUE(PollUntil(_client, [&] { return first.IsDone() && !completed.empty(); }));
    for (int i = 0; i < 5; ++i) _client.Poll();
    // Just the first body is expected, so the test also depends on the first request's completion
    // being delivered before the second's.
    EXPECT_EQ(completed, std::vector<std::string>{"{}"});
    EXPECT_EQ(second.Result(), HttpResult::Aborted);
}

TEST_F(HttpClientTest, CallbacksMayStartNewRequests) {
    std::string chained;
    HttpRequest inner;
    // The handle Get returns is dropped here, and the request must still run and complete: letting
    // go of a handle does not cancel it. The inner request starts while Poll is delivering this
    // callback.
    _client.Get(_server.Url("/hello"), {.onComplete = [&](const HttpRequest&) {
        inner = _client.Get(_server.Url("/redirect"), {.onComplete = [&](const HttpRequest& r) { chained = r.Body(); }});
    }});
    ASSERT_TRUE(PollUntil(_client, [&] { return !chained.empty(); }));
    EXPECT_EQ(chained, "hello");
}

TEST_F(HttpClientTest, FileUrls) {
    WriteFile(_dir / "config.json", "{\"a\":1}");
    HttpRequest r = Fetch("file://" + (_dir / "config.json").string());
    EXPECT_EQ(r.Result(), HttpResult::Ok);
    // No HTTP exchange takes place for a file, so the status stays 0 even on success.
    EXPECT_EQ(r.StatusCode(), 0);
    EXPECT_EQ(r.Body(), "{\"a\":1}");

    HttpRequest missing = Fetch("file://" + (_dir / "nothing.json").string());
    EXPECT_EQ(missing.Result(), HttpResult::NetworkError);
    EXPECT_FALSE(missing.Error().empty());

    HttpRequestOptions small;
    // The file holds 7 bytes, so a limit of 3 shows that maxBytes applies to file URLs as well.
    small.maxBytes = 3;
    EXPECT_EQ(Fetch("file://" + (_dir / "config.json").string(), small).Result(), HttpResult::TooLarge);
}

TEST_F(HttpClientTest, DownloadToAFileAppearsOnlyWhenComplete) {
    const fs::path target = _dir / "page.txt";
    HttpRequestOptions options;
    options.destinationPath = target.string();
    HttpRequest ok = Fetch(_server.Url("/pieces"), options);
    ASSERT_EQ(ok.Result(), HttpResult::Ok);
    // With a destination path the bytes go to the file and the body stays empty.
    EXPECT_TRUE(ok.Body().empty());
    EXPECT_EQ(ReadFile(target).size(), 40000u);
    // Only the target is left in the folder: no part file.
    auto only = [&] {
        // Directory order is unspecified, which does no harm as the expected list has a single
        // name.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(_dir)) names.push_back(e.path().filename().string());
        return names;
    };
    EXPECT_EQ(only(), std::vector<std::string>{"page.txt"});

    // A failed download leaves the earlier file as it was and no partial file behind.
    options.maxBytes = 50000;
    // One failure comes in the middle of the data and the other from the status. Both must leave
    // the 40000 bytes of the first download in place.
    EXPECT_EQ(Fetch(_server.Url("/stream"), options).Result(), HttpResult::TooLarge);
    EXPECT_EQ(Fetch(_server.Url("/missing"), options).Result(), HttpResult::HttpError);
    EXPECT_EQ(ReadFile(target).size(), 40000u);
    EXPECT_EQ(only(), std::vector<std::string>{"page.txt"});

    // A part file of an earlier run's name that is a link to elsewhere is neither written
    // through nor removed; the download still lands in place.
    const fs::path elsewhere = _dir / "elsewhere.txt";
    WriteFile(elsewhere, "keep");
    fs::create_symlink(elsewhere, target.string() + ".part");
    options.maxBytes = 1000;
    ASSERT_EQ(Fetch(_server.Url("/hello"), options).Result(), HttpResult::Ok);
    EXPECT_EQ(ReadFile(target), "hello");
    EXPECT_EQ(ReadFile(elsewhere), "keep");

    // The parent folder is not created for the caller. The failure is reported as NetworkError
    // although the server can be reached.
    options.destinationPath = (_dir / "no-such-folder" / "x").string();
    HttpRequest unwritable = Fetch(_server.Url("/hello"), options);
    EXPECT_EQ(unwritable.Result(), HttpResult::NetworkError);
}

TEST_F(HttpClientTest, TheFramePollsTheClient) {
    WriteFile(_dir / "v.json", "{\"Version\":2}");
    engine::Engine eng;
    auto& http = eng.AddSubsystem<HttpClient>();
    std::string body;
    http.Get("file://" + (_dir / "v.json").string(), {.onComplete = [&](const HttpRequest& r) { body = r.Body(); }});
    EXPECT_TRUE(body.empty());
    // No test code polls here, so the frame has to do it. One frame is enough because a local file
    // is read and reported within a single Poll.
    eng.RunFrame();
    EXPECT_EQ(body, "{\"Version\":2}");
}

TEST_F(HttpClientTest, ShuttingDownTheClientAbortsWhatRuns) {
    auto client = std::make_unique<HttpClient>();
    int completions = 0;
    HttpRequest r = client->Get(_server.Url("/hold"), {.onComplete = [&](const HttpRequest&) { ++completions; }});
    client->Poll();
    // Destroying the client must mark the running request as aborted without calling back. The
    // handle is read afterwards, so its state can't live in the client alone.
    client.reset();
    EXPECT_EQ(r.Result(), HttpResult::Aborted);
    r.Abort();  // the handle outlives its client safely
    EXPECT_EQ(completions, 0);
}

// A self-signed certificate for 127.0.0.1, written as PEM files, so that an HTTPS server can be
// run locally whose certificate no trusted authority has signed.
void WriteSelfSignedCertificate(const fs::path& certPath, const fs::path& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    ASSERT_NE(key, nullptr);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from now for 3600 seconds, so the dates give no reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Using the subject as issuer and signing with the certificate's own key is what makes it
    // self-signed.
    X509_set_issuer_name(cert, name);
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
    FILE* c = std::fopen(certPath.c_str(), "wb");
    PEM_write_X509(c, cert);
    std::fclose(c);
    FILE* k = std::fopen(keyPath.c_str(), "wb");
    // Without a cipher the key is written unencrypted, so the server can load it with no password.
    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
}

TEST(HttpClientTls, AnUntrustedCertificateIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("http_tls_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    WriteSelfSignedCertificate(dir / "cert.pem", dir / "key.pem");
    {
        // The inner scope ends client and server before their certificate folder is deleted.
        testsupport::LocalServer<httplib::SSLServer> server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
        ASSERT_TRUE(server.Routes().is_valid());
        server.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        server.Start();

        HttpClient client;
        HttpRequest r = client.Get(server.Url("/hello", "https"));
        ASSERT_TRUE(PollUntil(client, [&] { return r.IsDone(); }));
        EXPECT_EQ(r.Result(), HttpResult::NetworkError);
        // The host did answer, so this must be distinguishable from a refused connection; the
        // error text has to name the certificate as the cause.
        EXPECT_FALSE(r.CouldNotConnect());
        EXPECT_NE(r.Error().find("certificate"), std::string::npos) << r.Error();
        EXPECT_TRUE(r.Body().empty());
    }
    fs::remove_all(dir);
}

}  // namespace

namespace {

// More requests than run at once: the others wait their turn, and each still ends once, with
// an abort of a waiting one taking effect at once.
TEST_F(HttpClientTest, RequestsBeyondTheParallelLimitWaitTheirTurn) {
    std::vector<HttpRequest> requests;
    int completed = 0;
    // More than twice the limit, so the last request is sure to be waiting. With a limit of 4 this
    // makes 11 requests, of which 10 complete and one is aborted.
    const int count = HttpClient::kMaxParallelTransfers * 2 + 3;
    for (int i = 0; i < count; ++i) {
        requests.push_back(_client.Get(_server.Url("/hello"), {.onComplete = [&](const HttpRequest&) { ++completed; }}));
    }
    requests.back().Abort();
    EXPECT_EQ(requests.back().Result(), HttpResult::Aborted);
    ASSERT_TRUE(PollUntil(_client, [&] { return completed == count - 1; }));
    // The loop stops one short to leave out the aborted last request.
    for (int i = 0; i + 1 < count; ++i) EXPECT_EQ(requests[static_cast<size_t>(i)].Body(), "hello") << i;
    EXPECT_EQ(_client.PendingCount(), 0);
}

}  // namespace
