/*
 * Converts between UTF-8 bytes and code points, and walks text as the fonts read it. decodeUtf8
 * checks the lead byte, the continuation bytes, overlong forms, surrogates and the Unicode range.
 * Any failure gives U+FFFD and moves on one byte. CharCodeReader::next builds on decodeUtf8. It
 * turns "~x" and the characters after it into one code, parsed by runtime::readInt.
 */
#include "engine/graphics/fonts/TextCodes.h"

#include "runtime/Parse.h"

namespace tessark::graphics::fonts {

// Requires pos < text.size(), since the lead byte is read without a bounds check.
int32_t decodeUtf8(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra = 0;
    int32_t code = 0;
    if ((b0 & 0xE0) == 0xC0) extra = 1, code = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, code = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, code = b0 & 0x07;
    else {
        // Skips one byte, so the next call starts again at the following byte.
        ++pos;
        return 0xFFFD;
    }
    // pos + extra is the index of the last continuation byte. For example, a two-byte lead at pos
    // 0 of a one-byte text gives 1 >= 1 and is rejected.
    if (pos + extra >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        uint8_t b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        code = (code << 6) | (b & 0x3F);
    }
    // Rejects overlong forms: C0 80 decodes to 0, which is below minimum[1] = 0x80, so it gives
    // U+FFFD.
    static const int32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += extra + 1;
    return code;
}

void appendUtf8(std::string& out, int32_t code) {
    if (code < 0 || code > 0x10FFFF) return;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool CharCodeReader::next(int32_t& code) {
    if (pos_ >= text_.size()) return false;
    code = decodeUtf8(text_, pos_);
    // Counts characters, not bytes, so a decoded two-byte character adds one.
    ++read_;
    // A '~' not followed by 'x', or a '~' at the end, is returned as a plain character.
    if (code != '~' || pos_ >= text_.size() || text_[pos_] != 'x') return true;
    ++pos_;  // the "x"
    ++read_;
    // Up to four characters after the x, read as "0x" + those characters.
    char hex[2 + 4 * 4] = {'0', 'x'};
    size_t length = 2;
    for (int i = 0; i < 4 && pos_ < text_.size(); ++i) {
        const size_t start = pos_;
        // Decodes only to find the character's byte length. Its raw bytes are copied, so a
        // multi-byte character ends up in the parsed text.
        decodeUtf8(text_, pos_);
        ++read_;
        for (size_t b = start; b < pos_; ++b) hex[length++] = text_[b];
    }
    // For example, "~x00e9" assembles "0x00e9". The whole escape adds six to read_.
    const int32_t value = runtime::readInt(std::string_view(hex, length));
    code = value;
    return true;
}

}  // namespace tessark::graphics::fonts
