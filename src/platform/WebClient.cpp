/*
 * Fetches HTTP and HTTPS answers with libcurl under size, time and redirect limits. WebPool::start
 * queues a shared WebTransfer and starts worker threads on demand. Each worker takes the oldest
 * transfer, copies the current limits, runs performTransfer and stores the answer with finish; the
 * game side polls that answer through finished and take. During a transfer checkStop aborts it
 * when the pool stops or the transfer is abandoned. answerFromBytes serves given raw bytes from a
 * one-connection loopback server, so they go through the same client path.
 */
#include "platform/WebClient.h"

#include <curl/curl.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

void initCurlOnce() {
    // A function-local static runs the global init once, even with several threads; its result is
    // not checked again.
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

struct Receiving {
    std::string body;
    std::size_t cap = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
    const WebTransfer* transfer = nullptr;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& r = *static_cast<Receiving*>(user);
    std::size_t bytes = size * count;
    // Compared as remaining room, so size plus bytes cannot overflow: cap 1000, body 900 and a
    // chunk of 200 mark the answer too large.
    if (bytes > r.cap - r.body.size()) {
        r.tooLarge = true;
        return 0;  // ends the transfer
    }
    r.body.append(data, bytes);
    return bytes;
}

// A nonzero result aborts the transfer, which describe reports as stopped.
int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& r = *static_cast<Receiving*>(user);
    return (r.stop && *r.stop) || r.transfer->abandoned() ? 1 : 0;
}

std::string describe(CURLcode code, const Receiving& r, const WebLimits& limits, const char* detail) {
    // Checked first: a receive that refuses data ends with a write error code, so only the flag
    // tells why.
    if (r.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return "answer larger than " + std::to_string(limits.maxAnswerBytes) + " bytes";
    if (code == CURLE_OPERATION_TIMEDOUT) return "no complete answer within " + std::to_string(limits.deadlineMs) + " ms";
    if (code == CURLE_PARTIAL_FILE) return "the answer was cut short";
    if (code == CURLE_ABORTED_BY_CALLBACK) return "stopped";
    return *detail ? detail : curl_easy_strerror(code);
}

// Serves `raw` to the first connection on `listener`, then takes no more.
void serveOnce(int listener, const std::string& raw) {
    int c = accept(listener, nullptr, nullptr);
    // The listener is shut right after the first accept, so no second client connects.
    shutdown(listener, SHUT_RDWR);
    if (c < 0) return;
    std::string request;
    char buf[4096];
    // Reads only up to the blank line ending the headers; the request is not otherwise used.
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, std::size_t(n));
    }
    for (std::size_t sent = 0; sent < raw.size();) {
        // MSG_NOSIGNAL turns a vanished client into an error instead of a SIGPIPE.
        ssize_t n = ::send(c, raw.data() + sent, raw.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += std::size_t(n);
    }
    shutdown(c, SHUT_WR);
    while (recv(c, buf, sizeof buf, 0) > 0) {
    }  // until the client is done, so that nothing it still reads is cut off
    close(c);
}

WebAnswer perform(CURL* curl, const WebTransfer& transfer, const WebLimits& limits, const std::atomic<bool>* stop) {
    Receiving r;
    r.cap = limits.maxAnswerBytes;
    r.stop = stop;
    r.transfer = &transfer;
    char detail[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, transfer.url.c_str());
    // Only http and https are allowed, for the first request and every redirect.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(limits.deadlineMs));
    // No signals: curl runs its timeouts from worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Refuses early an answer that declares a larger length; receive's cap catches answers that do
    // not declare one.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxAnswerBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &r);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");  // send the form at once
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (transfer.post) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer.body.size()));
        // curl reads the body from transfer.body without copying it, so the transfer must outlive
        // perform.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, transfer.body.c_str());
    }
    CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);

    WebAnswer answer;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    answer.status = int(status);
    // The body is kept only for a 2xx status; a 404 gives the error "status 404".
    if (code != CURLE_OK) answer.error = describe(code, r, limits, detail);
    else if (status < 200 || status > 299) answer.error = "status " + std::to_string(status);
    else answer.body = std::move(r.body);
    return answer;
}

}  // namespace

// ---- WebTransfer ----------------------------------------------------------------

bool WebTransfer::finished() const {
    std::lock_guard<std::mutex> guard(lock_);
    return finished_;
}

WebAnswer WebTransfer::take() {
    std::lock_guard<std::mutex> guard(lock_);
    return std::move(answer_);
}

void WebTransfer::finish(WebAnswer answer) {
    std::lock_guard<std::mutex> guard(lock_);
    // Answer and flag change under one lock, so once finished() is true, take() returns this
    // answer.
    answer_ = std::move(answer);
    finished_ = true;
}

// ---- WebPool --------------------------------------------------------------------

WebPool& WebPool::instance() {
    static WebPool pool;
    return pool;
}

WebPool::~WebPool() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Set under the lock so a worker about to wait sees it; running transfers see it through
        // checkStop.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

std::shared_ptr<WebTransfer> WebPool::start(const std::string& url, bool post, const std::string& body) {
    auto transfer = std::make_shared<WebTransfer>(url, post, body);
    {
        std::lock_guard<std::mutex> guard(lock_);
        // A full queue answers at once with an error instead of queueing.
        if (waiting_.size() >= kMaxWaiting) {
            transfer->finish(WebAnswer{0, "", "too many web requests at once"});
            return transfer;
        }
        waiting_.push_back(transfer);
        // Workers start one per request until kWorkers run; they end only when the destructor
        // stops the pool.
        if (workers_.size() < kWorkers) {
            initCurlOnce();
            workers_.emplace_back(&WebPool::work, this);
        }
    }
    wake_.notify_one();
    return transfer;
}

WebLimits WebPool::limits() const {
    std::lock_guard<std::mutex> guard(lock_);
    return limits_;
}

void WebPool::setLimits(const WebLimits& limits) {
    std::lock_guard<std::mutex> guard(lock_);
    limits_ = limits;
}

void WebPool::work() {
    for (;;) {
        std::shared_ptr<WebTransfer> transfer;
        WebLimits limits;
        {
            std::unique_lock<std::mutex> guard(lock_);
            wake_.wait(guard, [&] { return stopping_ || !waiting_.empty(); });
            // Stopping wins over queued work: transfers still waiting are never finished.
            if (stopping_) return;
            transfer = std::move(waiting_.front());
            waiting_.pop_front();
            // Limits are copied per transfer, so setLimits affects only transfers taken later.
            limits = limits_;
        }
        // An abandoned transfer is dropped without an answer.
        if (transfer->abandoned()) continue;
        transfer->finish(performTransfer(*transfer, limits, &stopping_));
    }
}

// ---- Transfers ------------------------------------------------------------------

WebAnswer performTransfer(const WebTransfer& transfer, const WebLimits& limits, const std::atomic<bool>* stop) {
    initCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return WebAnswer{0, "", "cannot start a transfer"};
    WebAnswer answer = perform(curl, transfer, limits, stop);
    curl_easy_cleanup(curl);
    return answer;
}

WebAnswer answerFromBytes(const std::string& raw, const WebLimits& limits) {
    initCurlOnce();
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 from the zeroed address lets the system choose; getsockname then reads the real port.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0) close(listener);
        return WebAnswer{0, "", "no loopback server"};
    }
    // The server reads raw through a reference; the join below keeps raw alive long enough.
    std::thread server(serveOnce, listener, std::cref(raw));
    WebTransfer transfer("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", false, "");
    WebAnswer answer = performTransfer(transfer, limits);
    shutdown(listener, SHUT_RDWR);  // a server still waiting for a connection gives up
    server.join();
    close(listener);
    return answer;
}

}  // namespace platform
