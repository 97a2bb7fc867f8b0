/*
 * Keeps the innermost TraceCapture in a file-level pointer. Each capture sets that pointer when
 * built and puts back the previous one when destroyed, so captures have to end in the reverse
 * order of their creation. trace records a line into the active capture and writes to stderr only
 * when there is no capture or the capture echoes. traceOnce keys each warning by its text and
 * place, in the capture's own set or in the global one.
 */
#include "runtime/Trace.h"

#include <cstdio>
#include <functional>

namespace runtime {

namespace {
TraceCapture* activeCapture = nullptr;
std::unordered_set<std::size_t> tracedOnceOutsideCaptures;
// Past this many distinct warnings the record stops growing and further ones are all traced.
constexpr std::size_t MAX_TRACED_ONCE = 4096;

// Only '/' counts as a separator; a path without one is returned whole.
std::string_view baseName(std::string_view path) {
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
}  // namespace

void trace(std::string_view text, std::source_location where) {
    std::string_view file = baseName(where.file_name());
    if (activeCapture) {
        activeCapture->lines_.push_back({std::string(text), std::string(file), int(where.line()), where.function_name()});
        // A capture with echo off swallows the line, so nothing reaches stderr.
        if (!activeCapture->echo_) return;
    }
    std::fprintf(stderr, "%.*s:%u: %.*s\n", int(file.size()), file.data(), unsigned(where.line()), int(text.size()),
                 text.data());
}

void traceOnce(std::string_view text, std::source_location where) {
    auto& traced = activeCapture ? activeCapture->tracedOnce_ : tracedOnceOutsideCaptures;
    const std::size_t key = std::hash<std::string_view>{}(text) ^
                            (std::hash<const char*>{}(where.file_name()) + where.line() * 0x9e3779b97f4a7c15ull);
    if (traced.contains(key)) return;
    if (traced.size() < MAX_TRACED_ONCE) traced.insert(key);
    trace(text, where);
}

// Only the record kept outside captures is cleared; each capture's record goes with the capture.
void resetTraceOnce() { tracedOnceOutsideCaptures.clear(); }

TraceCapture::TraceCapture() : previous_(activeCapture) { activeCapture = this; }

TraceCapture::~TraceCapture() { activeCapture = previous_; }

std::vector<std::string> TraceCapture::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

bool TraceCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace runtime
