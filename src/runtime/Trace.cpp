#include "runtime/Trace.h"

#include <cstdio>

namespace runtime {

namespace {
TraceCapture* activeCapture = nullptr;

std::string_view baseName(std::string_view path) {
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
}  // namespace

void trace(std::string_view text, std::source_location where) {
    std::string_view file = baseName(where.file_name());
    if (activeCapture) {
        activeCapture->lines_.push_back({std::string(text), std::string(file), int(where.line()), where.function_name()});
        if (!activeCapture->echo_) return;
    }
    std::fprintf(stderr, "%.*s:%u: %.*s\n", int(file.size()), file.data(), unsigned(where.line()), int(text.size()),
                 text.data());
}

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
