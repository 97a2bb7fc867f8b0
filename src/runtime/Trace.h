#pragma once
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace runtime {

// One line of debug text, with where it came from.
struct TraceLine {
    std::string text;
    std::string file;
    int line = 0;
    std::string function;
};

// Writes one line to stderr ("file:line: text") and hands it to the capture, if any.
void trace(std::string_view text, std::source_location where = std::source_location::current());

// As trace, but only the first time this text comes from this place: for warnings about a
// value that is read every step. An active capture keeps its own record of what it was
// handed this way, so each capture sees the first line of every such warning.
void traceOnce(std::string_view text, std::source_location where = std::source_location::current());
// Forgets what traceOnce traced outside captures.
void resetTraceOnce();

// Collects every traced line while alive (tests). Captures nest; the innermost wins.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<TraceLine>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }
    // Also write captured lines to stderr (off by default to keep test output quiet).
    void setEcho(bool echo) { echo_ = echo; }

private:
    friend void trace(std::string_view, std::source_location);
    friend void traceOnce(std::string_view, std::source_location);
    std::vector<TraceLine> lines_;
    std::unordered_set<std::size_t> tracedOnce_;
    TraceCapture* previous_ = nullptr;
    bool echo_ = false;
};

}  // namespace runtime
