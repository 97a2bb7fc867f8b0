#include "engine/behavior/ScriptWeb.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/behavior/ScriptServices.h"
#include "engine/behavior/TimedTask.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark::behavior::web {

namespace {

constexpr std::size_t MAX_ANSWER = 16u << 20;  // bytes kept of one answer
constexpr int TIMEOUT_SECONDS = 15;

// What the request thread hands over to the game thread.
struct Pending {
    std::mutex lock;
    bool finished = false;
    std::string raw;
    std::string error;
};

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char c) { return p == std::tolower((unsigned char)c); });
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string urlDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

int connectTo(const Address& a, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (int rc = getaddrinfo(a.host.c_str(), a.port.c_str(), &hints, &found); rc != 0) {
        error = gai_strerror(rc);
        return -1;
    }
    int fd = -1;
    for (addrinfo* p = found; p && fd < 0; p = p->ai_next) {
        fd = socket(p->ai_family, p->ai_socktype, p->ai_protocol);
        if (fd < 0) continue;
        timeval tv{TIMEOUT_SECONDS, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        if (connect(fd, p->ai_addr, p->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) error = "cannot connect";
    return fd;
}

// Runs on the request's own thread.
void exchange(Address a, std::string text, std::shared_ptr<Pending> pending) {
    std::string raw, error;
    int fd = connectTo(a, error);
    if (fd >= 0) {
        for (std::size_t sent = 0; sent < text.size();) {
            ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                error = "cannot send";
                break;
            }
            sent += std::size_t(n);
        }
        char buf[16384];
        while (error.empty()) {
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n == 0) break;
            if (n < 0) error = "no answer";
            else if (raw.size() + std::size_t(n) > MAX_ANSWER) error = "answer too large";
            else raw.append(buf, std::size_t(n));
        }
        close(fd);
    }
    std::lock_guard<std::mutex> guard(pending->lock);
    pending->raw = std::move(raw);
    pending->error = std::move(error);
    pending->finished = true;
}

}  // namespace

Address parseAddress(const std::string& url) {
    bool unsafe = std::any_of(url.begin(), url.end(), [](char c) { return (unsigned char)c <= 32 || c == 127; });
    if (unsafe || !startsWithNoCase(url, "http://"))
        throw runtime::TextError("Only plain http addresses can be requested: " + url);
    std::string rest = url.substr(7);
    Address a;
    auto slash = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos) a.target = rest.substr(slash);
    if (a.target.front() != '/') a.target.insert(0, "/");
    a.target = a.target.substr(0, a.target.find('#'));
    if (authority.find('@') != std::string::npos) throw runtime::TextError("Address with user information: " + url);
    auto colon = authority.rfind(':');
    if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        a.port = authority.substr(colon + 1);
        authority.resize(colon);
        bool digits = !a.port.empty() && a.port.size() <= 5 &&
                      std::all_of(a.port.begin(), a.port.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::stoi(a.port) < 1 || std::stoi(a.port) > 65535)
            throw runtime::TextError("Bad port in address: " + url);
    }
    if (authority.size() > 2 && authority.front() == '[' && authority.back() == ']')
        authority = authority.substr(1, authority.size() - 2);
    if (authority.empty()) throw runtime::TextError("No host in address: " + url);
    a.host = authority;
    return a;
}

std::string formBody(const std::string& data) {
    std::string out;
    std::size_t start = 0;
    while (start <= data.size()) {
        auto end = std::min(data.find('&', start), data.size());
        std::string_view pair(data.data() + start, end - start);
        if (!pair.empty()) {
            auto eq = pair.find('=');
            if (!out.empty()) out += '&';
            out += services::urlEncode(urlDecode(pair.substr(0, eq)));
            if (eq != std::string_view::npos) out += "=" + services::urlEncode(urlDecode(pair.substr(eq + 1)));
        }
        start = end + 1;
    }
    return out;
}

bool parseResponse(const std::string& raw, Response& out) {
    auto head = raw.find("\r\n\r\n");
    if (raw.compare(0, 5, "HTTP/") != 0 || head == std::string::npos) return false;
    auto space = raw.find(' ');
    if (space == std::string::npos || space > head) return false;
    int status = 0;
    for (std::size_t i = space + 1; i < raw.size() && std::isdigit((unsigned char)raw[i]) && i < space + 4; ++i)
        status = status * 10 + (raw[i] - '0');
    if (status < 100) return false;
    out.status = status;
    out.body = raw.substr(head + 4);
    return true;
}

void send(Engine& engine, models::Actor* boundTo, const Request& request, ResponseHandler onDone) {
    Address a = parseAddress(request.url);
    std::string hostHeader = a.host.find(':') != std::string::npos ? "[" + a.host + "]" : a.host;
    if (a.port != "80") hostHeader += ":" + a.port;
    std::string text = request.method + " " + a.target + " HTTP/1.0\r\nHost: " + hostHeader +
                       "\r\nConnection: close\r\nAccept: */*\r\n";
    if (request.method == "POST")
        text += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                std::to_string(request.body.size()) + "\r\n";
    text += "\r\n" + request.body;

    auto pending = std::make_shared<Pending>();
    std::thread(exchange, a, std::move(text), pending).detach();

    // Polled every step; the handler runs on the game thread.
    auto poll = [pending, url = request.url, onDone = std::move(onDone)](TimedTask& task) {
        std::string raw, error;
        {
            std::lock_guard<std::mutex> guard(pending->lock);
            if (!pending->finished) return;
            raw.swap(pending->raw);
            error = pending->error;
        }
        task.repeats = false;
        Response r;
        r.url = url;
        if (error.empty() && !parseResponse(raw, r)) error = "not an http answer";
        if (error.empty() && (r.status < 200 || r.status > 299)) error = "status " + std::to_string(r.status);
        if (!error.empty()) {
            runtime::trace("Request for " + url + " failed: " + error);
            return;
        }
        if (onDone) onDone(r);
    };
    engine.addTask(std::make_shared<TimedTask>(std::move(poll), Engine::STEP_SIZE, true, boundTo));
}

void trySend(Engine& engine, models::Actor* boundTo, const Request& request, ResponseHandler onDone) {
    try {
        send(engine, boundTo, request, std::move(onDone));
    } catch (const runtime::TextError&) {
        runtime::trace("Cannot open URL.");
    }
}

}  // namespace tessark::behavior::web
