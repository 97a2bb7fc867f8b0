#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "engine/behavior/SceneScript.h"
#include "engine/behavior/ScriptWeb.h"
#include "platform/BitmapData.h"
#include "runtime/TextError.h"
#include "support/Scenario.h"

using namespace tessark;
namespace web = tessark::behavior::web;

namespace {

// Answers one request on the loopback with a canned reply and keeps the request.
class OneShotServer {
public:
    explicit OneShotServer(std::string reply) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(listener_, 1) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            ADD_FAILURE() << "no loopback server";
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, reply = std::move(reply)] { serve(reply); });
    }
    ~OneShotServer() {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string request() {
        std::lock_guard<std::mutex> guard(lock_);
        return request_;
    }

private:
    void serve(const std::string& reply) {
        int c = accept(listener_, nullptr, nullptr);
        if (c < 0) return;
        std::string got;
        char buf[4096];
        for (;;) {
            auto head = got.find("\r\n\r\n");
            if (head != std::string::npos) {
                auto cl = got.find("Content-Length: ");
                std::size_t body = cl == std::string::npos ? 0 : std::stoul(got.substr(cl + 16));
                if (got.size() >= head + 4 + body) break;
            }
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, std::size_t(n));
        }
        {
            std::lock_guard<std::mutex> guard(lock_);
            request_ = got;
        }
        send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(c);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex lock_;
    std::string request_;
};

std::string ok(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class ScriptWeb : public ::testing::Test {
protected:
    // Steps until done() holds or about five seconds have passed.
    template <class F>
    bool stepUntil(F done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            sc.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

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
    OneShotServer server(ok("hello page"));
    script->visitURL(server.url("/page?x=1"));
    ASSERT_TRUE(stepUntil([&] { return sc.traced("Visited URL: hello page"); }));
    EXPECT_EQ(server.request().rfind("GET /page?x=1 HTTP/1.0\r\n", 0), 0u) << server.request();
    EXPECT_NE(server.request().find("Host: 127.0.0.1:"), std::string::npos);
    EXPECT_TRUE(engine.tasks.empty());
}

TEST_F(ScriptWeb, PostSendsTheDataAsFormVariables) {
    OneShotServer server(ok("stored"));
    std::string answer;
    script->postToURL(server.url("/score"), "name=Ann Lee&score=10&x=%3D",
                      [&](const behavior::Script::URLEvent& e) { answer = e.data; });
    ASSERT_TRUE(stepUntil([&] { return !answer.empty(); }));
    EXPECT_EQ(answer, "stored");
    std::string request = server.request();
    EXPECT_EQ(request.rfind("POST /score HTTP/1.0\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), "name=Ann%20Lee&score=10&x=%3D");
}

TEST_F(ScriptWeb, FailedRequestsCallNothing) {
    int calls = 0;
    auto count = [&](const behavior::Script::URLEvent&) { ++calls; };
    {
        OneShotServer server("HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\nnope");
        script->visitURL(server.url("/missing"), count);
        ASSERT_TRUE(stepUntil([&] { return engine.tasks.empty(); }));
        EXPECT_TRUE(tracedPart("failed: status 404"));
    }
    // Addresses this client cannot send to are refused at once.
    for (const char* address : {"https://example.com/", "file:///etc/passwd", "http://a b/", "http://x\r\nHost: y/"}) {
        sc.clearTraces();
        script->visitURL(address, count);
        EXPECT_TRUE(sc.traced("Cannot open URL.")) << address;
        EXPECT_TRUE(engine.tasks.empty()) << address;
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(ScriptWeb, LoadsAnImageFromAnAddress) {
    platform::BitmapData picture(3, 2, true, 0xFF0000FF);
    picture.setPixel32(2, 1, 0xFFFF0000);
    auto path = std::filesystem::temp_directory_path() / "ondric-web-picture.png";
    ASSERT_TRUE(picture.savePNG(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    OneShotServer server(ok(png));
    std::shared_ptr<platform::BitmapData> got;
    script->loadImageFromURL(server.url("/p.png"), [&](std::shared_ptr<platform::BitmapData> img) { got = img; });
    ASSERT_TRUE(stepUntil([&] { return got != nullptr; }));
    EXPECT_EQ(got->width(), 3);
    EXPECT_EQ(got->height(), 2);
    EXPECT_EQ(got->getPixel32(2, 1), 0xFFFF0000u);

    // An answer that is not an image calls nothing.
    OneShotServer text(ok("not an image"));
    got = nullptr;
    script->loadImageFromURL(text.url("/p.png"), [&](std::shared_ptr<platform::BitmapData> img) { got = img; });
    ASSERT_TRUE(stepUntil([&] { return engine.tasks.empty(); }));
    EXPECT_EQ(got, nullptr);
}

TEST(WebAddress, PlainHttpOnly) {
    struct Case {
        const char* url;
        const char* host;
        const char* port;
        const char* target;
    } good[] = {
        {"http://example.com", "example.com", "80", "/"},
        {"HTTP://example.com:8080/a/b?c=d#frag", "example.com", "8080", "/a/b?c=d"},
        {"http://example.com?q=1", "example.com", "80", "/?q=1"},
        {"http://[::1]:81/x", "::1", "81", "/x"},
    };
    for (const auto& c : good) {
        auto a = web::parseAddress(c.url);
        EXPECT_EQ(a.host, c.host) << c.url;
        EXPECT_EQ(a.port, c.port) << c.url;
        EXPECT_EQ(a.target, c.target) << c.url;
    }
    for (const char* bad : {"https://example.com", "ftp://x/", "http://", "http://:80/", "http://h:99999/",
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
    for (const auto& c : cases) EXPECT_EQ(web::formBody(c.in), c.out) << c.in;
}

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

    script->enableDebugDrawing();
    EXPECT_TRUE(Engine::DEBUG_DRAW);
    script->disableDebugDrawing();
    EXPECT_FALSE(Engine::DEBUG_DRAW);
}
