/*
 * Reads integers, floats, booleans and local dates from text. parseFloat relies on
 * floatPrefixLength to find where the number ends before converting it. parseDate checks
 * fixed-width fields with readField and passes them to localSeconds, which uses mktime.
 */
#include "runtime/Parse.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <ctime>
#include <limits>

namespace runtime {

namespace {
// Character tests covering the six white-space characters that isspace accepts in the C locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<std::int32_t> parseInt(std::string_view text) {
    std::size_t i = 0, n = text.size();
    // The hex form is taken only at the very start of the text, with no white space or sign before
    // the 0x.
    if (n >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint64_t v = 0;
        for (i = 2; i < n && hexDigit(text[i]) >= 0; ++i) {
            v = v * 16 + std::uint64_t(hexDigit(text[i]));
            // Clamping keeps v within 32 bits, so a long hex run stays at 0xFFFFFFFF and the cast
            // then gives -1.
            if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;
        }
        // "0x" with no hex digits after it yields 0, not nullopt.
        return std::int32_t(std::uint32_t(v));
    }
    while (i < n && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= n || !isDigit(text[i])) return std::nullopt;
    std::int64_t v = 0;
    // The negative limit is one larger so that "-2147483648" fits. For example, "-99999999999"
    // clamps to -2147483648 and "99999999999" to 2147483647.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < n && isDigit(text[i]); ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > limit) v = limit;
    }
    return std::int32_t(negative ? -v : v);
}

std::int32_t readInt(std::string_view text) { return parseInt(text).value_or(0); }

std::size_t floatPrefixLength(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && isSpace(text[i])) ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits on both sides of the point count together, so ".5" and "5." are numbers but "." alone
    // is not.
    std::size_t digits = 0;
    while (i < n && isDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    // The exponent is taken only if a digit follows it; in "1e+x" the prefix ends after "1".
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

double parseFloat(std::string_view text) {
    std::size_t len = floatPrefixLength(text);
    if (len == 0) return std::numeric_limits<double>::quiet_NaN();
    std::size_t i = 0;
    while (isSpace(text[i])) ++i;
    bool negative = false;
    // The sign is stripped here and applied afterwards, because from_chars does not accept a
    // leading '+'.
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    double v = 0;
    // Only the prefix up to len is converted, so trailing text never reaches from_chars.
    auto r = std::from_chars(text.data() + i, text.data() + len, v, std::chars_format::general);
    // from_chars leaves v untouched on overflow and underflow; strtod gives infinity or the tiny value.
    if (r.ec == std::errc::result_out_of_range) v = std::strtod(std::string(text.substr(i, len - i)).c_str(), nullptr);
    return negative ? -v : v;
}

// Only the exact text "true" counts; "True", " true" and "1" are all false.
bool parseBool(std::string_view text) { return text == "true"; }

namespace {
// Reads exactly len decimal digits starting at position at; out is written only when all of them
// are digits.
bool readField(std::string_view s, std::size_t at, std::size_t len, int& out) {
    int v = 0;
    for (std::size_t k = at; k < at + len; ++k) {
        if (!isDigit(s[k])) return false;
        v = v * 10 + (s[k] - '0');
    }
    out = v;
    return true;
}

std::optional<double> localSeconds(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative isdst lets mktime decide whether daylight saving applies at that moment.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    return double(t);
}
}  // namespace

std::optional<double> parseDate(std::string_view s) {
    // Parts missing from the text keep these defaults, so a time alone falls on 1970-01-01 and a
    // date alone falls at midnight.
    int y = 1970, mo = 1, d = 1, h = 0, mi = 0, se = 0;
    // Separators are checked before the digits; the size tests below keep every index inside the
    // text.
    auto dateOk = [&](std::size_t at) {
        return s[at + 4] == '-' && s[at + 7] == '-' && readField(s, at, 4, y) && readField(s, at + 5, 2, mo) &&
               readField(s, at + 8, 2, d);
    };
    auto timeOk = [&](std::size_t at) {
        return s[at + 2] == ':' && s[at + 5] == ':' && readField(s, at, 2, h) && readField(s, at + 3, 2, mi) &&
               readField(s, at + 6, 2, se);
    };
    if (s.size() == 19) {
        if (!dateOk(0) || s[10] != ' ' || !timeOk(11)) return std::nullopt;
    } else if (s.size() == 10) {
        if (!dateOk(0)) return std::nullopt;
    } else if (s.size() == 8) {
        if (!timeOk(0)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return localSeconds(y, mo, d, h, mi, se);
}

}  // namespace runtime
