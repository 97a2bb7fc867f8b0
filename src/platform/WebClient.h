#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Web transfers over http and https: an overall deadline, a cap on the answer's size,
// redirects followed, and a small fixed pool of threads doing the work.
namespace platform {

struct WebLimits {
    int deadlineMs = 15000;  // the whole transfer, redirects included
    std::size_t maxAnswerBytes = std::size_t(16) << 20;
    long maxRedirects = 5;
};

struct WebAnswer {
    int status = 0;
    std::string body;
    std::string error;  // empty only for a complete answer with a 2xx status
};

// A transfer requested of the pool; answered on a pool thread, read on the requester's.
class WebTransfer {
public:
    WebTransfer(std::string url, bool post, std::string body) : url(std::move(url)), post(post), body(std::move(body)) {}

    bool finished() const;
    // The answer, once finished.
    WebAnswer take();
    // The answer is no longer wanted: a waiting transfer is skipped, a running one stopped.
    void abandon() { abandoned_ = true; }
    bool abandoned() const { return abandoned_; }

    void finish(WebAnswer answer);

    const std::string url;
    const bool post;
    const std::string body;  // of a POST, form-encoded

private:
    mutable std::mutex lock_;
    bool finished_ = false;
    WebAnswer answer_;
    std::atomic<bool> abandoned_{false};
};

class WebPool {
public:
    static constexpr std::size_t kWorkers = 4;
    static constexpr std::size_t kMaxWaiting = 16;

    static WebPool& instance();
    ~WebPool();

    // Queues a transfer of `url` (checked by the caller). With the queue full, the transfer
    // is returned already failed.
    std::shared_ptr<WebTransfer> start(const std::string& url, bool post = false, const std::string& body = "");

    WebLimits limits() const;
    void setLimits(const WebLimits& limits);

private:
    WebPool() = default;
    void work();

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<WebTransfer>> waiting_;
    std::vector<std::thread> workers_;
    std::atomic<bool> stopping_{false};
    WebLimits limits_;
};

// One blocking transfer; `stop` is polled while it runs and ends it early when it turns true.
WebAnswer performTransfer(const WebTransfer& transfer, const WebLimits& limits, const std::atomic<bool>* stop = nullptr);

// A GET answered with `raw`, the server's bytes as they come off the wire (status line, headers
// and body), by a one-shot server on the loopback, read by the same transfer as any request.
WebAnswer answerFromBytes(const std::string& raw, const WebLimits& limits = {});

}  // namespace platform
