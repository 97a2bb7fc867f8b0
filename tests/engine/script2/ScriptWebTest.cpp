/*
 * Drives the script web calls (page visits, form posts and image loads) against a local test
 * server, then steps the scenario until the answers arrive. Each test checks the request bytes the
 * server received and what the handler or the traces saw. Each pending request is held in
 * engine.tasks, so waiting for that list to empty means every request has ended, one way or
 * another. One test narrows the shared WebPool limits and resets them afterwards. The pure helpers
 * for reading answers from bytes, parsing addresses and encoding form bodies are tested directly,
 * without a server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <thread>

#include "engine/behavior/SceneScript.h"
#include "engine/behavior/ScriptWeb.h"
#include "platform/BitmapData.h"
#include "runtime/TextError.h"
#include "platform/WebClient.h"
#include "support/Scenario.h"
#include "LocalWebServer.h"

using namespace tessark;
namespace web = tessark::behavior::web;

namespace {

using testsupport::LocalWebServer;
using testsupport::okAnswer;

// Each test gets a fresh behavior scenario and a SceneScript bound to its engine.
class ScriptWeb : public ::testing::Test {
protected:
    // Steps until done() holds or about five seconds have passed.
    template <class F>
    bool stepUntil(F done) {
        // 500 steps with a 10 ms sleep each give the five-second bound; each step lets the engine
        // run the handlers of finished requests on this thread.
        for (int i = 0; i < 500 && !done(); ++i) {
            sc.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // done() is checked once more, so a condition met on the last step still counts.
        return done();
    }

    // Matches a fragment anywhere in any trace line; FailedRequestsCallNothing needs this because
    // some of its expected reasons are empty and only the prefix is fixed.
    bool tracedPart(const std::string& fragment) const {
        for (const auto& line : sc.traces())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    testsupport::Scenario sc{"behavior"};
    Engine& engine = sc.engine();
    std::shared_ptr<behavior::SceneScript> script = std::make_shared<behavior::SceneScript>(&engine);
};

}  // namespace

TEST_F(ScriptWeb, VisitWithoutAHandlerTracesThePage) {
    LocalWebServer server;
    server.route("/page?x=1", okAnswer("hello page"));
    script->visitURL(server.url("/page?x=1"));
    ASSERT_TRUE(stepUntil([&] { return sc.traced("Visited URL: hello page"); }));
    std::string request = server.request("/page?x=1");
    // rfind at position 0 checks that the request starts with this line, with the query string
    // sent unchanged.
    EXPECT_EQ(request.rfind("GET /page?x=1 HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Host: 127.0.0.1:"), std::string::npos);
    EXPECT_EQ(request.find("Accept-Encoding"), std::string::npos);  // nothing to unpack: the size cap holds
    // A finished request leaves no task behind.
    EXPECT_TRUE(engine.tasks.empty());
}

TEST_F(ScriptWeb, PostSendsTheDataAsFormVariables) {
    LocalWebServer server;
    server.route("/score", okAnswer("stored"));
    std::string answer;
    // The data is re-encoded: the space becomes %20, while the already-encoded %3D is sent as it
    // was given.
    script->postToURL(server.url("/score"), "name=Ann Lee&score=10&x=%3D",
                      [&](const behavior::Script::URLEvent& e) { answer = e.data; });
    ASSERT_TRUE(stepUntil([&] { return !answer.empty(); }));
    EXPECT_EQ(answer, "stored");
    std::string request = server.request("/score");
    EXPECT_EQ(request.rfind("POST /score HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // The body is everything after the blank line that ends the headers.
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), "name=Ann%20Lee&score=10&x=%3D");
}

// Answers as a server may really send them: each reaches the handler, on the game thread,
// with the body the server meant.
TEST_F(ScriptWeb, AnswersReachTheGameThread) {
    LocalWebServer server;
    server.route("/plain", okAnswer("plain body"));
    // Chunk sizes are hex: 5 bytes, then 6 bytes, then a zero-size chunk ends the body.
    server.route("/chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                             "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n");
    // An HTTP/1.0 answer without Content-Length has a body that ends when the server closes the
    // connection.
    server.route("/old", "HTTP/1.0 200 OK\r\n\r\nuntil the end");
    // The redirect is followed to /plain, so this handler gets the plain body.
    server.route("/moved", "HTTP/1.1 302 Found\r\nLocation: /plain\r\nContent-Length: 0\r\n\r\n");
    struct Case {
        const char* path;
        const char* body;
    } cases[] = {{"/plain", "plain body"}, {"/chunked", "hello world"}, {"/old", "until the end"}, {"/moved", "plain body"}};
    std::map<std::string, std::string> answers;
    std::set<std::thread::id> threads;
    for (const auto& c : cases)
        script->visitURL(server.url(c.path), [&, path = std::string(c.path)](const behavior::Script::URLEvent& e) {
            answers[path] = e.data;
            threads.insert(std::this_thread::get_id());
        });
    ASSERT_TRUE(stepUntil([&] { return engine.tasks.empty(); }));
    for (const auto& c : cases) EXPECT_EQ(answers[c.path], c.body) << c.path;
    // Every handler ran on the test's own thread, the one that calls sc.step.
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

// Answers that are not complete, or not a success, are traced with the reason and call nothing.
TEST_F(ScriptWeb, FailedRequestsCallNothing) {
    // The first two limits are the deadline and the body cap, matching the 600 ms and 4096 bytes
    // in the expected reasons below.
    platform::WebPool::instance().setLimits({600, 4096, 2});
    LocalWebServer server;
    // Declares 1000 bytes but sends one every 50 ms, so only the 600 ms deadline can end it.
    auto drip = [&](const auto& send) {
        if (!send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n")) return;
        while (!server.stopping() && send("x")) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    // Keeps sending 1024-byte chunks (hex 400) with no end, so only the size cap stops it.
    auto endless = [&](const auto& send) {
        if (!send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
        while (!server.stopping() && send("400\r\n" + std::string(1024, 'x') + "\r\n")) {
        }
    };
    server.route("/missing", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope");
    // Here, in /cutchunk and in /loop the expected reason is empty, so only the "failed: " prefix
    // is checked.
    server.route("/status", "HTTP/1.1 2000000000 OK\r\nContent-Length: 2\r\n\r\nok");
    server.route("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b");
    server.route("/cutchunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n");
    // A declared length above the cap fails even though the whole body arrives.
    server.route("/declared", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, 'x'));
    server.route("/endless", endless);
    server.route("/drip", drip);
    server.route("/loop", "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\n\r\n");
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {"/missing", "status 404"},
        {"/status", ""},
        {"/cut", "the answer was cut short"},
        {"/cutchunk", ""},
        {"/declared", "answer larger than 4096 bytes"},
        {"/endless", "answer larger than 4096 bytes"},
        {"/drip", "no complete answer within 600 ms"},
        {"/loop", ""},
    };
    int calls = 0;
    for (const auto& c : cases) script->visitURL(server.url(c.path), [&](const behavior::Script::URLEvent&) { ++calls; });
    // Once every task has ended, every case has failed and been traced.
    ASSERT_TRUE(stepUntil([&] { return engine.tasks.empty(); }));
    for (const auto& c : cases)
        EXPECT_TRUE(tracedPart("Request for " + server.url(c.path) + " failed: " + c.reason)) << c.path;
    // A default-built value replaces the short deadline and small cap, so later tests are not
    // bound by them.
    platform::WebPool::instance().setLimits({});

    // Addresses this client cannot send to are refused at once.
    for (const char* address : {"file:///etc/passwd", "ftp://example.com/", "http://a b/", "http://x\r\nHost: y/"}) {
        // Traces are cleared for each address, so each check sees only its own refusal.
        sc.clearTraces();
        script->visitURL(address, [&](const behavior::Script::URLEvent&) { ++calls; });
        EXPECT_TRUE(sc.traced("Cannot open URL.")) << address;
        // A refused address never becomes a task.
        EXPECT_TRUE(engine.tasks.empty()) << address;
    }
    // No handler ran, for any failed or refused request.
    EXPECT_EQ(calls, 0);
}

// A burst of requests runs a few at a time; what does not fit in the queue fails at once.
TEST_F(ScriptWeb, RequestsShareASmallPool) {
    LocalWebServer server;
    server.route("/slow", [](const auto& send) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        send(okAnswer("late"));
    });
    // Three more requests than workers plus waiting slots, so at least three must be refused at
    // once.
    constexpr std::size_t burst = platform::WebPool::kWorkers + platform::WebPool::kMaxWaiting + 3;
    int answered = 0;
    for (std::size_t i = 0; i < burst; ++i)
        script->visitURL(server.url("/slow"), [&](const behavior::Script::URLEvent&) { ++answered; });
    ASSERT_TRUE(stepUntil([&] { return engine.tasks.empty(); }));
    int refused = 0;
    // The bool from the comparison adds 1 for each refusal line.
    for (const auto& line : sc.traces()) refused += line.find("too many web requests at once") != std::string::npos;
    EXPECT_GE(refused, 3);
    // Every request was either answered or refused; none was lost or counted twice.
    EXPECT_EQ(std::size_t(answered + refused), burst);
    // The server never had more connections open at once than the pool has workers.
    EXPECT_LE(server.mostOpenAtOnce(), int(platform::WebPool::kWorkers));
}

// A request whose actor is gone is stopped: the server sees the connection close long
// before the deadline.
TEST_F(ScriptWeb, AnAbandonedRequestStops) {
    LocalWebServer server;
    std::atomic<bool> answering{false}, clientLeft{false};
    // Sends headers for 1000 bytes, then one byte every 20 ms until a send fails; clientLeft is
    // set only when that failure came from the client and not from the server stopping.
    server.route("/drip", [&](const auto& send) {
        answering = send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
        while (!server.stopping() && send("x")) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        clientLeft = !server.stopping();
    });
    script->visitURL(server.url("/drip"));
    ASSERT_TRUE(stepUntil([&] { return answering.load(); }));
    // Clearing the tasks abandons the request, and the request must then close its connection.
    engine.tasks.clear();
    auto start = std::chrono::steady_clock::now();
    // Sending the full body would take 20 s at one byte per 20 ms, so a close within five seconds
    // shows the request was stopped.
    while (!clientLeft && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(clientLeft);
}

TEST_F(ScriptWeb, LoadsAnImageFromAnAddress) {
    // A 3 x 2 image of one colour with one different pixel at (2, 1); the size and that pixel show
    // the bytes were decoded, not just received.
    platform::BitmapData picture(3, 2, true, 0xFF0000FF);
    picture.setPixel32(2, 1, 0xFFFF0000);
    // The PNG bytes come from saving to a temporary file and reading it back; the file is removed
    // before the server starts.
    auto path = std::filesystem::temp_directory_path() / "ondric-web-picture.png";
    ASSERT_TRUE(picture.savePNG(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    LocalWebServer server;
    server.route("/p.png", okAnswer(png));
    server.route("/text.png", okAnswer("not an image"));
    std::shared_ptr<platform::BitmapData> got;
    script->loadImageFromURL(server.url("/p.png"), [&](std::shared_ptr<platform::BitmapData> img) { got = img; });
    ASSERT_TRUE(stepUntil([&] { return got != nullptr; }));
    EXPECT_EQ(got->width(), 3);
    EXPECT_EQ(got->height(), 2);
    EXPECT_EQ(got->getPixel32(2, 1), 0xFFFF0000u);

    // An answer that is not an image calls nothing.
    got = nullptr;
    script->loadImageFromURL(server.url("/text.png"), [&](std::shared_ptr<platform::BitmapData> img) { got = img; });
    // With no handler call to wait for, the test waits for the task to end instead.
    ASSERT_TRUE(stepUntil([&] { return engine.tasks.empty(); }));
    EXPECT_EQ(got, nullptr);
}

// The answer reader on bytes in memory, as the fuzz target drives it.
TEST(WebAnswer, ReadFromBytes) {
    struct Case {
        std::string raw;
        int status;
        const char* body;
        bool ok;
    } cases[] = {
        {okAnswer("abc"), 200, "abc", true},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", 200, "abc", true},
        {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", 200, "", false},
        {"HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n", 500, "", false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 99999\r\n\r\n", 200, "", false},
        {"not http at all", 0, "", false},
        {"", 0, "", false},
    };
    for (const auto& c : cases) {
        // These limits allow only a 1024-byte body, so the declared Content-Length of 99999 fails
        // even though no body bytes follow.
        platform::WebAnswer a = platform::answerFromBytes(c.raw, {2000, 1024, 0});
        EXPECT_EQ(a.error.empty(), c.ok) << c.raw << " -> " << a.error;
        EXPECT_EQ(a.body, c.body) << c.raw;
        // The status is checked only where a case gives one; for unreadable input it is left
        // unchecked.
        if (c.status) {
            EXPECT_EQ(a.status, c.status) << c.raw;
        }
    }
}

TEST(WebAddress, HttpAndHttpsOnly) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        const char* port;
        const char* target;
    } good[] = {
        {"http://example.com", "http", "example.com", "80", "/"},
        {"HTTP://example.com:8080/a/b?c=d#frag", "http", "example.com", "8080", "/a/b?c=d"},
        {"http://example.com?q=1", "http", "example.com", "80", "/?q=1"},
        {"http://[::1]:81/x", "http", "::1", "81", "/x"},
        {"https://example.com/s", "https", "example.com", "443", "/s"},
    };
    for (const auto& c : good) {
        // The scheme is matched without regard to case, the default port follows the scheme, the
        // fragment is dropped, a missing path becomes "/", and IPv6 brackets are stripped from the
        // host.
        auto a = web::parseAddress(c.url);
        EXPECT_EQ(a.scheme, c.scheme) << c.url;
        EXPECT_EQ(a.host, c.host) << c.url;
        EXPECT_EQ(a.port, c.port) << c.url;
        EXPECT_EQ(a.target, c.target) << c.url;
    }
    // What is requested is rebuilt from the checked parts.
    EXPECT_EQ(web::parseAddress("HTTP://[::1]?q#f").url(), "http://[::1]:80/?q");
    // Each of these throws TextError: another scheme, a single slash, no host, a port out of range
    // or not numeric, user info, and a space or line break in the path.
    for (const char* bad : {"ftp://x/", "httpx://h/", "https:/h/", "http://", "http://:80/", "http://h:99999/",
                            "http://h:8a/", "http://user@h/", "http://h/a b", "http://h/\n"})
        EXPECT_THROW(web::parseAddress(bad), runtime::TextError) << bad;
}

TEST(WebAddress, FormBodyIsEncodedAfresh) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"a=1&b=2", "a=1&b=2"},
        {"a=x y&&b", "a=x%20y&b"},
        {"q=%41%zz+c", "q=A%25zz%20c"},
        {"k=v\r\nHost: evil", "k=v%0D%0AHost%3A%20evil"},
    };
    // %41 decodes to A, the invalid %zz keeps its percent as %25, + becomes a space and then %20,
    // the empty pair between && is dropped, and CR, LF and ':' are percent-encoded.
    for (const auto& c : cases) EXPECT_EQ(web::formBody(c.in), c.out) << c.in;
}

// The service calls other platforms offer are stubs here: they accept any value, return fixed
// answers, and queue and trace nothing.
TEST_F(ScriptWeb, OtherPlatformsServicesAnswerFixedValues) {
    runtime::Value any(3);
    sc.clearTraces();
    script->gameCenterInitialize();
    script->gameCenterSubmitScore(any, any);
    script->newgroundsUnlockMedal(any);
    script->mochiSubmitScore(any, any, any, any);
    script->kongregateInitAPI();
    script->showMobileAd();
    EXPECT_FALSE(script->gameCenterIsAuthenticated());
    EXPECT_EQ(script->gameCenterGetPlayerID(), "None");
    EXPECT_EQ(script->gameCenterGetPlayerName(), "None");
    EXPECT_TRUE(script->kongregateIsGuest());
    EXPECT_EQ(script->kongregateGetUsername(), "Guest");
    EXPECT_EQ(script->kongregateGetUserID(), 0);
    // They leave nothing behind.
    EXPECT_TRUE(engine.tasks.empty());
    EXPECT_TRUE(sc.traces().empty());

    // DEBUG_DRAW is a static Engine flag, so the test turns it off again before it ends.
    script->enableDebugDrawing();
    EXPECT_TRUE(Engine::DEBUG_DRAW);
    script->disableDebugDrawing();
    EXPECT_FALSE(Engine::DEBUG_DRAW);
}
