#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace runtime {

// Reading numbers and booleans from text: the rules shared by the data readers
// (XML attributes), the dynamic value model and the serializer.

// Integer from the start of the text. A text beginning "0x" or "0X" is read in
// base 16 from the character after the x (as unsigned 32 bits, so "0xFFFFFFFF"
// is -1; a longer run saturates at 0xFFFFFFFF). Otherwise leading white space
// and one sign are allowed and decimal digits are read up to the first other
// character (trailing text ignored); the value saturates at the 32-bit range.
// No digits at all: no number (nullopt).
std::optional<std::int32_t> parseInt(std::string_view text);
// parseInt, with "no number" read as 0 (the data readers' rule).
std::int32_t readInt(std::string_view text);

// Real number from the start of the text: leading white space, an optional sign,
// digits with an optional fraction, an optional exponent (taken only when digits
// follow the e); trailing text ignored. No number at the start gives NaN.
// Only decimal forms are read ("inf", "nan" and hex floats give NaN).
double parseFloat(std::string_view text);
// Length of the longest prefix that parseFloat reads as a number (0 when none).
std::size_t floatPrefixLength(std::string_view text);

// A boolean is true exactly when the text is "true" (case-sensitive).
bool parseBool(std::string_view text);

// Local date and time "YYYY-MM-DD hh:mm:ss" (19 characters), a date alone
// "YYYY-MM-DD" (10, at midnight) or a time alone "hh:mm:ss" (8, on 1970-01-01
// local), to seconds since the epoch. Any other length or a text not in the
// form: nullopt.
std::optional<double> parseDate(std::string_view text);

}  // namespace runtime
