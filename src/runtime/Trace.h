#pragma once
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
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
    std::vector<TraceLine> lines_;
    TraceCapture* previous_ = nullptr;
    bool echo_ = false;
};

}  // namespace runtime
