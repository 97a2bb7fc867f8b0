/*
 * Turns a script's web request into a checked address and a polled transfer. parseAddress accepts
 * only http and https addresses and splits them into scheme, host, port and target; Address::url
 * rebuilds the address that is actually sent. formBody decodes and re-encodes form pairs. send
 * starts the transfer in the platform pool and adds a repeating engine task that waits for it to
 * finish, then hands the answer to the handler. The task's closure shares ownership of the
 * transfer through AbandonOnDrop, so dropping the task abandons the transfer.
 */
#include "engine/behavior/ScriptWeb.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/behavior/ScriptServices.h"
#include "engine/behavior/TimedTask.h"
#include "engine/core/Engine.h"
#include "platform/WebClient.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark::behavior::web {

namespace {

// Stops the transfer when the task waiting for it goes, answered or not.
struct AbandonOnDrop {
    explicit AbandonOnDrop(std::shared_ptr<platform::WebTransfer> t) : transfer(std::move(t)) {}
    AbandonOnDrop(const AbandonOnDrop&) = delete;
    AbandonOnDrop& operator=(const AbandonOnDrop&) = delete;
    // Runs when the last copy of the polling closure goes, whether or not the answer was taken.
    ~AbandonOnDrop() { transfer->abandon(); }
    const std::shared_ptr<platform::WebTransfer> transfer;
};

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char c) { return p == std::tolower((unsigned char)c); });
}

// -1 marks a character that is not a hex digit, which urlDecode treats as an escape to keep
// literally.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// '+' becomes a space and "%41" becomes 'A'; a '%' without two hex digits after it, as in "%4", is
// copied unchanged.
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

}  // namespace

Address parseAddress(const std::string& url) {
    // Spaces, control characters and DEL anywhere in the address reject it; bytes above 127 pass
    // this check.
    bool unsafe = std::any_of(url.begin(), url.end(), [](char c) { return (unsigned char)c <= 32 || c == 127; });
    Address a;
    if (!unsafe && startsWithNoCase(url, "https://")) {
        a.scheme = "https";
        a.port = "443";
    } else if (unsafe || !startsWithNoCase(url, "http://")) {
        throw runtime::TextError("Only http and https addresses can be requested: " + url);
    }
    std::string rest = url.substr(a.scheme.size() + 3);
    auto slash = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos) a.target = rest.substr(slash);
    if (a.target.front() != '/') a.target.insert(0, "/");
    // The fragment is never sent: "/a?b#c" becomes "/a?b".
    a.target = a.target.substr(0, a.target.find('#'));
    if (authority.find('@') != std::string::npos) throw runtime::TextError("Address with user information: " + url);
    auto colon = authority.rfind(':');
    // A ']' after the last colon means that colon lies inside a bracketed IPv6 host, as in
    // "[::1]", so it is no port separator; "[::1]:8080" has its colon after the ']' and gives port
    // 8080.
    if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        a.port = authority.substr(colon + 1);
        authority.resize(colon);
        // At most five digits keeps std::stoi within int range before the 1 to 65535 check.
        bool digits = !a.port.empty() && a.port.size() <= 5 &&
                      std::all_of(a.port.begin(), a.port.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::stoi(a.port) < 1 || std::stoi(a.port) > 65535)
            throw runtime::TextError("Bad port in address: " + url);
    }
    // Brackets are stripped here and put back by Address::url whenever the host holds a colon.
    if (authority.size() > 2 && authority.front() == '[' && authority.back() == ']')
        authority = authority.substr(1, authority.size() - 2);
    if (authority.empty()) throw runtime::TextError("No host in address: " + url);
    a.host = authority;
    return a;
}

std::string formBody(const std::string& data) {
    std::string out;
    std::size_t start = 0;
    // The <= runs one more pass after the last '&', so the final pair is read; empty pairs such as
    // the middle of "a=1&&b" are dropped.
    while (start <= data.size()) {
        auto end = std::min(data.find('&', start), data.size());
        std::string_view pair(data.data() + start, end - start);
        if (!pair.empty()) {
            auto eq = pair.find('=');
            if (!out.empty()) out += '&';
            out += services::urlEncode(urlDecode(pair.substr(0, eq)));
            // A pair without '=' keeps only its name; for one with '=', everything after the first
            // '=' is the value.
            if (eq != std::string_view::npos) out += "=" + services::urlEncode(urlDecode(pair.substr(eq + 1)));
        }
        start = end + 1;
    }
    return out;
}

std::string Address::url() const {
    std::string authority = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return scheme + "://" + authority + ":" + port + target;
}

void send(Engine& engine, models::Actor* boundTo, const Request& request, ResponseHandler onDone) {
    Address a = parseAddress(request.url);
    // parseAddress throws before any transfer starts, so a rejected address leaves nothing behind;
    // the rebuilt address, not request.url, goes to the pool.
    auto transfer = platform::WebPool::instance().start(a.url(), request.method == "POST", request.body);
    auto owner = std::make_shared<AbandonOnDrop>(transfer);

    // Polled every step; the handler runs on the game thread.
    auto poll = [owner, url = request.url, onDone = std::move(onDone)](TimedTask& task) {
        // Polled once per engine step until the transfer finishes.
        if (!owner->transfer->finished()) return;
        // Ends the task after this run on every outcome, so a failed request is not polled again.
        task.repeats = false;
        platform::WebAnswer answer = owner->transfer->take();
        if (!answer.error.empty()) {
            runtime::trace("Request for " + url + " failed: " + answer.error);
            return;
        }
        // The traced and reported address is the one the script gave; the status is passed on as
        // the transfer reports it.
        if (onDone) onDone(Response{url, answer.status, std::move(answer.body)});
    };
    // Binding to boundTo makes the task end with that actor's life, which drops the closure and,
    // with it, the transfer.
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
