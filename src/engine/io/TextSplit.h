#pragma once
#include <string>
#include <vector>

namespace tessark::io {

// Splits at every separator; the empty text gives one empty piece.
inline std::vector<std::string> splitText(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace tessark::io
