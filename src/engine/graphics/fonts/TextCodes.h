#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessark::graphics::fonts {

// Decodes one UTF-8 character at pos and moves pos past it. A malformed byte
// reads as U+FFFD and counts as one character.
int32_t decodeUtf8(std::string_view text, size_t& pos);

// Appends the UTF-8 form of a code; codes outside Unicode append nothing.
void appendUtf8(std::string& out, int32_t code);

// Walks a text as the fonts see it: one character code per step, where
// "~x" followed by up to four characters is one code given by those characters
// in hexadecimal (leading hex digits only; none gives 0). Near the end of the
// text the escape reads only the characters that are there.
class CharCodeReader {
public:
    explicit CharCodeReader(std::string_view text) : text_(text) {}
    bool next(int32_t& code);
    // Characters read so far as written (an escape counts every character of it).
    int charactersRead() const { return read_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int read_ = 0;
};

}  // namespace tessark::graphics::fonts
