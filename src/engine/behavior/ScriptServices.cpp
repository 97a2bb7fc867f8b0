/*
 * Converts text into forms that are safe to send to outside services. convertToPseudoUnicode
 * decodes each UTF-8 sequence and writes its code point as "~x" plus hex digits, via appendCode.
 * urlEncode percent-escapes every byte outside the unreserved set. tweetAddress joins the message
 * and address with a space, runs the result through urlEncode, and appends it to TWEET_BASE.
 */
#include "engine/behavior/ScriptServices.h"

#include <cstdint>

namespace tessark::behavior::services {

namespace {

void appendCode(std::string& out, std::uint32_t code) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    // A do-while loop is used so that code 0 still writes one digit, "0".
    do {
        hex.insert(hex.begin(), digits[code & 15]);
        code >>= 4;
    } while (code);
    out += "~x";
    // Short codes are padded to four digits. For example, 0xE9 becomes "~x00E9", while 0x1F600
    // stays "~x1F600".
    if (hex.size() < 4) out.append(4 - hex.size(), '0');
    out += hex;
}

}  // namespace

std::string convertToPseudoUnicode(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        auto c = std::uint8_t(text[i]);
        if (c < 128) {
            out += char(c);
            ++i;
            continue;
        }
        // A lead byte: its leading one-bits beyond the first say how many bytes follow.
        int extra = 0;
        std::uint32_t code = c;
        if ((c & 0xC0) == 0xC0) {
            std::uint8_t mask = 0x40;
            // This counts the one-bits after the top bit, up to 5. For example, 0xE2 (1110 0010)
            // has bits 0x40 and 0x20 set and bit 0x10 clear, so extra is 2, mask is 0x10, and the
            // code starts as 0xE2 & 0x0F = 2.
            while (extra < 5 && (c & mask)) {
                ++extra;
                mask >>= 1;
            }
            code = c & std::uint32_t(mask - 1);
        } else {
            code = c & 0x3F;  // a stray continuation byte stands alone
        }
        ++i;
        // The loop stops early at the end of the text or at a byte below 128, which the outer loop
        // then copies as ASCII. For example, "é" (C3 A9) gives (3 << 6) | 0x29 = 0xE9.
        for (int k = 0; k < extra && i < n && std::uint8_t(text[i]) >= 128; ++k, ++i)
            code = (code << 6) | (std::uint8_t(text[i]) & 0x3F);
        appendCode(out, code);
    }
    return out;
}

std::string urlEncode(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // Letters, digits and "-_.~" pass through unchanged. Every other byte, including a space,
        // becomes %XX; for example, a space becomes %20.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string tweetAddress(const std::string& message, const std::string& address) {
    return std::string(TWEET_BASE) + "/home?status=" + urlEncode(message + " " + address);
}

}  // namespace tessark::behavior::services
