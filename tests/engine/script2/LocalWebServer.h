/*
 * A web server for the web client's tests, answering on a loopback port that the system picks. The
 * constructor binds and starts an accept thread, which polls every 20 ms and starts one thread per
 * connection. Each connection thread reads a whole request, stores it under its path, then runs
 * that path's Reply or answers 404. Requests read but not yet answered are counted, and the peak
 * is kept. Routes must be set before requests arrive, as connection threads read routes_ without
 * the lock.
 */
#pragma once
// A web server on the loopback for the web client's tests: canned answers by path, each
// connection on its own thread, and a record of the requests and of how many were open at once.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalWebServer {
public:
    // Writes the answer to a connection; `send` returns false once the client has gone.
    using Reply = std::function<void(const std::function<bool(const std::string&)>& send)>;

    // Port 0 in addr lets the system choose; getsockname reads the choice back. If bind, listen or
    // getsockname fails, port_ stays 0 and listening() is false, while the accept thread still
    // starts.
    LocalWebServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && listen(listener_, 64) == 0 &&
            getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    // stopping_ ends acceptLoop within one 20 ms poll; the acceptor is joined before the
    // connection threads, so connections_ no longer grows while they are joined.
    ~LocalWebServer() {
        stopping_ = true;
        acceptor_.join();
        for (auto& t : connections_) t.join();
        close(listener_);
    }

    bool listening() const { return port_ != 0; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void route(const std::string& path, Reply reply) { routes_[path] = std::move(reply); }
    void route(const std::string& path, const std::string& answer) {
        // The string must be a whole HTTP response, such as one built by okAnswer.
        routes_[path] = [answer](const auto& send) { send(answer); };
    }

    // The last request for `path`, head and body.
    std::string request(const std::string& path) {
        std::lock_guard<std::mutex> guard(lock_);
        // For a path never requested, operator[] stores and returns an empty string.
        return requests_[path];
    }
    // The most requests received and not yet answered at one time.
    int mostOpenAtOnce() const { return mostOpen_; }
    // A long-running Reply can check this, since the destructor waits for every connection thread.
    bool stopping() const { return stopping_; }

private:
    void acceptLoop() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            // The timeout keeps the loop from blocking in accept, so stopping_ is seen.
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(listener_, nullptr, nullptr);
            if (c >= 0) connections_.emplace_back([this, c] { serve(c); });
        }
    }

    void serve(int c) {
        std::string got = readRequest(c);
        // The count rises only once the whole request is read; the loop raises mostOpen_ unless
        // another thread already stored a higher value, and a failed exchange reloads most.
        int nowOpen = ++open_;
        for (int most = mostOpen_; nowOpen > most && !mostOpen_.compare_exchange_weak(most, nowOpen);) {
        }
        // From "GET /a HTTP/1.1" this keeps "/a", the text between the first two spaces; an empty
        // request gives an empty path and so a 404.
        std::string path = got.substr(0, got.find("\r\n"));
        path = path.substr(path.find(' ') + 1);
        path = path.substr(0, path.find(' '));
        {
            std::lock_guard<std::mutex> guard(lock_);
            requests_[path] = got;
        }
        bool answered = false;
        // MSG_NOSIGNAL keeps a closed client from raising SIGPIPE; the result is false on a short
        // or failed write.
        auto send = [&](const std::string& bytes) {
            if (!answered) --open_;
            answered = true;
            return ::send(c, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
        };
        auto it = routes_.find(path);
        if (it != routes_.end()) it->second(send);
        else send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        // A Reply that sent nothing still lowers the count once.
        if (!answered) --open_;
        close(c);
    }

    // Reads until the head's blank line plus Content-Length body bytes: a head ending at 40 with
    // length 5 returns at 49 bytes. Only a header before the blank line counts, and the read ends
    // early if the peer closes or fails.
    static std::string readRequest(int c) {
        std::string got;
        char buf[4096];
        for (;;) {
            auto head = got.find("\r\n\r\n");
            if (head != std::string::npos) {
                auto cl = got.find("Content-Length: ");
                std::size_t body = cl == std::string::npos || cl > head ? 0 : std::stoul(got.substr(cl + 16));
                if (got.size() >= head + 4 + body) return got;
            }
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) return got;
            got.append(buf, std::size_t(n));
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> open_{0}, mostOpen_{0};
    std::thread acceptor_;
    std::vector<std::thread> connections_;
    std::map<std::string, Reply> routes_;
    std::mutex lock_;
    std::map<std::string, std::string> requests_;
};

inline std::string okAnswer(const std::string& body) {
    // The length is the body's byte count, and the answer asks the client to close.
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace testsupport
