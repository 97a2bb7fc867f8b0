#pragma once
#include <stdexcept>
#include <string>

namespace runtime {

// An error thrown as text. Guarded places (listener walks, init, attribute
// writes) catch this type only, trace its text and go on; any other
// exception propagates.
class TextError : public std::runtime_error {
public:
    explicit TextError(const std::string& text) : std::runtime_error(text) {}
    const std::string text() const { return what(); }
};

}  // namespace runtime
