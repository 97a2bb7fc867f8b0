#pragma once
#include <cstdint>
#include <string>

namespace runtime {

class Value;

// The one conversion of numbers to text (string joining, traces, serialization).
// Integers as "%d"; floats as "%.10g" with the exponent written "e", a sign and
// three digits ("1e+021", "2.5e-007"); 0 and -0 as "0"; NaN "NaN";
// infinities "Infinity" and "-Infinity".
std::string intToText(std::int32_t i);
std::string numberToText(double d);
// Appends instead of returning (no temporary string).
void appendNumber(std::string& out, double d);
void appendInt(std::string& out, std::int32_t i);

// Text form of any value: a string gives itself, a bool "true"/"false", numbers as
// above, null gives nothing (toText) or "null" (toTextOrNull); arrays "[a,b]",
// maps "{k => v, ...}", anonymous objects "{ x : 1 }", class instances their
// toString(), enum values "Name" or "Name(a,b)", dates "YYYY-MM-DD hh:mm:ss"
// (local time), byte buffers their bytes, functions "<function>".
std::string toText(const Value& v);
std::string toTextOrNull(const Value& v);

// Local time "YYYY-MM-DD hh:mm:ss" of a moment in seconds since the epoch.
std::string dateToText(double secondsSinceEpoch);

}  // namespace runtime
